// Traces copied between windows: Edit > Copy waveform offers the other
// waveform windows to choose one, and the active trace goes there with its
// records; a target that showed all points shows all points again, the
// copied trace's included.
#include <QListWidget>

#include "waveform/commands/copy_waveform.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/scale_setters.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/views/data_block.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lists/fm_win_sel.h"
#include "zktest/dialog_driver.h"

namespace {

using namespace zk;
using namespace zk::testing;
using zk::test::onDialog;

constexpr int16_t kM42 = 8;
constexpr int kRowXSize = 7;

std::vector<int32_t> shownLevels(int16_t t) { return WavCurveRead(WavTraceShownRecord(t)->curves[0]).levels; }

// The "X size" row of trace t in the data block: points shown (points).
QString xSizeShown(int16_t t) { return WavDataBlockTexts(t, false, 2, false).text[kRowXSize]; }

using TraceCopy = FetchTest;

TEST_F(TraceCopy, EditCopyWaveformPutsTheActiveTraceIntoTheChosenWindow) {
  startWith(kM42, rampTrace(600));
  const int16_t source = WavCmdReadInputs(kReadInputA);
  content().waveforms[20] = rampTrace(200);
  const int16_t first = WavCmdReadInputs(kReadInputB);
  const int16_t target = WavCmdReadInputs(kReadInputB);
  ASSERT_EQ(waveformWindows(), (std::vector<int16_t>{source, first, target}));
  // The target shows all points of its trace after a zoom.
  const int16_t kept = WavWindowActiveTrace(target);
  ASSERT_EQ(WavScaleSetXPerDiv(WavTrace(kept)->xPerDiv / 4, kept, false), kScaleChanged);
  ASSERT_EQ(WavScaleAllPoints(target, false), kScaleChanged);
  ASSERT_EQ(xSizeShown(kept), "200 (200)");
  WindowFocus(source);
  WindowActiveSet(source);

  // Cancel copies nothing.
  onDialog<FmWinSel>([](FmWinSel& form) { form.BtCancel->click(); });
  WavCmdCopyWaveform();
  EXPECT_EQ(WavWindowTraceCount(first), 1);
  EXPECT_EQ(WavWindowTraceCount(target), 1);

  WindowActiveSet(source);
  QStringList offered;
  QStringList selected;
  bool single = false;
  onDialog<FmWinSel>([&](FmWinSel& form) {
    single = form.list() == form.LxWin[1] && form.LxWin[1]->isVisible() && !form.BtAll->isVisible();
    for (int row = 0; row < form.list()->count(); ++row) offered << form.list()->item(row)->text();
    for (const QListWidgetItem* item : form.list()->selectedItems()) selected << item->text();
    form.list()->setCurrentRow(1);
    form.BtOk->click();
  });
  WavCmdCopyWaveform();
  EXPECT_TRUE(single);
  EXPECT_EQ(offered, (QStringList{WindowCaptionGet(first), WindowCaptionGet(target)}));
  EXPECT_EQ(selected, QStringList{WindowCaptionGet(first)}) << "the first one preselected";
  EXPECT_EQ(WavWindowTraceCount(first), 1);
  ASSERT_EQ(WavWindowTraceCount(target), 2);
  const int16_t copy = WavTrace(kept)->nextTrace;
  EXPECT_EQ(shownLevels(copy), shownLevels(WavWindowActiveTrace(source)));
  EXPECT_EQ(WavWindowTraceCount(source), 1) << "a copy, not a move";
  // All points of both traces, the longer copy's included.
  EXPECT_EQ(xSizeShown(copy), "600 (600)");
  EXPECT_EQ(xSizeShown(kept), "200 (200)");
  EXPECT_EQ(StatBusyDepth(), 0);
}

}  // namespace
