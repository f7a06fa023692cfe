// Zoom and scroll: steps in and out with their stacks of ten views (every
// trace's), the middle of the view kept by a step, Zoom Reset, a zoom that
// changes nothing, a rectangle zoom and Zoom Out back, the scroll ranges
// that halve to fit sixteen bits and the smallest scroll step.
#include "waveform/data/zoom.h"

#include <QScrollBar>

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

// Each Zoom Out takes one view off the stack of every trace of the window,
// not only the active one's: once all are empty the window is no longer
// zoomed and Zoom Reset has nothing to go back to.
TEST_F(Zoom, ZoomOutTakesAViewOffEveryTracesStack) {
  sim::Trace trace = rampTrace(1000);
  trace.xPerPoint = {2, -9};
  const int16_t second = addTrace(w, trace);
  const double start = tr().xPerDiv;
  for (int i = 0; i < 3; ++i) WavScaleZoomStep(w, true);
  for (int16_t depth = 2; depth >= 0; --depth) {
    WavScaleZoomOut(w, false);
    EXPECT_EQ(tr().zoomDepth, depth);
    EXPECT_EQ(WavTrace(second)->zoomDepth, depth);
    EXPECT_EQ(WavScaleIsZoomed(w), depth > 0) << depth;
  }
  EXPECT_DOUBLE_EQ(tr().xPerDiv, start);
  EXPECT_DOUBLE_EQ(WavTrace(second)->xPerDiv, start);
}

// A step in or out keeps the middle of the view where it was, so the
// window's left edge after a step is that middle less half the new width:
// 2 ms of record viewed from 0.5 ms at 100 µs a division (ten divisions)
// keeps 1 ms in the middle, as the data block's X at the left shows.
TEST_F(Zoom, AStepKeepsTheMiddleOfTheView) {
  zk::test::ScopedLocale locale{LocaleValues{}};
  const int16_t v = openWindow();
  const int16_t s = addTrace(v, rampTrace(1000));
  ASSERT_EQ(WavScaleSetXPerDiv(1e-4, s, false), kScaleChanged);
  double left = 5e-4;
  ASSERT_EQ(WavScaleSetXLeft(left, s, false), kScaleChanged);
  const struct {
    bool in;
    double perDiv;
    const char* xAtLeft;
  } steps[] = {
      {true, 5e-5, "= 750us"},  {true, 2e-5, "= 900us"}, {false, 5e-5, "= 750us"},
      {false, 1e-4, "= 500us"}, {false, 2e-4, "= 0us"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.perDiv);
    WavScaleZoomStep(v, step.in);
    EXPECT_DOUBLE_EQ(WavTrace(s)->xPerDiv, step.perDiv);
    EXPECT_NEAR(WavTrace(s)->xLeft, 1e-3 - 5 * step.perDiv, 1e-12);
    EXPECT_EQ(dataBlockRow(s, kRowXAtLeft).toStdString(), step.xAtLeft);
  }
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

// A click on a scroll arrow moves the view a tenth of a division, but never
// less than one unit of the record's coarse X exponent: a record of one
// point a second moves by whole seconds.
TEST_F(Zoom, TheSmallestScrollStepIsATenthOfADivisionOrOneWholeUnit) {
  struct Case {
    const char* what;
    sim::InstrumentNumber perPoint;
    sim::InstrumentNumber acquiredPerDiv;
    double perDiv;
    double left;
    double step;
  };
  const Case cases[] = {
      {"2 ns a point, 100 ns a division", {2, -9}, {1, -3}, 1e-7, 5e-7, 1e-8},
      {"1 s a point, 2 s a division", {1, 0}, {1, 2}, 2, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int16_t v = openWindow();
    sim::Trace trace = rampTrace(1000);
    trace.xPerPoint = c.perPoint;
    trace.xPerDiv = c.acquiredPerDiv;
    const int16_t s = addTrace(v, trace);
    ASSERT_EQ(WavScaleSetXPerDiv(c.perDiv, s, false), kScaleChanged);
    double left = c.left;
    ASSERT_EQ(WavScaleSetXLeft(left, s, false), kScaleChanged);
    paint(v, 480, 300);
    QScrollBar bar(Qt::Horizontal);
    WavScaleSetupHScroll(bar, v);
    ASSERT_FALSE(bar.isHidden());
    ASSERT_EQ(bar.singleStep(), 1);
    for (int direction : {1, -1}) {
      const double before = WavTrace(s)->xLeft;
      bar.setValue(direction * bar.singleStep());
      WavScaleHScrolled(box, bar, v, true);
      EXPECT_NEAR(WavTrace(s)->xLeft - before, direction * c.step, c.step * 1e-6) << direction;
    }
  }
}

// Vertically the same: a tenth of a division, raised to one unit of the
// record's coarse Y exponent (whole volts for a record of a volt a level).
TEST_F(Zoom, TheSmallestVerticalScrollStepIsATenthOfADivisionOrOneWholeUnit) {
  struct Case {
    double perDiv;
    double step;
  };
  for (const Case& c : {Case{20, 2}, Case{5, 1}}) {
    SCOPED_TRACE(c.perDiv);
    const int16_t v = openWindow();
    sim::Trace trace = rampTrace(1000);
    trace.yZero = {0, 0};
    trace.yPerLevel = {1, 0};
    const int16_t s = addTrace(v, trace);
    ASSERT_EQ(WavScaleSetYPerDiv(c.perDiv, s, false), kScaleChanged);
    paint(v, 480, 300);
    QScrollBar bar(Qt::Vertical);
    WavScaleSetupVScroll(bar, v);
    ASSERT_FALSE(bar.isHidden());
    const int value = bar.maximum() >= 1 ? 1 : -1;
    ASSERT_GE(value, bar.minimum());
    const double before = WavTrace(s)->yCentre;
    bar.setValue(value);
    WavScaleVScrolled(box, bar, v, true);
    EXPECT_NEAR(std::fabs(WavTrace(s)->yCentre - before), c.step, 1e-9);
  }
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
