/*
 * Runs sheet files through whole saves and loads and compares the results with byte images built
 * by hand, with the sample windows, or with the status codes expected of each call. The tests
 * share the fixture's one file object, so each open or create is followed by a close before the
 * next, and the fixture's teardown closes what a failed assertion left open. A save creates the
 * file, adds sections and their records, writes the end byte and closes; the close puts the new
 * file in place of the old one only if the end byte was written and nothing failed. Several tests
 * also list the folder or count memory blocks, to show that neither stray files nor allocations
 * remain.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "sheet_fixtures.h"
#include "zksections.h"

namespace {

using namespace sheettest;

// Sorted because a directory iterator gives its entries in no fixed order, while the callers
// compare the whole list.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The setup window of the sample as its section's records, field by field.
std::vector<Record> setupRecords(const Window& w) {
  // The record is 2184 bytes: 16 for the window, 2 of flags, 16 for the graph sizes, 28 of
  // colours, 4 for the palette mode and choice, 2048 for two palettes of 256 four-byte entries, 2
  // for the caption length, 64 of caption and 4 for the two last fields. Version 4 is always
  // written whole, so unused palettes still take their space as zeros.
  zk::le::Writer settings;
  settings.u32(static_cast<uint32_t>(w.geometry.left)).u32(static_cast<uint32_t>(w.geometry.top));
  settings.u32(static_cast<uint32_t>(w.geometry.width)).u32(static_cast<uint32_t>(w.geometry.height));
  settings.u16(0x0009);  // description shown, data block shown
  settings.u32(425).u32(132).u32(425).u32(132);
  for (int32_t c : w.colours) settings.u32(static_cast<uint32_t>(c));
  settings.u16(0).u16(0).zeros(2048).u16(64);
  const Bytes caption = captionField(w.caption);
  settings.raw(caption.data(), caption.size()).u16(0).u16(0);

  // 14 bytes: three 16-bit fields and an 8-byte date.
  zk::le::Writer header;
  header.u16(325).u16(0).u16(static_cast<uint32_t>(w.source)).f64(w.date);
  zk::le::Writer setup;
  setup.u16(static_cast<uint32_t>(w.setup.size())).raw(w.setup.data(), w.setup.size());
  setup.u16(static_cast<uint32_t>(w.name.size())).raw(w.name.data(), w.name.size());
  // The order counts, as the caller compares whole files: the records must stand here in the order
  // in which writing the window adds them. Record 96, the description, is expected even though it
  // has no content.
  return {{82, settings.bytes()}, {32, header.bytes()}, {96, {}}, {57, setup.bytes()}};
}

class SheetFiles : public SheetTest {};

// Compares against bytes put together without the writer, so that a mistake made alike in writing
// and reading, which a round trip would hide, still shows. The folder listing proves that the save
// left no working file beside the result.
TEST_F(SheetFiles, OneSetupWindowIsWrittenByteForByte) {
  const Window setup = sampleWindows()[3];
  const std::string path = dir.path("setup.zks");
  ASSERT_EQ(save(path, {setup}), ZKS_OK);
  const Bytes want = sheetBytes(4, {{25, setupRecords(setup)}});
  EXPECT_EQ(TempDir::read(path), want);
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"setup.zks"});
}

// The status starts at -99, a value the load has to overwrite, so a load that never reported could
// not pass for a good one.
TEST_F(SheetFiles, WindowsReadBackAlone) {
  const std::string path = dir.path("windows.zks");
  const uint32_t blocksBefore = MemBlockCount();
  ASSERT_EQ(save(path, sampleWindows()), ZKS_OK);
  int16_t status = -99;
  const std::vector<Window> got = load(path, &status);
  EXPECT_EQ(status, ZKS_OK);
  EXPECT_EQ(got, sampleWindows());
  EXPECT_EQ(MemBlockCount(), blocksBefore);  // states and work arrays all freed
}

TEST_F(SheetFiles, WindowsReadBackFromAContainerSection) {
  const std::string path = dir.path("all.zkf");
  ASSERT_EQ(ZkfFileCreate(&file, path.c_str(), 3), ZKF_OK);
  // A curve section before and after, so that positions must count from the base.
  const Bytes curve(77, 0xCC);
  // Writes a neighbour section through the container's own calls. The assertions return from the
  // lambda alone, which is why it must return nothing.
  auto curveSection = [&] {
    ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_CURVE), ZKF_OK);
    ASSERT_EQ(ZkOpen(&file, "", "wb+"), 0);
    ASSERT_EQ(WriteBytes(&file, curve.data(), static_cast<int32_t>(curve.size())), 0);
    ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);
  };
  curveSection();
  ASSERT_EQ(ZkfSectCreate(&file, ZKF_TYPE_SHEET), ZKF_OK);
  // The empty path makes the sheet start inside the section that the container has just opened, on
  // the same file object, instead of creating a file.
  ASSERT_EQ(ZksFileCreate(&file, ""), ZKS_OK);
  for (const Window& w : sampleWindows()) ASSERT_EQ(writeWindow(&file, w), ZKS_OK);
  ASSERT_EQ(ZksEofCreate(&file), ZKS_OK);
  ASSERT_EQ(ZksFileClose(&file, ""), 0);
  // Closing the sheet must leave the descriptor open, because the container still has to close
  // this section, add another and finish the file.
  EXPECT_GE(file.descriptor, 0);
  ASSERT_EQ(ZkfSectClose(&file), ZKF_OK);
  curveSection();
  ASSERT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);

  // The section holds exactly the bytes of the file of its own.
  const std::string alone = dir.path("alone.zks");
  ASSERT_EQ(save(alone, sampleWindows()), ZKS_OK);
  const Bytes whole = TempDir::read(path);
  const Bytes own = TempDir::read(alone);
  // The size comes first because the comparison below takes only a start in the container's bytes
  // and would run off their end if they were too few. The sheet starts at 28 + 48 + 77 = 153,
  // where the last 77 bytes are the first curve section's content.
  ASSERT_GT(whole.size(), 28 + 48 + 77 + own.size());
  EXPECT_TRUE(std::equal(own.begin(), own.end(), whole.begin() + 28 + 48 + 77));

  ASSERT_EQ(ZkfFileOpen(&file, path.c_str()), ZKF_OK);
  // Sections count from 0, so 1 is the sheet between the two curves.
  ASSERT_EQ(ZkfSectSeek(&file, 1), ZKF_OK);
  ASSERT_EQ(ZkfSectType(&file), ZKF_TYPE_SHEET);
  ASSERT_EQ(ZksFileOpen(&file, ""), ZKS_OK);
  std::vector<Window> got;
  for (int16_t i = 0; ZksSectSeek(&file, i) == 0; ++i) {
    got.emplace_back();
    ASSERT_EQ(readWindow(&file, got.back()), ZKS_OK);
  }
  EXPECT_EQ(got, sampleWindows());
  EXPECT_EQ(ZksFileClose(&file, ""), 0);
  EXPECT_EQ(ZkfFileClose(&file, path.c_str()), ZKF_OK);
}

TEST_F(SheetFiles, RecordsAreReplacedOnlyInPlaceAndAddedOnlyToTheLastSection) {
  const std::string path = dir.path("rules.zks");
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(ZksSectCreate(&file, ZKS_SECT_SCREEN), ZKS_OK);
  // Measures by moving to the end of the file, so it changes the file position; the record calls
  // after it must find their own place.
  auto fileSize = [&] { return ZkSeekFile(&file, 0, 2) == 0 ? ZkTellFile(&file) : -1; };
  ASSERT_EQ(ZksSvCaption(&file, "first"), ZKS_OK);
  const int32_t size = fileSize();
  ASSERT_EQ(ZksSvCaption(&file, "second caption"), ZKS_OK);
  EXPECT_EQ(fileSize(), size);  // one record 82, rewritten in place
  // A description's record is as long as its text, so 3 bytes can be replaced by 3 others but not
  // by 4. The caption differs: it sits in a field of fixed size, and a longer one still fits the
  // same record.
  ASSERT_EQ(ZksSvDescription(&file, "abc", 3), ZKS_OK);
  EXPECT_EQ(ZksSvDescription(&file, "abcd", 4), ZKS_ERR_LENGTH);
  EXPECT_EQ(ZksSvDescription(&file, "xyz", 3), ZKS_OK);

  ASSERT_EQ(ZksSectCreate(&file, ZKS_SECT_SETUP), ZKS_OK);
  // Going back to section 0 makes it current but no longer last. A new record there would have to
  // push section 1 along, so only records it already has can be written.
  ASSERT_EQ(ZksSectSeek(&file, 0), ZKS_OK);
  EXPECT_EQ(ZksSvSource(&file, 4), ZKS_ERR_CANNOT_ADD);  // a new record 32 in section 0
  EXPECT_EQ(ZksSvCaption(&file, "third"), ZKS_OK);       // the same length, in place
  for (int16_t bad : {int16_t{0}, int16_t{4}, int16_t{-1}})
    EXPECT_EQ(ZksSectCreate(&file, bad), ZKS_ERR_INVALID);
  // The refused creations must not have moved the current section.
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_SCREEN);

  ASSERT_EQ(ZksEofCreate(&file), ZKS_OK);
  // Section 1 is the last one, so the refusals that follow come from the end byte alone.
  ASSERT_EQ(ZksSectSeek(&file, 1), ZKS_OK);
  EXPECT_EQ(ZksSvSource(&file, 4), ZKS_ERR_CANNOT_ADD);  // nothing behind the end byte
  EXPECT_EQ(ZksSectCreate(&file, ZKS_SECT_SETUP), ZKS_ERR_CANNOT_ADD);
  ASSERT_EQ(ZksFileClose(&file, path.c_str()), 0);

  ASSERT_EQ(ZksFileOpen(&file, path.c_str()), ZKS_OK);
  void* caption = nullptr;
  // No seek is needed before this: opening makes the first section current.
  ASSERT_EQ(ZksRdCaption(&file, &caption), ZKS_OK);
  EXPECT_EQ(zkBstrToStd(caption), "third");
  SysStrFree(caption);
  void* description = nullptr;
  ASSERT_EQ(ZksRdDescription(&file, &description), ZKS_OK);
  EXPECT_EQ(zkBstrToStd(description), "xyz");
  SysStrFree(description);
  ASSERT_EQ(ZksSectSeek(&file, ZKS_LAST_SECTION), ZKS_OK);
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_SETUP);
  // A seek that fails leaves no section current, not the one before it, so the next test has to
  // seek again.
  EXPECT_EQ(ZksSectSeek(&file, 2), ZKS_ABSENT);
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_NONE);
  // The file is open for reading only.
  ASSERT_EQ(ZksSectSeek(&file, 0), ZKS_OK);
  EXPECT_EQ(ZksSvCaption(&file, "fourth"), ZKS_ERR_WRITE);
}

TEST_F(SheetFiles, PagesAreCountedInFileOrder) {
  const std::string path = dir.path("pages.zks");
  Window w = sampleWindows()[0];
  ASSERT_EQ(save(path, {w}), ZKS_OK);
  ASSERT_EQ(ZksFileOpen(&file, path.c_str()), ZKS_OK);
  ScreenPage page{};
  ASSERT_EQ(ZksRdZk(&file, &page, 2), ZKS_OK);
  EXPECT_EQ(page.width, 240);
  EXPECT_EQ(page.date, w.pages[2].date);
  EXPECT_EQ(bytesOf(page.pixels, 240 * 240), w.pages[2].pixels);
  // The copy holds the same pixel handle as the page. Comparing the two shows that a failed read
  // replaces neither the fields nor the array, and the handle is freed once, through the page.
  const ScreenPage before = page;
  EXPECT_EQ(ZksRdZk(&file, &page, 3), ZKS_ABSENT);
  EXPECT_EQ(ZksRdZk(&file, &page, -1), ZKS_ABSENT);
  EXPECT_EQ(std::memcmp(&page, &before, sizeof page), 0);
  GenElemsFree(&page.pixels);
}

TEST_F(SheetFiles, SwitchesAndWindowStates) {
  const std::string path = dir.path("state.zks");
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(ZksSectCreate(&file, ZKS_SECT_SETUP), ZKS_OK);
  struct {
    int16_t set;
    int16_t read;
  } states[] = {{2, 2}, {1, 1}, {5, 0}, {0, 0}, {-1, 0}};
  // Each state is set over the one before, so 1 after 2 and 5 after 1 also show that the old state
  // is cleared. Values other than 1 and 2 read back as 0.
  for (const auto& c : states) {
    ASSERT_EQ(ZksSvWindowState(&file, c.set), ZKS_OK);
    int16_t got = 99;
    ASSERT_EQ(ZksRdWindowState(&file, &got), ZKS_OK);
    EXPECT_EQ(got, c.read) << c.set;
  }
  // Any value but 0 reads back as -1: 7 gives -1 and 0 gives 0. The two switches are always set to
  // opposite values, so one that overwrote the other would be noticed.
  for (int16_t on : {int16_t{7}, int16_t{0}, int16_t{-1}}) {
    ASSERT_EQ(ZksSvDescrOn(&file, on), ZKS_OK);
    ASSERT_EQ(ZksSvDbOn(&file, on == 0 ? -1 : 0), ZKS_OK);
    int16_t descr = 99, db = 99;
    ASSERT_EQ(ZksRdDescrOn(&file, &descr), ZKS_OK);
    ASSERT_EQ(ZksRdDbOn(&file, &db), ZKS_OK);
    EXPECT_EQ(descr, on != 0 ? -1 : 0);
    EXPECT_EQ(db, on == 0 ? -1 : 0);
  }
}

TEST_F(SheetFiles, ArgumentsThatCannotBeWritten) {
  const std::string path = dir.path("args.zks");
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(ZksSectCreate(&file, ZKS_SECT_SCREEN), ZKS_OK);
  // Three bytes are too few for each use below: a palette takes 1024, the plot data claims 300 and
  // the page needs 240 * 240 = 57600.
  ElemsHandle small = arrayOf("abc", 3);
  ElemsHandle none = 0;
  EXPECT_EQ(ZksSvPalettes(&file, SCR_PALETTE_ONE, 0, &small, &small), ZKS_ERR_INVALID);
  EXPECT_EQ(ZksSvPalettes(&file, SCR_PALETTE_CHOICE, 0, &none, &none), ZKS_ERR_INVALID);
  EXPECT_EQ(ZksSvPalettes(&file, SCR_PALETTE_NONE, 0, &none, &none), ZKS_OK);  // no palettes to copy
  EXPECT_EQ(ZksSvHgl(&file, small, 300), ZKS_ERR_INVALID);
  EXPECT_EQ(ZksSvHgl(&file, small, -1), ZKS_ERR_INVALID);
  ScreenPage page{240, 240, 1, 0, small};
  EXPECT_EQ(ZksSvZk(&file, &page), ZKS_ERR_INVALID);
  GenElemsFree(&small);
  // Nothing but the settings record was added.
  ScreenPage read{};
  EXPECT_EQ(ZksRdZk(&file, &read, 0), ZKS_ABSENT);
  ElemsHandle hpgl = 0;
  int32_t length = -1;
  // An absent record leaves the caller's length at -1.
  EXPECT_EQ(ZksRdHgl(&file, &hpgl, &length), ZKS_ABSENT);
  EXPECT_EQ(length, -1);
}

TEST_F(SheetFiles, NewFileTakesThePlaceOfTheOldOnlyWhenComplete) {
  const Bytes old = text("an older sheet file");
  const std::string path = dir.write("doc.zks", old);
  ::chmod(path.c_str(), 0604);
  // Ended, written without a fault: put in place with the old file's permissions.
  ASSERT_EQ(save(path, {sampleWindows()[3]}), ZKS_OK);
  EXPECT_EQ(TempDir::read(path), sheetBytes(4, {{25, setupRecords(sampleWindows()[3])}}));
  // Mode 0604 is one that a new file would hardly get from a usual umask, so finding it shows that
  // it was carried over. The mask drops the file type bits from the mode.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  const Bytes current = TempDir::read(path);
  // Not ended: the save did not finish.
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(writeWindow(&file, sampleWindows()[0]), ZKS_OK);
  // The window itself was written without a fault; the missing end byte alone makes the close
  // fail, keep the old file and remove the new one.
  EXPECT_EQ(ZksFileClose(&file, path.c_str()), -1);
  EXPECT_EQ(TempDir::read(path), current);
  EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zks"});
}

TEST_F(SheetFiles, FullDiskAtAnyByteKeepsTheOldFile) {
  const Bytes old = text("an older sheet file");
  const std::string path = dir.write("doc.zks", old);
  // Small pages keep the file (and the test) short.
  std::vector<Window> windows = sampleWindows();
  // The size and the pixel count must agree: 20 * 12 = 240.
  for (Page& p : windows[0].pages) {
    p.width = 20;
    p.height = 12;
    p.pixels.resize(240);
  }
  const std::string sizing = dir.path("sizing.zks");
  ASSERT_EQ(save(sizing, windows), ZKS_OK);
  const std::size_t full = TempDir::read(sizing).size();
  // The sizing file goes away so that the listings below can expect the document alone.
  std::filesystem::remove(sizing);
  // A prime step stops the writer at every kind of place: inside frames,
  // fields, record contents and rewrites of the settings.
  for (std::size_t limit = 0; limit < full; limit += 11) {
    int16_t result;
    {
      // The inner block lifts the limit before the results are checked. Each round must fail,
      // since every limit tried is below the full size, and must leave the old file unchanged for
      // the next round.
      FileSizeLimit disk(limit);
      result = save(path, windows);
    }
    ASSERT_NE(result, ZKS_OK) << limit;
    ASSERT_EQ(TempDir::read(path), old) << limit;
    ASSERT_EQ(namesIn(dir.path("")), std::vector<std::string>{"doc.zks"}) << limit;
  }
  // A limit of exactly the full size is enough, so saving never needs the file to grow past its
  // final length.
  FileSizeLimit disk(full);
  ASSERT_EQ(save(path, windows), ZKS_OK);
  EXPECT_EQ(load(path), windows);
}

TEST_F(SheetFiles, FileWithoutSections) {
  const std::string path = dir.path("empty.zks");
  ASSERT_EQ(ZksFileCreate(&file, path.c_str()), ZKS_OK);
  ASSERT_EQ(ZksEofCreate(&file), ZKS_OK);
  ASSERT_EQ(ZksEofCreate(&file), ZKS_OK);  // the end byte is written once
  ASSERT_EQ(ZksFileClose(&file, path.c_str()), 0);
  // Such a file is the 12 bytes that precede the first section, then the end byte.
  EXPECT_EQ(TempDir::read(path), sheetBytes(4, {}));
  ASSERT_EQ(ZksFileOpen(&file, path.c_str()), ZKS_OK);
  EXPECT_EQ(ZksSectType(&file), ZKS_SECT_NONE);
  EXPECT_EQ(ZksSectSeek(&file, 0), ZKS_ABSENT);
  EXPECT_EQ(ZksSectSeek(&file, ZKS_LAST_SECTION), ZKS_ABSENT);
  // The 5 must survive, as a read without a current section may not touch its output.
  int16_t source = 5;
  EXPECT_EQ(ZksRdSource(&file, &source), ZKS_ABSENT);
  EXPECT_EQ(source, 5);
}

}  // namespace
