// By hand (--gtest_also_run_disabled_tests): moving a cursor across an
// 8192-bar spectrum window one bar at a time against a full redraw of the
// same window.
#include <QElapsedTimer>
#include <iostream>

#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/document/spectrum_draw.h"
#include "spectrum/tests/spectrum_paint_fixture.h"
#include "spectrum/views/cursors.h"

namespace zk::spectrum::testing {
namespace {

// The DISABLED_ prefix keeps it out of normal runs. It prints its times and sets no limit on them,
// as they depend on the machine; the assertions just make sure that the intended window is
// measured.
TEST_F(SpectrumPaint, DISABLED_CursorStepAgainstFullRedrawOf8192Bars) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum({1.0, 0.3, 0.1}, 30000);
  ASSERT_EQ(SpDataOf(n)->status, SP_STATUS_VALID);
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetType(0, s, *SpDataOf(n), *SpViewOf(n), false);
  FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
  FftScaleSetLastBar(FftScaleBarCount(s, *SpDataOf(n)), s, *SpDataOf(n), false);
  WindowCursorsValueSet(1, n);
  // A complete first drawing, outside the timed part, so that the steps start from a shown window
  // with its cursor.
  ASSERT_TRUE(SpDraw(n, true));
  ASSERT_GE(s.shownBars, 8192);
  const int steps = 2000;
  QElapsedTimer timer;
  timer.start();
  // The mean over 2000 steps evens out the timer's grain; nanoseconds / 1e6 gives milliseconds.
  for (int i = 0; i < steps; ++i) FftMoveCursor(n, 1, 1, false);
  const double step = timer.nsecsElapsed() / 1e6 / steps;
  // Far fewer rounds than for the steps; both figures are means per call, so the ratio still
  // holds.
  const int redraws = 20;
  timer.restart();
  for (int i = 0; i < redraws; ++i) SpDraw(n, false);
  const double redraw = timer.nsecsElapsed() / 1e6 / redraws;
  std::cout << "cursor step " << step << " ms, full redraw " << redraw << " ms, ratio " << redraw / step
            << "\n";
}

}  // namespace
}  // namespace zk::spectrum::testing
