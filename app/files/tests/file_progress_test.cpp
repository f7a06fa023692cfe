// What a container or sheet file does besides its windows: its progress bar
// knows the whole work before the first byte and ends at exactly that
// total, and loading it gives the windows their colours without making
// them the user's defaults for new windows.
#include "files/container/zkf_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/every_kind_fixture.h"
#include "screen/views/screen_form.h"
#include "services/ui/progress/progress.h"

namespace zk::testing {
namespace {

constexpr int16_t kSheetFile = 2;

class FileProgressTest : public EveryKindTest {};

TEST_F(FileProgressTest, SavesAndLoadsStepTheBarToExactlyTheTotalCountedBefore) {
  const int16_t a = waveformWindow({rampTrace(400), rampTrace(300), rampTrace(200)});
  const int16_t s = spectrumOf(a);
  const int16_t pages = pagesScreen(a, 2);
  const int16_t picture = pictureScreen(a);
  const int16_t hpgl = hpglScreen();
  const int16_t setup = setupWindow();
  const int16_t b = waveformWindow({rampTrace(800)});
  for (const int16_t n : {s, pages, picture, hpgl, setup}) ASSERT_NE(n, 0);
  const int32_t rows = ScrFormOf(picture)->PbDefGraph->picture().height();
  ASSERT_GT(rows, 0);
  // Waveforms 24 + 76 per trace, spectra 100; screens 100, pictures a unit
  // per row, setups 10. Loading counts 100 per curve.
  const int32_t sheets = 100 + rows + 100 + 10;
  const int32_t curvesSaved = (24 + 3 * 76) + 100 + (24 + 76);
  const int32_t curvesLoaded = 5 * 100;
  const auto expectBarAt = [](int32_t total, const char* what) {
    EXPECT_EQ(ProgressCurrent().total, total) << what;
    EXPECT_EQ(ProgressCurrent().done, total) << what;
  };

  QString path = pathOf("mixed.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({a, s, pages, picture, hpgl, setup, b}), false));
  expectBarAt(curvesSaved + sheets, "container save");
  ZkFileObject sheet(kSheetFile);
  ASSERT_TRUE(ZksSave(sheet.get(), pathOf("alone.zks"), listOf({pages, picture, hpgl, setup})));
  expectBarAt(sheets, "sheet save");
  closeAll();

  EXPECT_EQ(FileOpenByExt(path, true), -1);
  expectBarAt(curvesLoaded + sheets, "container load");
  EXPECT_EQ(FileOpenByExt(pathOf("alone.zks"), true), -1);
  expectBarAt(sheets, "sheet load");
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

TEST_F(FileProgressTest, LoadingGivesTheWindowsTheirColoursAndLeavesTheDefaultsForNewWindows) {
  const int16_t a = waveformWindow({rampTrace(100)});
  const int16_t pages = pagesScreen(a, 1);
  const int16_t setup = setupWindow();
  ASSERT_NE(pages, 0);
  ASSERT_NE(setup, 0);
  ScreenRecord& screen = *ScrRecordOf(pages);
  screen.colBg = 0x102030;
  screen.colTx = 0x405060;
  SetRecord(setup).backColor = 0x708090;
  SetRecord(setup).textColor = 0x0A0B0C;
  QString path = pathOf("colours.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({pages, setup}), false));
  closeAll();

  EXPECT_EQ(FileOpenByExt(path, true), -1);
  const int16_t loadedScreen = lastOfKind(kKindScreen);
  const int16_t loadedSetup = lastOfKind(kKindSetup);
  ASSERT_NE(loadedScreen, 0);
  ASSERT_NE(loadedSetup, 0);
  EXPECT_EQ(ScrRecordOf(loadedScreen)->colBg, 0x102030);
  EXPECT_EQ(ScrRecordOf(loadedScreen)->colTx, 0x405060);
  EXPECT_EQ(SetRecord(loadedSetup).backColor, 0x708090);
  EXPECT_EQ(SetRecord(loadedSetup).textColor, 0x0A0B0C);
  const ScreenDefaults screens;
  const SetupDefaults setups;
  EXPECT_EQ(screenDefaults().background, screens.background);
  EXPECT_EQ(screenDefaults().text, screens.text);
  EXPECT_EQ(setupDefaults().backColor, setups.backColor);
  EXPECT_EQ(setupDefaults().textColor, setups.textColor);
}

}  // namespace
}  // namespace zk::testing
