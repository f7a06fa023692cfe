// Files of every version, built byte by byte from the format's layouts.
#include <gtest/gtest.h>

#include "sheet_fixtures.h"

namespace {

using namespace sheettest;

// Builds the content of a header record, tag 32 in these sheets: three 16-bit words and then the
// date. A null date leaves the last eight bytes out, so the content is 6 bytes instead of 14,
// which is the form the version 0 and version 1 tests use.
Bytes header(uint16_t producer, int16_t instrument, int16_t source, const double* date) {
  zk::le::Writer w;
  w.u16(producer).u16(static_cast<uint16_t>(instrument)).u16(static_cast<uint16_t>(source));
  if (date != nullptr) w.f64(*date);
  return w.bytes();
}

// The readers below work on whatever section is current, so a test moves with ZksSectSeek first
// and then calls them. Each one expects ZKS_OK; a test that wants ZKS_ABSENT calls the export
// itself.
class Versions : public SheetTest {
 protected:
  // ASSERT_EQ leaves only this helper when it fails, so the calling test runs on with a file that
  // did not open. Every call writes the same name, v.zks, and tests that open several sheets close
  // the file in between.
  void open(const Bytes& bytes) { ASSERT_EQ(ZksFileOpen(&file, dir.write("v.zks", bytes).c_str()), ZKS_OK); }
  // The caption arrives as a string that the caller owns, so it is copied into a std::string
  // before SysStrFree releases it.
  std::string caption() {
    void* text = nullptr;
    EXPECT_EQ(ZksRdCaption(&file, &text), ZKS_OK);
    const std::string s = zkBstrToStd(text);
    SysStrFree(text);
    return s;
  }
  WindowGeometry geometry() {
    WindowGeometry g{};
    EXPECT_EQ(ZksRdWinPos(&file, &g), ZKS_OK);
    return g;
  }
  std::vector<int32_t> colours() {
    // All seven entries start at -9, so an entry the reader leaves alone shows up as -9 and cannot
    // pass for a colour of 0.
    std::vector<int32_t> c(7, -9);
    EXPECT_EQ(ZksRdColors(&file, c.data()), ZKS_OK);
    return c;
  }
  int16_t rgIdAct() {
    int16_t v = -9;
    EXPECT_EQ(ZksRdRgIdAct(&file, &v), ZKS_OK);
    return v;
  }
  int16_t rpLink() {
    int16_t v = -9;
    EXPECT_EQ(ZksRdRpLink(&file, &v), ZKS_OK);
    return v;
  }
  // A section without palettes still reads with ZKS_OK. Both handles come back as 0, which is why
  // nothing is freed here.
  void expectNoPalettes() {
    int16_t mode = -9, choice = -9;
    ElemsHandle first = 0, second = 0;
    EXPECT_EQ(ZksRdPalettes(&file, &mode, &choice, &first, &second), ZKS_OK);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
  }
};

bool sameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Versions, Version4KeepsPalettesAndTheBaseGraph) {
  zk::le::Writer s;
  s.u32(0x7FFF).u32(0x7FFF).u32(640).u32(480).u16(0x0005);
  s.u32(320).u32(240).u32(336).u32(256);
  for (int i = 1; i <= 7; ++i) s.u32(static_cast<uint32_t>(i * 0x111111));
  s.u16(2).u16(1);
  for (int k = 0; k < 2; ++k) {
    // The second palette is offset by 1000, so its entry 7 must read 1007. Swapped or overlapping
    // palettes would give other values below.
    for (int i = 0; i < 256; ++i) s.u32(static_cast<uint32_t>(i + 1000 * k));
  }
  const Bytes field = captionField(std::string(64, 'C'));
  // The length word 64 comes before a caption that fills its field and leaves no room for a
  // terminator. The -3 is stored as 0xFFFD and has to come back signed.
  s.u16(64).raw(field.data(), 64).u16(static_cast<uint16_t>(-3)).u16(1795);
  // 16 bytes of position and size, 2 of flags, 16 of graph sizes, 28 of colours, 4 of palette mode
  // and choice, 2048 of palettes, 66 of caption and 4 for the last two words make 2184.
  ASSERT_EQ(s.bytes().size(), 2184u);
  open(sheetBytes(4, {{16, {{82, s.bytes()}}}}));

  EXPECT_TRUE(sameGeometry(geometry(), WindowGeometry{0x7FFF, 0x7FFF, 640, 480, 320, 240, 336, 256}));
  EXPECT_EQ(caption(), std::string(64, 'C'));
  EXPECT_EQ(colours()[6], 0x777777);
  EXPECT_EQ(rgIdAct(), -3);
  EXPECT_EQ(rpLink(), 1795);
  int16_t state = -9, descr = -9;
  EXPECT_EQ(ZksRdWindowState(&file, &state), ZKS_OK);
  EXPECT_EQ(ZksRdDescrOn(&file, &descr), ZKS_OK);
  EXPECT_EQ(state, ZKS_WINDOW_MAXIMIZED);
  EXPECT_EQ(descr, -1);
  int16_t mode = -9, choice = -9;
  ElemsHandle palettes[2] = {0, 0};
  ASSERT_EQ(ZksRdPalettes(&file, &mode, &choice, &palettes[0], &palettes[1]), ZKS_OK);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(GenElemsLongGet(&palettes[0], 255), 255);
  EXPECT_EQ(GenElemsLongGet(&palettes[1], 7), 1007);
  // The read hands out two arrays that belong to the caller.
  GenElemsFree(&palettes[0]);
  GenElemsFree(&palettes[1]);
  // No header record in this section.
  int16_t source = -9;
  EXPECT_EQ(ZksRdSource(&file, &source), ZKS_ABSENT);
  // An absent record leaves the output as it was; the -9 proves that nothing was stored.
  EXPECT_EQ(source, -9);
}

TEST_F(Versions, Version3HasNoPalettes) {
  zk::le::Writer s;
  // Positions are signed 32-bit values here: -20 goes in as 0xFFFFFFEC and must read back as -20.
  s.u32(static_cast<uint32_t>(-20)).u32(30).u32(500).u32(400).u16(0x0008);
  s.u32(300).u32(200).u32(425).u32(132);
  for (int i = 1; i <= 7; ++i) s.u32(static_cast<uint32_t>(i));
  const Bytes field = captionField("Setup three");
  s.u16(64).raw(field.data(), 64).u16(4).u16(1281);
  // The version 4 layout less its palette part: 2184 - 4 - 2048 = 132.
  ASSERT_EQ(s.bytes().size(), 132u);
  const double date = 40000.5;
  open(sheetBytes(3, {{25, {{82, s.bytes()}, {32, header(325, 11, 2, &date)}}}}));

  EXPECT_TRUE(sameGeometry(geometry(), WindowGeometry{-20, 30, 500, 400, 300, 200, 425, 132}));
  EXPECT_EQ(caption(), "Setup three");
  EXPECT_EQ(colours(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(rgIdAct(), 4);
  EXPECT_EQ(rpLink(), 1281);
  expectNoPalettes();
  double got = 0;
  int16_t instrument = 0;
  EXPECT_EQ(ZksRdDateTime(&file, &got), ZKS_OK);
  EXPECT_EQ(ZksRdInstrument(&file, &instrument), ZKS_OK);
  EXPECT_EQ(got, date);
  EXPECT_EQ(instrument, 11);
}

Bytes version2Settings(const std::string& caption) {
  zk::le::Writer s;
  // Seven 16-bit words: left, top, width, height, flags, graph width, graph height. As signed
  // values 0xFFFE is -2, 0x8000 is -32768 and 0xFFFF is -1, so a reader that does not extend the
  // sign fails on three fields.
  s.u16(0xFFFE).u16(0x8000).u16(300).u16(200).u16(0x000B).u16(0xFFFF).u16(99);
  for (int i = 1; i <= 7; ++i) s.u32(static_cast<uint32_t>(i * 10));
  const Bytes field = captionField(caption);
  s.u16(64).raw(field.data(), 64);
  return s.bytes();
}

TEST_F(Versions, Version2SignExtendsAndTakesTheBaseGraphOfTheSectionType) {
  const Bytes settings = version2Settings("Two");
  // 14 bytes of words, 28 of colours and 66 of caption. There is no room for a base graph size or
  // for the two words that follow the caption in version 3, so those must come from defaults.
  ASSERT_EQ(settings.size(), 108u);
  const double date = 41000.25;
  // The same settings go into all three section types, so any difference in the geometry read back
  // comes from the type alone. Only the first section has a header record.
  open(sheetBytes(2, {{16, {{82, settings}, {32, header(325, 1, 2, &date)}}},
                      {24, {{82, settings}}},
                      {25, {{82, settings}}}}));
  const WindowGeometry base{-2, -32768, 300, 200, -1, 99, 0, 0};
  // Width and height of the base graph for types 16, 24 and 25, in the order of the sections
  // above.
  const std::pair<int32_t, int32_t> defaults[] = {{256, 256}, {256, 256}, {425, 132}};
  for (int16_t i = 0; i < 3; ++i) {
    ASSERT_EQ(ZksSectSeek(&file, i), ZKS_OK);
    WindowGeometry want = base;
    want.baseGraphWidth = defaults[i].first;
    want.baseGraphHeight = defaults[i].second;
    EXPECT_TRUE(sameGeometry(geometry(), want)) << i;
    EXPECT_EQ(rgIdAct(), 0);
    EXPECT_EQ(rpLink(), 0);
    expectNoPalettes();
  }
  // The loop ends on the third section, which has no header record, so the date can only be read
  // after going back to the first.
  ASSERT_EQ(ZksSectSeek(&file, 0), ZKS_OK);
  EXPECT_EQ(caption(), "Two");
  EXPECT_EQ(colours(), (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70}));
  int16_t state = -9, descr = -9, db = -9;
  EXPECT_EQ(ZksRdWindowState(&file, &state), ZKS_OK);
  EXPECT_EQ(ZksRdDescrOn(&file, &descr), ZKS_OK);
  EXPECT_EQ(ZksRdDbOn(&file, &db), ZKS_OK);
  EXPECT_EQ(state, ZKS_WINDOW_MINIMIZED);  // minimized wins over maximized
  EXPECT_EQ(descr, -1);
  EXPECT_EQ(db, -1);
  double got = 0;
  EXPECT_EQ(ZksRdDateTime(&file, &got), ZKS_OK);
  EXPECT_EQ(got, date);
}

TEST_F(Versions, Version1KeepsThreeColoursAndNoDate) {
  zk::le::Writer s;
  s.u16(5).u16(6).u16(7).u16(8).u16(0).u16(9).u16(10);
  s.u32(0x0000FF).u32(0x00FF00).u32(0xFF0000);
  const Bytes field = captionField("One");
  s.u16(64).raw(field.data(), 64);
  ASSERT_EQ(s.bytes().size(), 92u);
  open(sheetBytes(1, {{25, {{82, s.bytes()}, {32, header(100, 3, 4, nullptr)}}}}));

  // The three stored colours land in entries 0, 2 and 3. Entry 1 and the last three read as 0.
  EXPECT_EQ(colours(), (std::vector<int32_t>{0x0000FF, 0, 0x00FF00, 0xFF0000, 0, 0, 0}));
  EXPECT_TRUE(sameGeometry(geometry(), WindowGeometry{5, 6, 7, 8, 9, 10, 425, 132}));
  EXPECT_EQ(caption(), "One");
  double date = 77;
  EXPECT_EQ(ZksRdDateTime(&file, &date), ZKS_ABSENT);
  // The six-byte header has no date, so 77 stays in place, while the source from the same record
  // is still read below.
  EXPECT_EQ(date, 77);
  int16_t source = 0;
  EXPECT_EQ(ZksRdSource(&file, &source), ZKS_OK);
  EXPECT_EQ(source, 4);
}

TEST_F(Versions, Version0KeepsTwoRecordsOfUnsignedFields) {
  auto settings = [](uint16_t captionLength, const std::string& caption) {
    zk::le::Writer s;
    // Left and top are followed directly by the graph size. The window's own width and height are
    // in record 81, and the caption length is given apart from the fixed 64-byte field.
    s.u16(0xFFFE).u16(12).u16(320).u16(240).u32(1).u32(2).u32(3).u16(0x0001).u16(captionLength);
    const Bytes field = captionField(caption);
    s.raw(field.data(), 64);
    return s.bytes();
  };
  zk::le::Writer size;
  size.u16(0xFFF0).u16(480);
  ASSERT_EQ(settings(0, "").size(), 88u);
  open(sheetBytes(0, {{16, {{80, settings(5, "Hello world")}, {81, size.bytes()}}},
                      {25, {{80, settings(70, std::string(64, 'L'))}}},
                      {16, {{32, header(1, 2, 3, nullptr)}}}}));

  // Version 0 fields are unsigned: 0xFFFE reads as 65534 where version 2 gives -2, and the width
  // 0xFFF0 from record 81 reads as 65520.
  EXPECT_TRUE(sameGeometry(geometry(), WindowGeometry{65534, 12, 65520, 480, 320, 240, 256, 256}));
  // The length word 5 decides where the caption ends, although the field holds "Hello world".
  EXPECT_EQ(caption(), "Hello");
  EXPECT_EQ(colours(), (std::vector<int32_t>{1, 2, 3, 0, 0, 0, 0}));
  int16_t descr = 0;
  EXPECT_EQ(ZksRdDescrOn(&file, &descr), ZKS_OK);
  EXPECT_EQ(descr, -1);

  // A caption length beyond the field is cut to the field; without record 81
  // the window's size stays 0.
  ASSERT_EQ(ZksSectSeek(&file, 1), ZKS_OK);
  EXPECT_EQ(caption(), std::string(64, 'L'));
  EXPECT_TRUE(sameGeometry(geometry(), WindowGeometry{65534, 12, 0, 0, 320, 240, 425, 132}));

  // Without either record: the defaults, and success.
  ASSERT_EQ(ZksSectSeek(&file, 2), ZKS_OK);
  EXPECT_EQ(caption(), "");
  EXPECT_TRUE(sameGeometry(geometry(), WindowGeometry{0, 0, 0, 0, 0, 0, 256, 256}));
  EXPECT_EQ(rgIdAct(), 0);
  // The header record is read independently of the settings records, so its instrument is found in
  // a section that has neither of them.
  int16_t instrument = 0;
  EXPECT_EQ(ZksRdInstrument(&file, &instrument), ZKS_OK);
  EXPECT_EQ(instrument, 2);
}

TEST_F(Versions, BlocksSteppedOverAndTheEndOfTheChain) {
  const Record named{32, header(325, 0, 1, nullptr)};
  const Record other{32, header(325, 0, 2, nullptr)};
  // A block of tag 17 between two sections and another behind the last.
  open(sheetBytes(1, {{16, {named}}, {17, {{1, text("skip me")}}}, {25, {other}}, {17, {}}}));
  int16_t source = 0;
  // Only sections are counted: index 1 is the third block of the file, because the tag 17 block
  // before it takes no number.
  ASSERT_EQ(ZksSectSeek(&file, 1), ZKS_OK);
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_SETUP);
  EXPECT_EQ(ZksRdSource(&file, &source), ZKS_OK);
  EXPECT_EQ(source, 2);
  EXPECT_EQ(ZksSectSeek(&file, 2), ZKS_ABSENT);
  // The last section is the setup even though a tag 17 block follows it.
  ASSERT_EQ(ZksSectSeek(&file, ZKS_LAST_SECTION), ZKS_OK);
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_SETUP);
  EXPECT_EQ(ZksRdSource(&file, &source), ZKS_OK);
  EXPECT_EQ(source, 2);
  ASSERT_EQ(ZksSectSeek(&file, 0), ZKS_OK);
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_SCREEN);
  // The loop below opens into the same file variable, so this sheet is closed first.
  ZksFileClose(&file, "");

  // The end byte first: no section. Any other byte ends the chain as well;
  // the section behind it cannot be reached, which is damage.
  for (unsigned char end : {0x70, 0x00, 0x20, 0xFF}) {
    Bytes bytes = sheetBytes(4, {{25, {named}}}, false);
    // Offset 12 is where the first block's tag stands: 7 bytes of magic, 1 of tag, 2 of length and
    // 2 of version come before it.
    bytes.insert(bytes.begin() + 12, end);
    open(bytes);
    // Opening succeeds with no current section; the damage is reported by the seek.
    EXPECT_EQ(ZksSectType(&file), ZKS_SECT_NONE) << int{end};
    EXPECT_EQ(ZksSectSeek(&file, 0), ZKS_ERR_FORMAT) << int{end};
    ZksFileClose(&file, "");
    // Alone, it ends the sheet.
    Bytes alone = sheetBytes(4, {}, false);
    alone.push_back(end);
    open(alone);
    EXPECT_EQ(ZksSectSeek(&file, 0), ZKS_ABSENT) << int{end};
    ZksFileClose(&file, "");
  }
}

TEST_F(Versions, ForeignHeadersAreRefusedAndClosed) {
  const Bytes good = sheetBytes(4, {});
  std::vector<std::pair<Bytes, int16_t>> cases;
  for (int i = 0; i < 7; ++i) {
    Bytes b = good;
    // Flipping one bit in each of the seven magic bytes in turn shows that all of them are
    // checked.
    b[i] ^= 0x01;
    cases.push_back({b, ZKS_ERR_FORMAT});
  }
  for (uint16_t version : {5, 0xFFFF}) {
    Bytes b = good;
    zk::le::put16(b.data() + 10, version);
    cases.push_back({b, ZKS_ERR_FORMAT});
  }
  Bytes tag = good;
  // Byte 7 is the tag of the header record, which must be 0.
  tag[7] = 1;
  cases.push_back({tag, ZKS_ERR_FORMAT});
  Bytes tooShortHeader = good;
  // Bytes 8 and 9 are the length of the header record. A length of 1 cannot hold the two-byte
  // version.
  zk::le::put16(tooShortHeader.data() + 8, 1);
  cases.push_back({tooShortHeader, ZKS_ERR_FORMAT});
  // Cuts inside the magic give a read error. Cuts from 7 to 11 bytes have the whole magic but an
  // incomplete header record, which the next loop expects as a format error.
  for (std::size_t n = 0; n < 7; ++n) cases.push_back({Bytes(good.begin(), good.begin() + n), ZKS_ERR_READ});
  for (std::size_t n = 7; n < 12; ++n)
    cases.push_back({Bytes(good.begin(), good.begin() + n), ZKS_ERR_FORMAT});

  // Taken before the refused opens and compared after them, so a block that any of them left
  // allocated would show.
  const uint32_t blocksBefore = MemBlockCount();
  for (const auto& [bytes, code] : cases) {
    EXPECT_EQ(ZksFileOpen(&file, dir.write("bad.zks", bytes).c_str()), code);
    // A refused open leaves the structure in its closed state, which lets the next case use it
    // without a call to ZksFileClose.
    EXPECT_EQ(file.descriptor, -1);
    EXPECT_EQ(file.state, 0u);
  }
  EXPECT_EQ(MemBlockCount(), blocksBefore);
  EXPECT_EQ(ZksFileOpen(&file, dir.path("missing.zks").c_str()), ZKS_ERR_OPEN);

  // A longer header record: the first block starts behind it.
  zk::le::Writer w;
  // The record length 5 covers the version and three extra bytes, so the first block starts at 15
  // instead of 12.
  w.raw("ZK.ZKS\x1A", 7).u8(0).u16(5).u16(2).raw("xyz", 3);
  const Bytes section = sheetBytes(2, {{25, {}}}, false);
  // Drops the 12-byte header that sheetBytes wrote and keeps only the block, framed for version 2
  // to match the header above.
  w.raw(section.data() + 12, section.size() - 12);
  open(w.bytes());
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_SETUP);
}

}  // namespace
