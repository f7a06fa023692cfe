// A workspace of windows of every kind saved into one container, the
// program started afresh, and the file opened again: the same windows come
// back with their records, scales, cursors, colours, titles, descriptions,
// links and the spectrum's source trace. The screens also go into a sheet
// file of their own.
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <map>

#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/workspace_fixture.h"
#include "services/core/clock/clock.h"

namespace zk::testing {
namespace {

constexpr int16_t kSheetFile = 2;

// A kind that counts the drawings of its windows.
template <typename Kind>
class CountingDraws : public Kind {
 public:
  explicit CountingDraws(std::map<int16_t, int>& draws) : draws_(draws) {}
  bool draw(int16_t n, bool full) override {
    ++draws_[n];
    return Kind::draw(n, full);
  }

 private:
  std::map<int16_t, int>& draws_;
};

// Counts the paints of a document window's form or its parts before the
// window is shown, that is before its first drawing.
class EmptyPaints : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    for (QObject* o = watched; o != nullptr; o = o->parent()) {
      if (const auto* form = dynamic_cast<DocumentForm*>(o)) {
        if (!WindowShownGet(form->window())) ++count;
        break;
      }
    }
    return false;
  }
};

// What each window shows, the windows by kind and then by number.
std::vector<ShownTexts> shownOf(std::vector<int16_t> windows) {
  std::stable_sort(windows.begin(), windows.end(),
                   [](int16_t a, int16_t b) { return WindowKindOf(a) < WindowKindOf(b); });
  std::vector<ShownTexts> out;
  for (const int16_t n : windows) out.push_back(drawnTextsOf(n));
  return out;
}

TEST_F(WorkspaceTest, AContainerOfEveryKindOpensInAFreshProgramAsTheSameWindows) {
  // A container keeps a record's date to the second: the windows are made
  // on a whole second, so that the time their data block shows survives it.
  ScopedHooks<ClockHooks> clock{clockHooks()};
  clock->now = [] {
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
  };
  const int16_t a = cursorWindow();
  const int16_t spectrum = spectrumOfActive(a);
  const std::vector<int16_t> shown = screens(a);
  const int16_t setup = describedSetup();
  const int16_t trend = trendWindow();
  for (const int16_t n : shown) ASSERT_NE(n, 0);
  ASSERT_NE(spectrum, 0);
  ASSERT_NE(setup, 0);
  ASSERT_NE(trend, 0);
  const int16_t b = waveformWindow({rampTrace(800)}, 2);
  WindowLink(a, b);
  // Minimized windows come back minimized.
  WindowStateSet(kStateMinimized, b);
  WindowStateSet(kStateMinimized, setup);
  ASSERT_EQ(WindowStateGet(b), kStateMinimized);
  // The save goes in the order of the list, runs of like windows together.
  std::vector<int16_t> all{a, spectrum};
  all.insert(all.end(), shown.begin(), shown.end());
  all.insert(all.end(), {setup, trend, b});
  const WorkspaceSnapshot before = workspaceOf(openWindows());
  ASSERT_EQ(before.waveforms.size(), 3u);
  ASSERT_EQ(before.spectra.size(), 1u);
  ASSERT_EQ(before.screens.size(), 3u);
  ASSERT_EQ(before.setups.size(), 1u);
  // What the comparison rests on: the cursors placed, the view zoomed, the
  // trend's records of logged quantities, the spectrum of the second trace.
  const WaveformView& cursors = before.waveforms[0];
  ASSERT_TRUE(cursors.cursorsShown);
  ASSERT_NE(cursors.cursorX[0], kCursorUnset);
  ASSERT_NE(cursors.cursorX[1], kCursorUnset);
  ASSERT_TRUE(WavScaleIsZoomed(a));
  const std::vector<int16_t> waveforms = windowsOfKind(kKindWaveform);
  const auto trendPlace = std::find(waveforms.begin(), waveforms.end(), trend) - waveforms.begin();
  ASSERT_GE(before.waveforms.at(static_cast<std::size_t>(trendPlace)).recordKinds.at(0), kFirstReadingKind);
  ASSERT_EQ(before.spectra[0].sourceWindow, 0);
  ASSERT_EQ(before.spectra[0].sourceTrace, 1);
  ASSERT_GT(before.spectra[0].lastBar, 0);
  ASSERT_EQ(before.links.size(), 1u);

  QString path = pathOf("bench.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(all), false));
  ASSERT_EQ(path, pathOf("bench.zkf"));
  EXPECT_TRUE(WindowAllSaved());
  const std::vector<ShownTexts> shownBefore = shownOf(openWindows());
  freshStart();
  ASSERT_TRUE(openWindows().empty());

  EXPECT_EQ(FileOpenByExt(pathOf("bench.zkf"), true), -1);
  const std::vector<ShownTexts> shownAfter = shownOf(openWindows());
  ASSERT_EQ(shownAfter.size(), shownBefore.size());
  for (std::size_t i = 0; i < shownAfter.size(); ++i)
    EXPECT_TRUE(textsDifference(shownBefore[i], shownAfter[i]).empty())
        << "window " << i + 1 << ", texts differ (- saved, + opened):\n"
        << textsDifference(shownBefore[i], shownAfter[i]);
  const WorkspaceSnapshot after = workspaceOf(openWindows());
  EXPECT_EQ(after.waveforms, before.waveforms);
  EXPECT_EQ(after.spectra, before.spectra);
  EXPECT_EQ(after.screens, before.screens);
  EXPECT_EQ(after.setups, before.setups);
  EXPECT_EQ(after.links, before.links);
  EXPECT_EQ(after.placements, before.placements);
  // The files keep the view, not the views before it: the zoomed view is
  // where the window opens, with nothing to zoom back to.
  EXPECT_FALSE(WavScaleIsZoomed(windowsOfKind(kKindWaveform).front()));
  EXPECT_EQ(ZkfCurrentFileName(), "bench.zkf");
  EXPECT_TRUE(WindowAllSaved());
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A window read from a file is drawn when everything of it is read, not
// before its settings came or once more after, nor painted before it is
// drawn: with long traces every drawing is felt.
TEST_F(WorkspaceTest, EveryWindowOfAContainerIsDrawnOnceAsItOpens) {
  const int16_t a = cursorWindow();
  std::vector<int16_t> all{a, spectrumOfActive(a)};
  for (const int16_t n : screens(a)) all.push_back(n);
  all.insert(all.end(), {describedSetup(), trendWindow(), waveformWindow({rampTrace(800)})});
  for (const int16_t n : all) ASSERT_NE(n, 0);
  QString path = pathOf("drawn.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(all), false));
  freshStart();

  std::map<int16_t, int> draws;
  KindRegister(std::make_shared<CountingDraws<WaveformFilingKind>>(draws));
  KindRegister(std::make_shared<CountingDraws<spectrum::SpectrumFilingKind>>(draws));
  KindRegister(std::make_shared<CountingDraws<ScreenKind>>(draws));
  KindRegister(std::make_shared<CountingDraws<SetupKind>>(draws));
  EmptyPaints paints;
  qApp->installEventFilter(&paints);
  EXPECT_EQ(FileOpenByExt(path, true), -1);
  qApp->removeEventFilter(&paints);
  EXPECT_EQ(paints.count, 0);
  const std::vector<int16_t> opened = openWindows();
  EXPECT_EQ(opened.size(), all.size());
  for (const int16_t n : opened) EXPECT_EQ(draws[n], 1) << "window " << n << " of kind " << WindowKindOf(n);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

TEST_F(WorkspaceTest, ScreensSavedIntoASheetFileOpenAgainAndADamagedOneLeavesTheOpenWindows) {
  const int16_t a = waveformWindow({rampTrace(100)});
  const std::vector<int16_t> shown = screens(a);
  for (const int16_t n : shown) ASSERT_NE(n, 0);
  const WorkspaceSnapshot before = workspaceOf(shown);
  ZkFileObject file(kSheetFile);
  ASSERT_TRUE(ZksSave(file.get(), pathOf("screens.zks"), listOf(shown)));
  for (const int16_t n : shown) WindowClose(n);

  EXPECT_EQ(FileOpenByExt(pathOf("screens.zks"), true), -1);
  EXPECT_EQ(workspaceOf(windowsOfKind(kKindScreen)), before);

  QFile in(pathOf("screens.zks"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray good = in.readAll();
  const WaveformSnapshot kept = snapshotOf(a);
  const std::size_t screensOpen = windowsOfKind(kKindScreen).size();
  for (const qsizetype cut : {good.size() / 4, good.size() / 2, good.size() - 3}) {
    writeFile("cut.zks", good.left(cut));
    const std::size_t messages = box.requests().size();
    const int16_t opened = FileOpenByExt(pathOf("cut.zks"), true);
    EXPECT_GT(box.requests().size(), messages) << cut;
    EXPECT_EQ(snapshotOf(a), kept);
    std::vector<int16_t> now = windowsOfKind(kKindScreen);
    // The file counts as opened, in part, while windows of it stand.
    EXPECT_EQ(opened, now.size() > screensOpen ? -1 : 0) << cut;
    // Sections read whole before the damage stay open; the rest is closed.
    while (now.size() > screensOpen) {
      WindowClose(now.back());
      now.pop_back();
    }
  }
}

// The windows the tests build on are opened from files: an open that is
// refused (here a picture of no window) fails the test once, and the
// maker gives 0, as does every maker that builds on it, instead of going
// on with a window that is not there.
TEST_F(WorkspaceTest, AMakerWhoseOpenIsRefusedFailsTheTestWithoutCrashingIt) {
  int16_t pages = -1;
  EXPECT_NONFATAL_FAILURE(pages = pagesScreen(0, 2), "the picture did not open");
  EXPECT_EQ(pages, 0);
  std::vector<int16_t> shown;
  EXPECT_NONFATAL_FAILURE(shown = screens(0), "the picture did not open");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], 0);
  EXPECT_NE(shown[1], 0) << "the drawing opens all the same";
  EXPECT_NE(shown[2], 0);
}

}  // namespace
}  // namespace zk::testing
