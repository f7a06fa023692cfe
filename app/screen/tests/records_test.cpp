// Screen records: pages and replay frames, starting and freeing a record,
// the 4:3 ratio and the image width, and windows of other kinds kept away
// from the table.
#include <gtest/gtest.h>

#include "screen/data/screen_records.h"
#include "screen/tests/screen_fixture.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk::test {
namespace {

using Records = ScreenRecordsTest;

// Sets only the page range of a window's record, with no pixels allocated: the frame arithmetic
// needs just these fields. The window must have a record, since the pointer is not checked.
void usePages(int16_t n, int16_t first, int16_t count, int16_t current) {
  ScreenRecord* r = ScrRecordOf(n);
  r->type = SCR_TYPE_SCREEN;
  r->firstPage = first;
  r->pageCount = count;
  r->currentPage = current;
}

TEST_F(Records, PagesAndFramesOfSingleScreensAndReplays) {
  const int16_t n = open();
  usePages(n, 99, 1, 99);
  EXPECT_EQ(ScrCurrentFrame(n), 0);
  EXPECT_EQ(ScrFirstFrame(n), 0);
  EXPECT_EQ(ScrLastFrame(n), 0);
  EXPECT_EQ(ScrGoToFrame(0, n), kFrameUnchanged);

  // Frames count back from the last page of the range, which is frame 0. Here that page is 94 + 6
  // - 1 = 99, so the first frame is 94 - 99 = -5. Frames -6 and 1 would be pages 93 and 100, both
  // outside, while -3 moves the current page to 96.
  usePages(n, 94, 6, 99);
  EXPECT_EQ(ScrFirstFrame(n), -5);
  EXPECT_EQ(ScrGoToFrame(-6, n), kFrameOutside);
  EXPECT_EQ(ScrGoToFrame(1, n), kFrameOutside);
  EXPECT_EQ(ScrGoToFrame(-3, n), kFrameShown);
  EXPECT_EQ(ScrCurrentPage(n), 96);
  EXPECT_EQ(ScrCurrentFrame(n), -3);

  // A range that does not end at page 99 shows that frame 0 follows the range: the last page is 89
  // + 6 - 1 = 94, so frame -2 is page 92. ScrFramePage takes no window and counts from page 99
  // instead.
  usePages(n, 89, 6, 94);
  EXPECT_EQ(ScrPageToFrame(94, n), 0);
  EXPECT_EQ(ScrPageToFrame(89, n), -5);
  EXPECT_EQ(ScrFrameToPage(-2, n), 92);
  EXPECT_TRUE(ScrPageInRange(89, n));
  EXPECT_FALSE(ScrPageInRange(95, n));
  EXPECT_EQ(ScrFramePage(0), 99);
  EXPECT_EQ(ScrFramePage(-99), 0);
}

TEST_F(Records, OtherKindsAndFreeWindowsNeverReachTheTable) {
  // The waveform kind index runs to 25, beyond the 24 screen records.
  KindTraits waveform;
  waveform.code = kKindWaveform;
  waveform.capacity = 25;
  KindRegister(std::make_shared<DocumentKind>(waveform));
  std::vector<int16_t> waveforms;
  for (int i = 0; i < 25; ++i) waveforms.push_back(open(kKindWaveform));
  const int16_t last = waveforms.back();
  ASSERT_GT(last, 0);
  EXPECT_EQ(ScrRecordOf(last), nullptr);
  EXPECT_EQ(ScrRecordOf(0), nullptr);
  EXPECT_EQ(ScrRecordOf(kWindowCount + 1), nullptr);
  EXPECT_EQ(ScrType(last), SCR_TYPE_UNSET);
  EXPECT_EQ(ScrGoToFrame(0, last), kFrameOutside);
  EXPECT_EQ(ScrPageCount(last), 0);
  // Neither call has a result to check; both must simply return for a window that has no screen
  // record.
  ScrFreeRecord(last);
  ScrSetWide(-1, last);
}

TEST_F(Records, NewRecordsTakeTheDefaultsAndPictureFilesAreNeverWide) {
  // The defaults have to be changed before open(), which runs ScrInitRecord and copies them into
  // the new record.
  screenDefaults().background = 0x123456;
  screenDefaults().mid = 0x111111;
  screenDefaults().pens[4] = 0x55;
  screenDefaults().paletteChoice = 1;
  const int16_t screen = open();
  const ScreenRecord& r = *ScrRecordOf(screen);
  EXPECT_EQ(r.window, screen);
  EXPECT_EQ(r.slot, WindowKindIndex(screen));
  EXPECT_EQ(r.type, SCR_TYPE_UNSET);
  EXPECT_EQ(r.colBg, 0x123456);
  EXPECT_EQ(r.colMg, 0x111111);
  EXPECT_EQ(r.penColours[4], 0x55);
  EXPECT_EQ(r.paletteChoice, 1);
  EXPECT_EQ(r.wide, -1);
  EXPECT_DOUBLE_EQ(r.date, ClockDayNumber(ClockNow()));

  // Same model and defaults as the window above, so only the source makes this record 0 instead of
  // -1.
  const int16_t picture = open(kKindScreen, kSourcePictureFile);
  EXPECT_EQ(ScrRecordOf(picture)->wide, 0);
}

// The last argument of ScrInitRecord keeps the record's colours while the rest starts afresh, as
// the page count shows. A mid colour of -1 counts as missing and becomes 0xC0C0C0.
TEST_F(Records, KeepingColoursBringsBackAMissingMidColour) {
  const int16_t n = open();
  ScreenRecord& r = *ScrRecordOf(n);
  r.colBg = 0xABCDEF;
  r.colMg = -1;
  r.pageCount = 1;
  ScrInitRecord(r, n, true);
  EXPECT_EQ(r.colBg, 0xABCDEF);
  EXPECT_EQ(r.colMg, 0xC0C0C0);
  EXPECT_EQ(r.pageCount, 0);
}

TEST_F(Records, FreeingReleasesPalettesWhateverTheModeAndTwiceDoesNothing) {
  const int16_t n = open();
  ScreenRecord& r = *ScrRecordOf(n);
  // Counted after open(), so the difference comes only from the two blocks allocated below.
  const uint32_t before = blockCount();
  ASSERT_EQ(libzkbase::GenElemsAlloc(&r.palettes[0], 256, 4, 0), 0);
  ASSERT_EQ(libzkbase::GenElemsAlloc(&r.pages[99].pixels, 240 * 240, 1, 0), 0);
  // The palette block must be released although the mode says there is none. Freeing also zeroes
  // the handles, which is why the second call finds nothing to release.
  r.paletteMode = SCR_PALETTE_NONE;
  ScrFreeRecord(n);
  EXPECT_EQ(r.palettes[0], 0u);
  EXPECT_EQ(r.pages[99].pixels, 0u);
  EXPECT_EQ(blockCount(), before);
  ScrFreeRecord(n);
  EXPECT_EQ(blockCount(), before);
}

// The wide flag matters only for some models: kP56 gives 256 with 0 and 336 with -1, whereas kP56C
// stays at 336 with 0 and kM42 at 256 with -1.
TEST_F(Records, ImageWidthByModelAndRatio) {
  struct Case {
    InstrumentModel model;
    int16_t wide;
    int16_t width;
  };
  const Case cases[] = {
      {InstrumentModel::kP56C, 0, 336}, {InstrumentModel::kP56, 0, 256},  {InstrumentModel::kP56, -1, 336},
      {InstrumentModel::kM42, -1, 256}, {InstrumentModel::kR32C, 0, 336},
  };
  for (const Case& c : cases) {
    // The fixture's modelCode hook returns this member, so it is set before the window is opened.
    model = c.model;
    const int16_t n = open();
    ScrRecordOf(n)->wide = c.wide;
    EXPECT_EQ(ScrImageWidth(n), c.width) << int(c.model);
  }
  // Number 0 has no record, so the width comes from the model in the link state. The fixture's
  // destructor puts that model back.
  linkState().model = InstrumentModel::kP59;
  EXPECT_EQ(ScrImageWidth(0), 336);
  linkState().model = InstrumentModel::kM43;
  EXPECT_EQ(ScrImageWidth(0), 256);
}

TEST_F(Records, RatioChangesOnlyFirstGenerationP5xScreens) {
  model = InstrumentModel::kP56C;
  const int16_t newGen = open();
  ScrRecordOf(newGen)->wide = 0;
  ScrSetWide(-1, newGen);
  EXPECT_EQ(ScrRecordOf(newGen)->wide, 0);
  ScrToggleWide(newGen);
  EXPECT_EQ(ScrRecordOf(newGen)->wide, 0);
  EXPECT_EQ(screenDefaults().wide, -1);

  // On this model a toggle switches the record between -1 and 0 and writes the same value to the
  // defaults, so later windows start with the last choice. The refused changes above left the
  // default at -1.
  model = InstrumentModel::kP59;
  const int16_t p59 = open();
  EXPECT_TRUE(ScrIsWide(p59));
  ScrToggleWide(p59);
  EXPECT_EQ(ScrRecordOf(p59)->wide, 0);
  EXPECT_EQ(screenDefaults().wide, 0);
  ScrToggleWide(p59);
  EXPECT_EQ(ScrRecordOf(p59)->wide, -1);
  EXPECT_EQ(screenDefaults().wide, -1);
}

TEST_F(Records, OnlyInstrumentScreensOfTheFirstP5xModelsAreP5xScreens) {
  const struct {
    InstrumentModel model;
    bool picture;
    bool p5x;
  } cases[] = {
      {InstrumentModel::kP52, false, true},   {InstrumentModel::kP56, false, true},
      {InstrumentModel::kP59, false, true},   {InstrumentModel::kP56, true, false},
      {InstrumentModel::kP52B, false, false}, {InstrumentModel::kP56C, false, false},
  };
  for (const auto& c : cases) {
    model = c.model;
    const int16_t n = open();
    // The type is changed after opening, so the same model, kP56, gives true as an instrument
    // screen and false as a picture.
    if (c.picture) ScrRecordOf(n)->type = SCR_TYPE_PICTURE;
    EXPECT_EQ(ScrIsP5xScreen(n), c.p5x) << int(c.model) << " picture " << c.picture;
  }
  EXPECT_FALSE(ScrIsP5xScreen(0)) << "a free number is no screen";
}

TEST_F(Records, TheDateIsTheCurrentPagesForInstrumentScreens) {
  const int16_t n = open();
  ScreenRecord& r = *ScrRecordOf(n);
  // Two different dates show which one is read: the current page's for an instrument screen, the
  // record's own once the type is a picture.
  r.date = 100.0;
  r.pages[99].date = 200.5;
  usePages(n, 99, 1, 99);
  EXPECT_DOUBLE_EQ(ScrDate(n), 200.5);
  r.type = SCR_TYPE_PICTURE;
  EXPECT_DOUBLE_EQ(ScrDate(n), 100.0);
}

}  // namespace
}  // namespace zk::test
