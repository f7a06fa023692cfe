// Damaged and hostile sheet files: every reader gives a documented code,
// never reads outside its record, section or file, and never gives wrong
// values for what it does read.
#include <gtest/gtest.h>

#include <functional>

#include "sheet_fixtures.h"
#include "zkfuzz/fuzz_file.h"

namespace {

using namespace sheettest;

// What one reader gave: its status and its output as bytes.
struct Reading {
  int16_t status;
  std::string value;
};

template <typename T>
std::string asBytes(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// The first n bytes of an element array, which is freed. A copy that fails
// (the tests make locks fail too) turns the reading into a memory failure.
std::string arrayBytes(ElemsHandle& h, std::size_t n, int16_t& status) {
  std::string bytes(n, '\0');
  if (n > 0 && GenGlobalToVbStr(h, 0, bytes.data(), static_cast<int32_t>(n)) != GEN_COPY_OK && status == 0)
    status = ZKS_ERR_MEMORY;
  GenElemsFree(&h);
  return bytes;
}

// Every reader on the current section.
std::vector<Reading> probe(ZkFile* file) {
  std::vector<Reading> out;
  auto add = [&](int16_t status, std::string value) { out.push_back({status, status == 0 ? value : ""}); };
  // Each reader runs before its output is taken.
  auto number = [&](int16_t (*reader)(ZkFile*, int16_t*)) {
    int16_t v = 0;
    const int16_t s = reader(file, &v);
    add(s, asBytes(v));
  };
  number(ZksRdInstrument);
  number(ZksRdSource);
  double f64 = 0;
  int16_t s = ZksRdDateTime(file, &f64);
  add(s, asBytes(f64));
  void* text = nullptr;
  s = ZksRdCaption(file, &text);
  add(s, zkBstrToStd(text));
  int32_t colours[7] = {};
  s = ZksRdColors(file, colours);
  add(s, asBytes(colours));
  int16_t mode = 0, choice = 0;
  ElemsHandle palettes[2] = {0, 0};
  s = ZksRdPalettes(file, &mode, &choice, &palettes[0], &palettes[1]);
  std::string value = asBytes(mode) + asBytes(choice);
  if (palettes[0] != 0) value += arrayBytes(palettes[0], 1024, s) + arrayBytes(palettes[1], 1024, s);
  add(s, value);
  WindowGeometry g{};
  s = ZksRdWinPos(file, &g);
  add(s, asBytes(g));
  number(ZksRdDescrOn);
  number(ZksRdDbOn);
  number(ZksRdWindowState);
  number(ZksRdRgIdAct);
  number(ZksRdRpLink);
  s = ZksRdDescription(file, &text);
  add(s, zkBstrToStd(text));
  SysStrFree(text);
  ElemsHandle array = 0;
  int32_t length = 0;
  s = ZksRdHgl(file, &array, &length);
  value = arrayBytes(array, static_cast<std::size_t>(length), s);
  add(s, value);
  for (int16_t page = 0; page < 3; ++page) {
    ScreenPage p{};
    s = ZksRdZk(file, &p, page);
    value = asBytes(p.width) + asBytes(p.height) + asBytes(p.colourMode) + asBytes(p.date);
    value += arrayBytes(p.pixels, static_cast<std::size_t>(p.width) * p.height, s);
    add(s, value);
  }
  char setup[2000], name[64];
  int32_t setupLength = sizeof setup, nameLength = sizeof name;
  s = ZksRdSetup(file, setup, &setupLength, name, &nameLength);
  add(s, s == 0 ? std::string(setup, setupLength) + "|" + std::string(name, nameLength) : "");
  const int16_t height = ZksRdImgHeight(file);  // 0 is its failure
  add(height == 0 ? ZKS_ERR_FORMAT : 0, asBytes(height));
  Picture picture;
  s = loadPicture(file, picture);
  add(s, asBytes(picture.width) + asBytes(picture.height) +
             std::string(reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size() * 4));
  add(ZksSectType(file), "");
  return out;
}

// Small pages and records keep every truncation quick.
std::vector<Window> smallWindows() {
  std::vector<Window> windows = sampleWindows();
  for (Page& p : windows[0].pages) {
    p.width = 6;
    p.height = 5;
    p.pixels.assign(30, static_cast<unsigned char>(p.date));
  }
  windows[3].setup.resize(40);
  windows[2].picture = samplePicture(30, 4);
  return windows;
}

class Damage : public SheetTest {
 protected:
  std::vector<std::vector<Reading>> probeAll(const Bytes& bytes, int16_t& openStatus) {
    std::vector<std::vector<Reading>> sections;
    // In memory: thousands of cut files should not wait for a disk.
    const zk::fuzz::MemoryFile input(bytes.data(), bytes.size());
    openStatus = ZksFileOpen(&file, input.path());
    if (openStatus != 0) return sections;
    for (int16_t i = 0; ZksSectSeek(&file, i) == 0; ++i) sections.push_back(probe(&file));
    ZksFileClose(&file, "x");
    return sections;
  }
};

TEST_F(Damage, EveryTruncationGivesCodesOrTheRightValues) {
  const std::string path = dir.path("whole.zks");
  ASSERT_EQ(save(path, smallWindows()), ZKS_OK);
  const Bytes whole = TempDir::read(path);
  int16_t status;
  const auto want = probeAll(whole, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(want.size(), 4u);

  const uint32_t blocksBefore = MemBlockCount();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const auto got = probeAll(Bytes(whole.begin(), whole.begin() + size), status);
    if (status != 0) {
      EXPECT_TRUE(status == ZKS_ERR_READ || status == ZKS_ERR_FORMAT) << size;
      continue;
    }
    ASSERT_LE(got.size(), want.size()) << size;
    for (std::size_t sec = 0; sec < got.size(); ++sec) {
      for (std::size_t r = 0; r + 1 < got[sec].size(); ++r) {
        const Reading& g = got[sec][r];
        const Reading& w = want[sec][r];
        if (g.status == 0) {
          EXPECT_EQ(g.value, w.value) << "size " << size << " section " << sec << " reader " << r;
        } else {
          EXPECT_TRUE(g.status == w.status || g.status == ZKS_ERR_FORMAT || g.status == ZKS_ERR_READ)
              << "size " << size << " section " << sec << " reader " << r << " gave " << g.status;
        }
      }
    }
  }
  EXPECT_EQ(MemBlockCount(), blocksBefore);
}

Bytes page(uint16_t width, uint16_t height, std::size_t pixels) {
  zk::le::Writer w;
  w.u16(width).u16(height).u8(8).f64(1.0).zeros(pixels);
  return w.bytes();
}

Bytes setupRecord(uint16_t n, std::size_t setupBytes, uint16_t m, std::size_t nameBytes) {
  zk::le::Writer w;
  w.u16(n).zeros(setupBytes).u16(m).zeros(nameBytes);
  return w.bytes();
}

TEST_F(Damage, LengthsThatDoNotFit) {
  const Record header{32, Bytes(14, 1)};
  // Framing that lies: the section's length field sits at 13, a record's at
  // 18 (the first record of the first section).
  Bytes sectionTooLong = sheetBytes(4, {{16, {header}}}, false);
  zk::le::put32(sectionTooLong.data() + 13, 200);
  Bytes recordTooLong = sheetBytes(4, {{16, {header, {96, text("abc")}}}});
  zk::le::put32(recordTooLong.data() + 18, 100);
  Bytes recordHuge = sheetBytes(4, {{16, {header}}});
  zk::le::put32(recordHuge.data() + 18, 0xFFFFFFF0u);
  Bytes sectionHuge = sheetBytes(4, {{16, {header}}, {25, {header}}});
  zk::le::put32(sectionHuge.data() + 13, 0xFFFFFFFFu);

  const auto source = [](ZkFile* f) {
    int16_t v = 0;
    return ZksRdSource(f, &v);
  };
  const auto description = [](ZkFile* f) {
    void* t = nullptr;
    const int16_t s = ZksRdDescription(f, &t);
    SysStrFree(t);
    return s;
  };
  const auto readPage = [](ZkFile* f) {
    ScreenPage p{};
    const int16_t s = ZksRdZk(f, &p, 0);
    GenElemsFree(&p.pixels);
    return s;
  };
  const auto caption = [](ZkFile* f) {
    void* t = nullptr;
    const int16_t s = ZksRdCaption(f, &t);
    SysStrFree(t);
    return s;
  };
  const auto setupInto = [](int32_t capacity) {
    return [capacity](ZkFile* f) {
      Bytes setup(static_cast<std::size_t>(capacity) + 8, 0xEE), name(64, 0xEE);
      int32_t n = capacity, m = 64;
      const int16_t s = ZksRdSetup(f, setup.data(), &n, name.data(), &m);
      // A refused read copies nothing.
      if (s != 0 && (setup != Bytes(setup.size(), 0xEE) || n != capacity)) return int16_t{-100};
      // Nothing beyond the buffer, in any case.
      if (!std::all_of(setup.end() - 8, setup.end(), [](unsigned char c) { return c == 0xEE; }))
        return int16_t{-101};
      return s;
    };
  };

  struct Case {
    const char* name;
    Bytes bytes;
    std::function<int16_t(ZkFile*)> read;
    int16_t want;
  } cases[] = {
      {"section longer than the data", sectionTooLong, description, ZKS_ERR_FORMAT},
      {"record beyond its section", recordTooLong, description, ZKS_ERR_FORMAT},
      {"record beyond the data", recordHuge, description, ZKS_ERR_FORMAT},
      {"section of 4 GiB", sectionHuge, description, ZKS_ERR_FORMAT},
      {"header record cut", sheetBytes(4, {{16, {{32, Bytes(13, 1)}}}}), source, ZKS_ERR_READ},
      {"old header record cut", sheetBytes(1, {{16, {{32, Bytes(5, 1)}}}}), source, ZKS_ERR_READ},
      {"settings record cut", sheetBytes(4, {{16, {{82, Bytes(2183, 0)}}}}), caption, ZKS_ERR_READ},
      {"version-3 settings cut", sheetBytes(3, {{16, {{82, Bytes(131, 0)}}}}), caption, ZKS_ERR_READ},
      {"version-0 settings cut", sheetBytes(0, {{16, {{80, Bytes(87, 0)}}}}), caption, ZKS_ERR_READ},
      {"page shorter than its head", sheetBytes(4, {{16, {{51, Bytes(12, 1)}}}}), readPage, ZKS_ERR_FORMAT},
      {"page with fewer pixels", sheetBytes(4, {{16, {{51, page(10, 10, 99)}}}}), readPage, ZKS_ERR_FORMAT},
      {"page with more pixels", sheetBytes(4, {{16, {{51, page(10, 10, 101)}}}}), readPage, ZKS_ERR_FORMAT},
      {"page wider than 32767", sheetBytes(4, {{16, {{51, page(40000, 0, 0)}}}}), readPage, ZKS_ERR_FORMAT},
      {"empty page", sheetBytes(4, {{16, {{51, page(0, 240, 0)}}}}), readPage, ZKS_OK},
      {"setup record too short", sheetBytes(4, {{25, {{57, Bytes(3, 0)}}}}), setupInto(100), ZKS_ERR_FORMAT},
      {"setup beyond its record", sheetBytes(4, {{25, {{57, setupRecord(50, 40, 1, 1)}}}}), setupInto(100),
       ZKS_ERR_FORMAT},
      {"name beyond its record", sheetBytes(4, {{25, {{57, setupRecord(4, 4, 9, 1)}}}}), setupInto(100),
       ZKS_ERR_FORMAT},
      {"setup larger than the buffer", sheetBytes(4, {{25, {{57, setupRecord(101, 101, 1, 1)}}}}),
       setupInto(100), ZKS_ERR_FORMAT},
      {"setup filling the buffer", sheetBytes(4, {{25, {{57, setupRecord(100, 100, 1, 1)}}}}), setupInto(100),
       ZKS_OK},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ZksFileOpen(&file, dir.write("d.zks", c.bytes).c_str()), ZKS_OK) << c.name;
    EXPECT_EQ(ZksSectType(&file) != ZKS_SECT_NONE, true) << c.name;
    EXPECT_EQ(c.read(&file), c.want) << c.name;
    ZksFileClose(&file, "x");
  }
}

// A chain of sections that breaks off before the end of the data may hide
// sections behind the break: seeking one past it is damage, not absence,
// while the sections before the break are found. A chain that ends with
// the data, with its end byte or without, has no more sections.
TEST_F(Damage, SectionsPastABrokenChainAreDamagedNotAbsent) {
  const Record header{32, Bytes(14, 1)};
  // Sections of 19 content bytes at 12, 36 and 60; the end byte at 84.
  const Bytes whole = sheetBytes(4, {{16, {header}}, {24, {header}}, {25, {header}}});
  ASSERT_EQ(whole.size(), 85u);
  Bytes cutInside = whole;
  cutInside.erase(cutInside.begin() + 45, cutInside.begin() + 49);
  Bytes lengthCut = sheetBytes(4, {{16, {header}}, {24, {header}}, {25, {header}}}, false);
  lengthCut.insert(lengthCut.end(), {16, 7, 0});
  Bytes bytesAfterTheEnd = whole;
  bytesAfterTheEnd.insert(bytesAfterTheEnd.end(), {16, 5, 0, 0, 0});
  // A section's u32 length, damaged to run past the data or to take the
  // sections after it in, up to the end byte.
  ASSERT_EQ(whole[13], 19);
  ASSERT_EQ(whole[61], 19);
  Bytes firstBit31 = whole;
  firstBit31[16] |= 0x80;
  Bytes firstToTheEndByte = whole;
  firstToTheEndByte[13] = 84 - 12 - 5;
  Bytes lastPastTheEnd = whole;
  lastPastTheEnd[61] = 30;
  struct Case {
    const char* name;
    Bytes bytes;
    int16_t sought;
    int16_t want;
  } cases[] = {
      {"whole, past the last", whole, 3, ZKS_ABSENT},
      {"without its end byte, past the last",
       sheetBytes(4, {{16, {header}}, {24, {header}}, {25, {header}}}, false), 3, ZKS_ABSENT},
      {"4 bytes cut from the second, the first", cutInside, 0, ZKS_OK},
      {"4 bytes cut from the second, the second", cutInside, 1, ZKS_OK},
      {"4 bytes cut from the second, the third", cutInside, 2, ZKS_ERR_FORMAT},
      {"past a fourth whose length is cut", lengthCut, 4, ZKS_ERR_FORMAT},
      {"a block after the end byte", bytesAfterTheEnd, 3, ZKS_ERR_FORMAT},
      {"the first's length given bit 31, the first", firstBit31, 0, ZKS_OK},
      {"the first's length given bit 31, the second", firstBit31, 1, ZKS_ERR_FORMAT},
      {"the first's length up to the end byte, the first", firstToTheEndByte, 0, ZKS_OK},
      {"the first's length up to the end byte, the second", firstToTheEndByte, 1, ZKS_ERR_FORMAT},
      {"the last's length past the end, past the last", lastPastTheEnd, 3, ZKS_ERR_FORMAT},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ZksFileOpen(&file, dir.write("d.zks", c.bytes).c_str()), ZKS_OK) << c.name;
    EXPECT_EQ(ZksSectSeek(&file, c.sought), c.want) << c.name;
    if (c.want != ZKS_OK) {
      EXPECT_EQ(ZksSectType(&file), ZKS_SECT_NONE) << c.name;
    }
    ZksFileClose(&file, "x");
  }
}

TEST_F(Damage, ArraysFromTheFileAreFilledWholeAndReplacedOnlyOnSuccess) {
  // A band set of 5000 bytes lands in a block of 8192: the rest is zero.
  Bytes bands(5000);
  for (std::size_t i = 0; i < bands.size(); ++i) bands[i] = static_cast<unsigned char>(i | 1);
  Bytes cut = sheetBytes(4, {{16, {{48, bands}, {49, bands}}}}, false);
  cut.resize(cut.size() - 1);  // the second set loses its last byte
  ASSERT_EQ(ZksFileOpen(&file, dir.write("bands.zks", cut).c_str()), ZKS_OK);
  ElemsHandle first = 0;
  ASSERT_EQ(ZksRdEps1(&file, &first, 0), ZKS_OK);
  ASSERT_EQ(MemSize(first), 8192u);
  Bytes want = bands;
  want.resize(8192, 0);
  EXPECT_EQ(bytesOf(first, 8192), want);
  ElemsHandle second = first;
  EXPECT_EQ(ZksRdEps2(&file, &second, 0), ZKS_ERR_FORMAT);
  EXPECT_EQ(second, first);
  // Looking for a second set runs into the cut record.
  EXPECT_EQ(ZksRdEps1(&file, &second, 1), ZKS_ERR_FORMAT);
  GenElemsFree(&first);
}

}  // namespace

namespace {

using namespace sheettest;

class NoMemory : public Damage {};

// Each allocation, then each lock, made to fail in turn while every reader
// runs: a reader gives a memory code or -1, or what it gave before; the
// others are not disturbed and nothing is left allocated.
TEST_F(NoMemory, EveryFailingAllocationOrLockIsReported) {
  const std::string path = dir.path("whole.zks");
  ASSERT_EQ(save(path, smallWindows()), ZKS_OK);
  const Bytes whole = TempDir::read(path);
  int16_t status;
  const auto clean = probeAll(whole, status);
  ASSERT_EQ(status, 0);

  const uint32_t blocks = MemBlockCount();
  for (bool locks : {false, true}) {
    for (int32_t k = 1;; ++k) {
      MemFailInject(locks ? 0 : k, locks ? k : 0);
      const auto got = probeAll(whole, status);
      MemFailInject(0, 0);
      ASSERT_EQ(MemBlockCount(), blocks) << (locks ? "lock " : "allocation ") << k;
      if (status != 0) {
        EXPECT_EQ(status, ZKS_ERR_MEMORY);
        continue;
      }
      bool disturbed = got.size() != clean.size();
      for (std::size_t sec = 0; !disturbed && sec < got.size(); ++sec) {
        for (std::size_t r = 0; r < got[sec].size(); ++r) {
          const Reading& g = got[sec][r];
          if (g.status == clean[sec][r].status && g.value == clean[sec][r].value) continue;
          disturbed = true;
          EXPECT_TRUE(g.status == ZKS_ERR_MEMORY || g.status == ZKS_ERR_INVALID || g.status == ZKS_ERR_FORMAT)
              << (locks ? "lock " : "allocation ") << k << " section " << sec << " reader " << r << " gave "
              << g.status;
        }
      }
      if (!disturbed) break;  // the k-th was never asked for: every one has failed once
    }
  }
}

}  // namespace
