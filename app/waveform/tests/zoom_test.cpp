// Zoom and scroll: steps in and out with their stacks of ten views, Zoom
// Reset, a zoom that changes nothing, a rectangle zoom and Zoom Out back,
// and the scroll ranges that halve to fit sixteen bits.
#include "waveform/data/zoom.h"
#include "waveform/data/scale_setters.h"
#include "waveform/tests/paint_fixture.h"
#include "waveform/views/graph_hits.h"
#include "waveform/views/scroll_bars.h"

namespace {

using namespace zk;
using namespace zk::testing;

// 1000 points of 2 ns shown at 1 ms a division: many steps to zoom in.
class Zoom : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    w = openWindow();
    sim::Trace trace = rampTrace(1000);
    trace.xPerPoint = {2, -9};
    t = addTrace(w, trace);
  }
  WvTrace& tr() { return *WavTrace(t); }
  int16_t w = 0;
  int16_t t = 0;
};

TEST_F(Zoom, ElevenStepsInRecordTenAndElevenOutComeBack) {
  const double start = tr().xPerDiv;
  std::vector<double> seen;
  for (int i = 0; i < 11; ++i) {
    WavScaleZoomStep(w, true);
    seen.push_back(tr().xPerDiv);
  }
  EXPECT_EQ(tr().zoomDepth, 10);
  EXPECT_DOUBLE_EQ(seen[0], 5e-4);
  EXPECT_DOUBLE_EQ(seen[10], 2e-7);
  EXPECT_TRUE(WavScaleIsZoomed(w));
  for (int i = 0; i < 10; ++i) {
    WavScaleZoomOut(w, false);
    EXPECT_DOUBLE_EQ(tr().xPerDiv, i < 9 ? seen[static_cast<size_t>(8 - i)] : start) << i;
  }
  EXPECT_EQ(tr().zoomDepth, 0);
  WavScaleZoomOut(w, false);  // nothing stacked: a step out, already the largest
  EXPECT_DOUBLE_EQ(tr().xPerDiv, start);
  EXPECT_FALSE(WavScaleCanZoomOut(w));
}

TEST_F(Zoom, ResetGoesBackBeforeTheFirstZoom) {
  const WvTrace before = tr();
  for (int i = 0; i < 3; ++i) WavScaleZoomStep(w, true);
  ASSERT_DOUBLE_EQ(tr().xPerDiv, 1e-4);
  WavScaleZoomOut(w, true);
  EXPECT_EQ(tr().zoomDepth, 0);
  EXPECT_DOUBLE_EQ(tr().xPerDiv, before.xPerDiv);
  EXPECT_DOUBLE_EQ(tr().xLeft, before.xLeft);
  WavScaleZoomOut(w, true);
  EXPECT_DOUBLE_EQ(tr().xPerDiv, before.xPerDiv);
}

TEST_F(Zoom, AZoomInThatChangesNothingStacksNothing) {
  while (WavScaleCanZoomIn(w)) WavScaleZoomStep(w, true);
  const int16_t depth = tr().zoomDepth;
  const double smallest = tr().xPerDiv;
  EXPECT_DOUBLE_EQ(smallest, 2e-9);
  WavScaleZoomStep(w, true);
  EXPECT_EQ(tr().zoomDepth, depth);
  EXPECT_DOUBLE_EQ(tr().xPerDiv, smallest);
}

TEST_F(Zoom, ARectangleZoomsEveryTraceAndZoomOutReturns) {
  paint(w, 480, 300);
  const WvTrace before = tr();
  const GraphRect& g = WavWindow(w)->graphRect;
  const QRect r = MfWvZoomRect(w, QPoint(g.left + 40, g.top + 20), QPoint(g.left + 140, g.top + 80));
  ASSERT_TRUE(MfWvZoomRectUsable(r));
  MfWvZoomToRect(w, r);
  EXPECT_EQ(tr().zoomDepth, 1);
  EXPECT_LT(tr().xPerDiv, before.xPerDiv);
  EXPECT_LT(tr().yPerDiv, before.yPerDiv);
  WavScaleZoomOut(w, false);
  EXPECT_DOUBLE_EQ(tr().xPerDiv, before.xPerDiv);
  EXPECT_DOUBLE_EQ(tr().xLeft, before.xLeft);
  EXPECT_DOUBLE_EQ(tr().yPerDiv, before.yPerDiv);
  EXPECT_DOUBLE_EQ(tr().yCentre, before.yCentre);
}

TEST(ZoomRectangle, UsableWhenLargeEnough) {
  struct Case {
    int dx, dy;
    bool usable;
  };
  for (const Case& c : {Case{15, 15, false}, Case{20, 10, true}, Case{10, 9, false}, Case{0, 40, false},
                        Case{-20, -10, true}})
    EXPECT_EQ(MfWvZoomRectUsable(QRect(QPoint(100, 100), QPoint(100 + c.dx, 100 + c.dy))), c.usable)
        << c.dx << "x" << c.dy;
}

// 40000 points at one point a division: the view can move about 40000
// divisions right, 400000 tenths, which halves four times to fit 16 bits.
TEST_F(Zoom, ScrollRangesHalveToFitSixteenBits) {
  const int16_t wide = openWindow();
  sim::Trace trace = rampTrace(40000);
  trace.xPerPoint = {2, -9};
  const int16_t long_ = addTrace(wide, trace);
  ASSERT_EQ(WavScaleSetXPerDiv(2e-9, long_, false), kScaleChanged);
  const ScrollRange r = WavScaleHScrollRange(wide);
  EXPECT_EQ(r.minimum, 0);
  EXPECT_DOUBLE_EQ(r.factor, 16);
  EXPECT_LT(r.maximum, 32767);
  EXPECT_GT(r.maximum, 32767 / 2);
  WavTrace(long_)->xPerDiv = 0;
  EXPECT_EQ(WavScaleHScrollRange(wide).maximum, 0);
}

}  // namespace
