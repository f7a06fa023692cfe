/*
 * Drives the container's exported calls on real files in a temporary folder and compares the
 * results with bytes laid out by hand. Expected files come from containerBytes, which does not use
 * the library's directory code, so a layout mistake there cannot hide on both sides. The fixture
 * holds one ZkFile whose descriptor and section fields carry the state from call to call. A save
 * creates the container, then creates, writes and closes each section in turn, and closes the
 * container with its path last. Many tests also list the folder, to see that no half-made
 * container is left beside the old file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "le_bytes.h"
#include "temp_dir.h"
#include "zksections.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The format's constants are spelled out again here instead of being taken from directory.h, so
// that a changed value in the library makes these tests fail.
constexpr unsigned char kMagic[8] = {'Z', 'K', '.', 'Z', 'K', 'F', 0x1A, 0x00};
constexpr int32_t kHeader = 28;
constexpr int32_t kEntry = 16;

// One directory entry with nothing checked, so that damaged ones can be written too. The single
// `reserved` value goes into all three reserved words.
struct RawEntry {
  int32_t offset;
  int32_t length;
  int16_t type;
  uint16_t reserved = 0;
};

// A container laid out field by field as the format defines it.
Bytes containerBytes(int16_t version, int16_t count, const std::vector<RawEntry>& entries,
                     const Bytes& tail) {
  zk::le::Writer w;
  // Magic 8, version 2, reserved 12, count 2 and reserved 4 bytes give the 28 of kHeader.
  w.raw(kMagic, 8).u16(static_cast<uint16_t>(version)).u32(0).u32(0).u32(0);
  w.u16(static_cast<uint16_t>(count)).u32(0);
  for (const RawEntry& e : entries) {
    w.u32(static_cast<uint32_t>(e.offset))
        .u32(static_cast<uint32_t>(e.length))
        .u16(static_cast<uint16_t>(e.type));
    w.u16(e.reserved).u16(e.reserved).u16(e.reserved);
  }
  // Entries not given are filled with zeros and read as free. `count` must not be negative: the
  // cast would turn it into a huge number of entries.
  for (std::size_t i = entries.size(); i < static_cast<std::size_t>(count); ++i) w.zeros(kEntry);
  w.raw(tail.data(), tail.size());
  return w.bytes();
}

// A repeatable pattern that depends on both seed and position: seed 1 gives 31, 38, 45 and so on.
// Bytes read from a neighbouring section or from a shifted offset therefore do not match by
// chance.
Bytes body(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed * 31 + i * 7);
  return b;
}

// The names are sorted because a directory iterator gives them in no particular order.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct Section {
  int16_t type;
  Bytes bytes;
};

// Four sections, two of each type, in a directory of six entries.
const std::vector<Section>& sampleSections() {
  static const std::vector<Section> sections = {{ZKF_TYPE_CURVE, body(10, 1)},
                                                {ZKF_TYPE_SHEET, body(7, 2)},
                                                {ZKF_TYPE_CURVE, body(300, 3)},
                                                {ZKF_TYPE_SHEET, body(1, 4)}};
  return sections;
}
constexpr int16_t kSampleCount = 6;

// Lays the sample sections end to end behind the directory, which ends at 28 + 16 * 6 = 124. They
// start at 124, 134, 141 and 441, and the file ends at 442. The last two of the six entries stay
// free.
Bytes sampleBytes() {
  std::vector<RawEntry> entries;
  Bytes tail;
  int32_t at = kHeader + kEntry * kSampleCount;
  for (const Section& s : sampleSections()) {
    entries.push_back({at, static_cast<int32_t>(s.bytes.size()), s.type});
    at += static_cast<int32_t>(s.bytes.size());
    tail.insert(tail.end(), s.bytes.begin(), s.bytes.end());
  }
  return containerBytes(1, kSampleCount, entries, tail);
}

// Gives each test its own folder and a ZkFile that starts out closed.
class Container : public ::testing::Test {
 protected:
  void TearDown() override { release(); }

  // Closes the descriptor directly and not through ZkfFileClose, so a test that stopped half-way
  // does not put its container in place during clean-up. Resetting both fields makes a second call
  // harmless.
  void release() {
    if (file.descriptor >= 0) ::close(file.descriptor);
    file.descriptor = -1;
    SysStrFree(file.path);
    file.path = nullptr;
  }

  // What a format library does on a fresh section: open it with an empty
  // path and write its bytes.
  int16_t writeBody(const Bytes& bytes) {
    if (ZkOpen(&file, "", "wb+") != 0) return -1;
    return WriteBytes(&file, bytes.data(), static_cast<int32_t>(bytes.size()));
  }

  // The whole save as the program runs it: a run whose section cannot be
  // created or written is not closed, and the container is closed at the end.
  int16_t save(const std::string& path, const std::vector<Section>& sections, int16_t count) {
    // A failed create needs no close from the caller: ZkfFileCreate has already dropped the
    // replacement when writing the header or the directory fails.
    const int16_t created = ZkfFileCreate(&file, path.c_str(), count);
    if (created != 0) return created;
    for (const Section& s : sections) {
      // When a step fails, the entry already written keeps length 0. ZkfFileClose counts such
      // entries, so the failure still reaches the caller although the section results are dropped
      // here.
      if (ZkfSectCreate(&file, s.type) == 0 && writeBody(s.bytes) == 0) ZkfSectClose(&file);
    }
    return ZkfFileClose(&file, path.c_str());
  }

  TempDir dir;
  // Descriptor -1 means no open file, which is what release() tests before closing.
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
};

TEST_F(Container, SectionsOfEachTypeRoundTripByteForByte) {
  const std::string path = dir.path("all.zkf");
  ASSERT_EQ(save(path, sampleSections(), kSampleCount), ZKF_OK);
  EXPECT_EQ(file.descriptor, -1);
  // The comparison covers the whole file, so it also proves that the two unused entries are stored
  // as zeros.
  EXPECT_EQ(TempDir::read(path), sampleBytes());
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"all.zkf"});

  ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK);
  // When the save closed its last section these fields were 3, 441 and 1, so the zeros show that
  // nothing of the old selection survives into a newly opened container.
  EXPECT_EQ(file.sectionIndex, 0);
  EXPECT_EQ(file.sectionBase, 0);
  EXPECT_EQ(file.sectionLength, 0);
  int32_t expectedBase = kHeader + kEntry * kSampleCount;
  for (int16_t i = 0; i < kSampleCount; ++i) {
    ASSERT_EQ(ZkfSectSeek(&file, i), ZKF_OK) << i;
    EXPECT_EQ(file.sectionIndex, i);
    // Seeking to a free entry succeeds and selects nothing; only the type tells it from a section.
    if (i >= static_cast<int16_t>(sampleSections().size())) {
      EXPECT_EQ(ZkfSectType(&file), ZKF_TYPE_FREE);
      EXPECT_EQ(file.sectionBase, 0);
      EXPECT_EQ(file.sectionLength, 0);
      continue;
    }
    const Section& s = sampleSections()[i];
    EXPECT_EQ(ZkfSectType(&file), s.type);
    EXPECT_EQ(file.sectionBase, expectedBase);
    EXPECT_EQ(file.sectionLength, static_cast<int32_t>(s.bytes.size()));
    expectedBase += file.sectionLength;
    // With an empty path the open applies to the selected section, so the read that follows starts
    // at the section's first byte and not at the file's.
    ASSERT_EQ(ZkOpen(&file, "", "rb"), 0);
    Bytes got(s.bytes.size());
    ASSERT_EQ(ReadBytes(&file, got.data(), static_cast<int32_t>(got.size())), 0);
    EXPECT_EQ(got, s.bytes);
    EXPECT_EQ(ZkClose(&file, ""), 0);  // the container stays open
    EXPECT_GE(file.descriptor, 0);
  }
  // One below the range, the first index past it and the largest possible one. Each refusal must
  // leave the selection on entry 5, where the loop ended.
  for (int16_t bad : {int16_t{-1}, kSampleCount, int16_t{0x7FFF}}) {
    EXPECT_EQ(ZkfSectSeek(&file, bad), ZKF_SECT_SEEK_INDEX) << bad;
    EXPECT_EQ(file.sectionIndex, kSampleCount - 1);
  }
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);
  EXPECT_EQ(file.descriptor, -1);
}

TEST_F(Container, HandBuiltFilesOfEachVersionRead) {
  // Versions up to 1 are read; reserved words are ignored and kept.
  const Bytes tail = body(40, 9);
  // The version is compared as a signed number, so -3 is accepted like 0 and 1.
  for (int16_t version : {int16_t{1}, int16_t{0}, int16_t{-3}}) {
    // The directory of three entries ends at 76. With 40 bytes of tail the file ends at 116, so
    // the open section that starts at 101 holds 15 bytes.
    const int32_t base = kHeader + kEntry * 3;
    const std::string path = dir.write(
        "v.zkf",
        containerBytes(version, 3, {{base, 25, ZKF_TYPE_SHEET, 0xABCD}, {base + 25, 0, ZKF_TYPE_CURVE, 7}},
                       tail));
    ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK) << version;
    ASSERT_EQ(ZkfSectSeek(&file, 0), ZKF_OK);
    EXPECT_EQ(ZkfSectType(&file), ZKF_TYPE_SHEET);
    EXPECT_EQ(file.sectionBase, base);
    EXPECT_EQ(file.sectionLength, 25);
    // A section left open reaches to the end of the file.
    ASSERT_EQ(ZkfSectSeek(&file, 1), ZKF_OK);
    EXPECT_EQ(ZkfSectType(&file), ZKF_TYPE_CURVE);
    EXPECT_EQ(file.sectionBase, base + 25);
    // The length stays 0 for an open section that runs to the end of the file; its size is learnt
    // by seeking to the end, which gives a position counted from the section's start.
    EXPECT_EQ(file.sectionLength, 0);
    ASSERT_EQ(ZkSeek(&file, 0, 2), 0);
    EXPECT_EQ(ZkTell(&file), 15);
    ASSERT_EQ(ZkfSectSeek(&file, 2), ZKF_OK);
    EXPECT_EQ(ZkfSectType(&file), ZKF_TYPE_FREE);
    EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);
  }
}

TEST_F(Container, ForeignHeadersAreRefusedAndClosed) {
  const Bytes good = containerBytes(1, 0, {}, {});
  std::vector<std::pair<std::string, Bytes>> cases;
  for (int i = 0; i < 8; ++i) {
    Bytes b = good;
    // Changes a single bit, so each of the eight magic bytes, the final zero included, is shown to
    // matter.
    b[i] ^= 0x20;
    cases.push_back({"magic byte " + std::to_string(i), b});
  }
  for (int16_t version : {int16_t{2}, int16_t{0x7FFF}}) {
    Bytes b = good;
    // The version lies right behind the magic, at offset 8. Version 2 is the first one above the
    // limit.
    zk::le::put16(b.data() + 8, static_cast<uint16_t>(version));
    cases.push_back({"version " + std::to_string(version), b});
  }
  // The lengths stop at the edges of headerCheck's three reads: 0 and 7 cut the magic, 8 and 9 the
  // version, 10 and 27 the rest of the header.
  for (std::size_t n : {0, 7, 8, 9, 10, 27})
    cases.push_back({"short " + std::to_string(n), Bytes(good.begin(), good.begin() + n)});

  for (const auto& [name, bytes] : cases) {
    const std::string path = dir.write("foreign.zkf", bytes);
    EXPECT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OPEN_NOT_ZKF) << name;
    // The caller has nothing to close after a refusal, since ZkfFileOpen closes the file itself.
    EXPECT_EQ(file.descriptor, -1) << name;
  }
  EXPECT_EQ(ZkfFileOpen(&file, dir.path("missing.zkf").c_str()), ZKF_OPEN_FAILED);
  // A container without entries is 28 bytes and valid.
  ASSERT_EQ(ZkfFileOpen(&file, dir.write("empty.zkf", good).c_str()), ZKF_OK);
  EXPECT_EQ(ZkfSectSeek(&file, 0), ZKF_SECT_SEEK_INDEX);
  // ZkfSectType returns its error codes through the same value as the type and shares them with
  // ZkfSectSeek.
  EXPECT_EQ(ZkfSectType(&file), ZKF_SECT_SEEK_INDEX);
}

// Cuts the sample at each length short of the whole and works out for each entry which check must
// fail first. At size 140 the directory and the first section (124 to 134) are whole, the second
// (134 to 141) lacks its last byte, the next two are damaged as well, and the free entries still
// select nothing without error.
TEST_F(Container, EveryTruncationFailsWhereItsBytesAreMissing) {
  const Bytes whole = sampleBytes();
  const int32_t dirEnd = kHeader + kEntry * kSampleCount;
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const std::string path = dir.write("cut.zkf", Bytes(whole.begin(), whole.begin() + size));
    if (size < static_cast<std::size_t>(kHeader)) {
      EXPECT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OPEN_NOT_ZKF) << size;
      continue;
    }
    ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK) << size;
    int32_t base = dirEnd;
    for (int16_t i = 0; i < kSampleCount; ++i) {
      // A value no successful seek can set, so a failed one that touches the field is noticed.
      file.sectionBase = -5;
      const int16_t got = ZkfSectSeek(&file, i);
      const int32_t length = i < 4 ? static_cast<int32_t>(sampleSections()[i].bytes.size()) : 0;
      int16_t want = ZKF_OK;
      // The entry itself must be whole before its section can be judged. At size 60 entries 0 and
      // 1 can be read and report damage, while entry 2, which needs 76 bytes, reports a failed
      // read.
      if (static_cast<std::size_t>(kHeader + kEntry * (i + 1)) > size) {
        want = ZKF_SECT_SEEK_READ_ENTRY;
      } else if (length > 0 && static_cast<std::size_t>(base + length) > size) {
        want = ZKF_SECT_SEEK_DAMAGED;
      }
      EXPECT_EQ(got, want) << "size " << size << " entry " << i;
      if (got != ZKF_OK) {
        EXPECT_EQ(file.sectionBase, -5);
      }
      // Moves on even after a failure, because the offsets stored in the entries do not depend on
      // the cut.
      base += length;
    }
    ZkfFileClose(&file, path.c_str());
  }
}

TEST_F(Container, DamagedEntriesAreRefusedAndChangeNothing) {
  const int32_t base = kHeader + kEntry * 3;  // 76
  const Bytes tail = body(50, 5);             // the file ends at 126
  // Each case breaks one rule of ZkfSectSeek. The bounds are tight: offset 127 and 76 + 51 = 127
  // both pass the end at 126 by one. The length 0x7FFFFFFF is caught because the sum is made in 64
  // bits and cannot wrap. A pair that overlaps by one byte (96 against 95) is refused from either
  // side. An open section followed by one that starts earlier counts as reaching to the end of the
  // file, so it covers its neighbour. The last entry has type free but a non-zero offset, so it is
  // not blank and is checked like a section.
  struct Case {
    const char* name;
    std::vector<RawEntry> entries;
    int16_t index;
  } cases[] = {
      {"offset past the end", {{127, 0, ZKF_TYPE_CURVE}}, 0},
      {"length past the end", {{base, 51, ZKF_TYPE_CURVE}}, 0},
      {"length beyond 2^31", {{base, 0x7FFFFFFF, ZKF_TYPE_SHEET}}, 0},
      {"negative offset", {{-4, 10, ZKF_TYPE_CURVE}}, 0},
      {"negative length", {{base, -1, ZKF_TYPE_CURVE}}, 0},
      {"inside the directory", {{kHeader + 4, 10, ZKF_TYPE_SHEET}}, 0},
      {"inside the header", {{0, 5, ZKF_TYPE_SHEET}}, 0},
      {"overlaps the one before", {{base, 20, ZKF_TYPE_CURVE}, {base + 19, 10, ZKF_TYPE_SHEET}}, 1},
      {"overlaps the one after", {{base, 20, ZKF_TYPE_CURVE}, {base + 19, 10, ZKF_TYPE_SHEET}}, 0},
      {"open, with a section before it after it",
       {{base + 19, 0, ZKF_TYPE_CURVE}, {base, 10, ZKF_TYPE_SHEET}},
       0},
      {"after an open one that starts later",
       {{base + 19, 0, ZKF_TYPE_CURVE}, {base, 10, ZKF_TYPE_SHEET}},
       1},
      {"free entry pointing past the end", {{base, 0, ZKF_TYPE_CURVE}, {500, 0, ZKF_TYPE_FREE}}, 1},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("bad.zkf", containerBytes(1, 3, c.entries, tail));
    ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK) << c.name;
    // Entry 2 with base 99 and length 7 matches nothing in these files, so any write to the fields
    // by a refused seek shows.
    file.sectionIndex = 2;
    file.sectionBase = 99;
    file.sectionLength = 7;
    EXPECT_EQ(ZkfSectSeek(&file, c.index), ZKF_SECT_SEEK_DAMAGED) << c.name;
    EXPECT_EQ(file.sectionIndex, 2);
    EXPECT_EQ(file.sectionBase, 99);
    EXPECT_EQ(file.sectionLength, 7);
    ZkfFileClose(&file, path.c_str());
  }
  // Sections that touch but do not overlap are fine, and so is the last open one.
  const std::string path =
      dir.write("touching.zkf",
                containerBytes(1, 3, {{base, 20, ZKF_TYPE_CURVE}, {base + 20, 0, ZKF_TYPE_SHEET}}, tail));
  ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK);
  // The first section ends at 96, exactly where the second begins; the overlap checks are strict,
  // so equal offsets pass.
  EXPECT_EQ(ZkfSectSeek(&file, 0), ZKF_OK);
  EXPECT_EQ(ZkfSectSeek(&file, 1), ZKF_OK);
  EXPECT_EQ(file.sectionBase, base + 20);
}

TEST_F(Container, SectionsLeftOpenByFailedRunsReachToTheNextSection) {
  // As a writer that leaves a failed run's section open lays it out: a run,
  // a failed run with some bytes, a failed run with none, a run, and a
  // failed last run.
  const int32_t base = kHeader + kEntry * 6;
  // The 60 bytes are 10 for the first run, 7 for the failed one, 20 for the next whole run and 23
  // for the open last one. The file runs from the directory's end at 124 to 184.
  const Bytes tail = body(60, 6);
  const Bytes bytes = containerBytes(1, 6,
                                     {{base, 10, ZKF_TYPE_CURVE},
                                      {base + 10, 0, ZKF_TYPE_SHEET},
                                      {base + 17, 0, ZKF_TYPE_CURVE},
                                      {base + 17, 20, ZKF_TYPE_SHEET},
                                      {base + 37, 0, ZKF_TYPE_CURVE}},
                                     tail);
  const std::string path = dir.write("left-open.zkf", bytes);
  ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK);
  // What a seek must report. The second section gets length 7 because the next entry starts at
  // 141, 7 bytes after its own 134. The third starts where its successor does, so it holds nothing
  // and reads as free although its entry has a type. The fifth runs to the end of the file and
  // keeps length 0.
  const struct {
    int32_t base, length;
    int16_t type;
  } expected[] = {
      {base, 10, ZKF_TYPE_CURVE},      {base + 10, 7, ZKF_TYPE_SHEET}, {0, 0, ZKF_TYPE_FREE},
      {base + 17, 20, ZKF_TYPE_SHEET}, {base + 37, 0, ZKF_TYPE_CURVE}, {0, 0, ZKF_TYPE_FREE},
  };
  for (int16_t i = 0; i < 6; ++i) {
    ASSERT_EQ(ZkfSectSeek(&file, i), ZKF_OK) << i;
    EXPECT_EQ(file.sectionBase, expected[i].base) << i;
    EXPECT_EQ(file.sectionLength, expected[i].length) << i;
    EXPECT_EQ(ZkfSectType(&file), expected[i].type) << i;
  }
  ZkfFileClose(&file, path.c_str());
  // Computed ends are only reported to the caller: reading does not write them back into the open
  // entries.
  EXPECT_EQ(TempDir::read(path), bytes);
}

TEST_F(Container, SectionFramingRules) {
  const std::string path = dir.path("framing.zkf");
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 3), ZKF_OK);
  for (int16_t type : {int16_t{ZKF_TYPE_FREE}, int16_t{3}, int16_t{-1}})
    EXPECT_EQ(ZkfSectCreate(&file, type), ZKF_SECT_CREATE_BAD_TYPE) << type;
  // A refused type takes no entry, so the first valid section still gets index 0 and the offset
  // right behind the directory, 76.
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_SHEET), ZKF_OK);
  EXPECT_EQ(file.sectionIndex, 0);
  EXPECT_EQ(file.sectionBase, kHeader + kEntry * 3);
  ASSERT_EQ(writeBody(body(12, 1)), 0);

  // Closing with a base that is not the entry's changes nothing.
  file.sectionBase += 1;
  // The base is compared with the entry's offset before anything is written; otherwise a wrong
  // base would store a wrong length.
  EXPECT_EQ(ZkfSectClose(&file), ZKF_SECT_CLOSE_NOT_BASE);
  file.sectionBase -= 1;
  file.sectionIndex = 3;
  EXPECT_EQ(ZkfSectClose(&file), ZKF_SECT_CLOSE_INDEX);
  file.sectionIndex = 0;
  ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);
  EXPECT_EQ(file.sectionLength, 12);

  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
  // The stored length is end minus base, here 0, which is also the mark of an open section.
  // Closing an empty section therefore succeeds but leaves it counted as unfinished.
  ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);  // empty: stays open-ended
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
  EXPECT_EQ(file.sectionIndex, 2);
  // Finding no free entry leaves the current section selected.
  EXPECT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_SECT_CREATE_NO_FREE_ENTRY);
  EXPECT_EQ(file.sectionIndex, 2);
  // Entries 1 and 2 both have length 0, so the container is not whole and is dropped.
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_CLOSE_INCOMPLETE);

  // No entries at all.
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), -1), ZKF_CREATE_FAILED);
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 0), ZKF_OK);
  EXPECT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_SECT_CREATE_NO_FREE_ENTRY);
  EXPECT_EQ(ZkfSectSeek(&file, 0), ZKF_SECT_SEEK_INDEX);
  ASSERT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);
  // With no entries the directory ends at 28, which is also the end of the file, so the bare
  // header counts as a whole container.
  EXPECT_EQ(TempDir::read(path), containerBytes(1, 0, {}, {}));
}

TEST_F(Container, ReadOnlyContainerRefusesSectionWrites) {
  const int32_t base = kHeader + kEntry * 2;
  const Bytes bytes = containerBytes(1, 2, {{base, 4, ZKF_TYPE_CURVE}}, body(4, 1));
  const std::string path = dir.write("ro.zkf", bytes);
  ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK);
  // The header, the free entry 1 and the end of the file can all be read, so the first step to
  // fail is the write of the entry.
  EXPECT_EQ(ZkfSectCreate(&file, ZKF_TYPE_SHEET), ZKF_SECT_CREATE_WRITE_ENTRY);
  EXPECT_EQ(file.sectionBase, 0);
  ASSERT_EQ(ZkfSectSeek(&file, 0), ZKF_OK);
  // The new length would equal the stored 4, yet the entry is written all the same, so closing
  // needs a writable file.
  EXPECT_EQ(ZkfSectClose(&file), ZKF_SECT_CLOSE_WRITE_ENTRY);
  EXPECT_EQ(file.sectionLength, 4);
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);
  EXPECT_EQ(TempDir::read(path), bytes);
}

TEST_F(Container, NewContainerTakesThePlaceOfTheOldOnlyWhenClosedWithItsPath) {
  const Bytes old = body(33, 8);
  const std::string path = dir.write("doc.zkf", old);
  ::chmod(path.c_str(), 0640);
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 1), ZKF_OK);
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_SHEET), ZKF_OK);
  ASSERT_EQ(writeBody(body(5, 1)), 0);
  ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);
  // An empty path ends only the use of the section; the container stays open and the old file
  // stays as it was.
  EXPECT_EQ(ZkfFileClose(&file, ""), ZKF_OK);  // a format library's close
  EXPECT_GE(file.descriptor, 0);
  EXPECT_EQ(TempDir::read(path), old);
  EXPECT_EQ(namesIn(dir.path("")).size(), 2u);  // the new one waits beside it

  ASSERT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);
  // The new file has 28 + 16 + 5 = 49 bytes against the old 33, so the size alone tells which one
  // is in place.
  EXPECT_EQ(TempDir::read(path).size(), static_cast<std::size_t>(kHeader + kEntry + 5));
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zkf"});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The replacement must carry the old file's permissions; the mask strips the file type bits from
  // the mode.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Container, AFailedRunKeepsTheOldFileWhateverTheOtherRunsStored) {
  const Bytes old = body(33, 8);
  const std::string path = dir.write("doc.zkf", old);
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 4), ZKF_OK);
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
  ASSERT_EQ(writeBody(body(5, 1)), 0);
  ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);
  // The second run's writer fails half-way and its section is not closed;
  // the third run is written as usual.
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_SHEET), ZKF_OK);
  ASSERT_EQ(writeBody(body(3, 2)), 0);
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
  // The third section starts at 100, behind the 3 bytes of the open one. That gives a valid layout
  // with one failed section, so the refusal comes from the count of failed runs and not from a
  // damaged directory. Its 70000 bytes also exceed what a 16-bit length could hold.
  ASSERT_EQ(writeBody(body(70000, 3)), 0);
  ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);
  // The caller learns that a run failed; the old file holds what the
  // container without that run would lose.
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_CLOSE_INCOMPLETE);
  EXPECT_EQ(file.descriptor, -1);
  EXPECT_EQ(TempDir::read(path), old);
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zkf"});
}

TEST_F(Container, WhenEveryRunFailsTheOldFileStays) {
  const Bytes old = body(33, 8);
  const std::string path = dir.write("doc.zkf", old);
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 2), ZKF_OK);
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
  ASSERT_EQ(writeBody(body(3, 2)), 0);
  // This run fails before its first byte: its section starts at 63, the end of the file, which
  // still is a valid layout.
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_SHEET), ZKF_OK);
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_CLOSE_INCOMPLETE);
  EXPECT_EQ(file.descriptor, -1);
  EXPECT_EQ(TempDir::read(path), old);
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zkf"});
}

TEST_F(Container, FullDiskAtAnyByteKeepsTheOldFile) {
  const Bytes old = body(33, 8);
  const std::string path = dir.write("doc.zkf", old);
  const Bytes full = sampleBytes();
  // Tries each limit below the 442 bytes of the full container. Limits under 28 cut the header,
  // those under 124 the directory and the rest a section, so the error code varies and the test
  // asks only that there is one.
  for (std::size_t limit = 0; limit < full.size(); ++limit) {
    dir.write("doc.zkf", old);
    int16_t result;
    {
      // The inner block ends this object's life before the folder is checked and the old file is
      // written again.
      FileSizeLimit disk(limit);
      result = save(path, sampleSections(), kSampleCount);
    }
    EXPECT_NE(result, ZKF_OK) << limit;
    EXPECT_EQ(file.descriptor, -1) << limit;
    ASSERT_EQ(TempDir::read(path), old) << limit;
    ASSERT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zkf"}) << limit;
  }
  // A limit of exactly the final size must be enough: the save may not need a single byte beyond
  // it.
  FileSizeLimit disk(full.size());
  ASSERT_EQ(save(path, sampleSections(), kSampleCount), ZKF_OK);
  EXPECT_EQ(TempDir::read(path), full);
}

TEST_F(Container, FailedEntryWriteKeepsTheOldFile) {
  const Bytes old = body(33, 8);
  const std::string path = dir.write("doc.zkf", old);
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 2), ZKF_OK);
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
  ASSERT_EQ(writeBody(body(5, 1)), 0);
  // The descriptor turns read-only under the library: the entry cannot be written.
  const int readOnly = ::open(static_cast<const char*>(file.path), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  // Puts the read-only descriptor under the number the file object already holds, so reads of the
  // new container go on working and only writes fail.
  ASSERT_GE(::dup2(readOnly, file.descriptor), 0);
  ::close(readOnly);
  EXPECT_EQ(ZkfSectClose(&file), ZKF_SECT_CLOSE_WRITE_ENTRY);
  // The entry kept length 0 because its update failed, so the section counts as open and the old
  // file stays.
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_CLOSE_INCOMPLETE);
  EXPECT_EQ(TempDir::read(path), old);
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zkf"});
}

TEST_F(Container, UnwritableTargetsAreNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  const Bytes old = body(33, 8);
  const std::string path = dir.write("doc.zkf", old);
  ::chmod(path.c_str(), 0444);
  // Replacing a file by renaming needs write permission on its folder only, so the target's own
  // mode has to be honoured separately.
  EXPECT_EQ(ZkfFileCreate(&file, path.c_str(), 1), ZKF_CREATE_FAILED);
  EXPECT_EQ(TempDir::read(path), old);
  ::chmod(dir.path("").c_str(), 0555);
  // No old file exists under this name; here the folder itself refuses the new entry.
  EXPECT_EQ(ZkfFileCreate(&file, dir.path("new.zkf").c_str(), 1), ZKF_CREATE_FAILED);
  ::chmod(dir.path("").c_str(), 0755);
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zkf"});
}

}  // namespace
