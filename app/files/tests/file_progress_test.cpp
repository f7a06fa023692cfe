// What a container or sheet file does besides its windows: its progress bar
// knows the whole work before the first byte and ends at exactly that
// total, and loading it gives the windows their colours without making
// them the user's defaults for new windows. A table's bar moves with the
// rows read.
#include <QFile>
#include <algorithm>
#include <cmath>
#include <set>

#include "files/container/zkf_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/every_kind_fixture.h"
#include "screen/views/screen_form.h"
#include "services/ui/progress/progress.h"
#include "zktable.h"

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

// The percentages the bar showed, in their order, while a plain table of
// three curves opened: the same sizes in one trace, and a current beside
// two voltages, read curve by curve into traces of their own.
TEST_F(FileProgressTest, ATableOpenMovesTheBarWithTheRowsRead) {
  constexpr int kRows = 5 * CSV_PROGRESS_ROWS;
  ProgressBox bar;
  bar.resize(100, 20);
  std::vector<int32_t> shown;
  progressHooks().remoteBar = [&] {
    // Asked before each drawing: what the one before it showed.
    if (ProgressCurrent().lastShown >= 0) shown.push_back(ProgressCurrent().lastShown);
    return &bar;
  };
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "apart" : "one trace");
    QByteArray text;
    for (int i = 0; i < kRows; ++i) {
      const double phase = std::sin(i * 0.01);
      text += QByteArray::number(i * 0.0001, 'f', 4) + ';' +
              QByteArray::number(apart ? 0.02 * phase : 325 * phase, 'f', apart ? 7 : 3) + ';' +
              QByteArray::number(325 * phase, 'f', 3) + ';' + QByteArray::number(-325 * phase, 'f', 3) + '\n';
    }
    const QString path = pathOf(apart ? "apart.csv" : "same.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    shown.clear();
    EXPECT_EQ(FileOpenByExt(path, true), -1);
    shown.push_back(ProgressCurrent().lastShown);
    EXPECT_EQ(ProgressCurrent().done, ProgressCurrent().total);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 100);
    // Every fifth of the rows of a read moves it, never back, through
    // the percentages between.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
    const std::set<int32_t> between(std::upper_bound(shown.begin(), shown.end(), 0),
                                    std::lower_bound(shown.begin(), shown.end(), 100));
    EXPECT_GE(between.size(), 4u);
    closeAll();
  }
  progressHooks().remoteBar = [] { return static_cast<ProgressBox*>(nullptr); };
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
}  // namespace zk::testing
