// The scales of a window: X per division between one point a division and
// all points, X at left inside the records, Y per division between one level
// and the whole range, Y at centre inside the shared room; values out of
// range even at the coarse exponent refused; the all-traces Y move; back to
// the acquired scales; a window without traces.
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

// The ramp of the P59C: 1000 points of 2 µs, 1 ms a division; levels of
// 25 mV from -5 V to -25 mV, 0.5 V a division around 0 V.
class Scales : public WaveformTest {
 protected:
  void SetUp() override {
    WaveformTest::SetUp();
    w = openWindow();
    t = addTrace(w, rampTrace(1000));
  }
  WvTrace& trace(int16_t id) { return *WavTrace(id); }
  int16_t w = 0;
  int16_t t = 0;
};

TEST_F(Scales, XPerDivisionStaysBetweenOnePointAndAllPoints) {
  EXPECT_DOUBLE_EQ(WavWindowSmallestXPerDiv(w), 2e-6);
  EXPECT_DOUBLE_EQ(WavWindowAllPointsXPerDiv(w), 0.001);
  struct Case {
    double value;
    int16_t result;
    double shown;
  };
  // clang-format off
  const Case cases[] = {
      {1e-4, kScaleChanged, 1e-4},
      {1e-4, kScaleUnchanged, 1e-4},
      {1e-6, kScaleChanged, 2e-6},        // below one point a division: the smallest
      {1.00000001e-4, kScaleChanged, 1e-4},  // snapped to the resolution
      {0.5, kScaleRefused, 1e-4},          // beyond all points, also at the coarse exponent
      {std::numeric_limits<double>::quiet_NaN(), kScaleRefused, 1e-4},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(WavScaleSetXPerDiv(c.value, t, false), c.result) << c.value;
    EXPECT_DOUBLE_EQ(trace(t).xPerDiv, c.shown) << c.value;
  }
}

TEST_F(Scales, XAtLeftStaysInsideTheRecordsAndIsShared) {
  const int16_t t2 = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 1);
  ASSERT_EQ(WavScaleSetXPerDiv(1e-4, t, false), kScaleChanged);
  EXPECT_DOUBLE_EQ(WavScaleMaxXLeft(t), 1e-3);
  double left = 5e-4;
  EXPECT_EQ(WavScaleSetXLeft(left, t, false), kScaleChanged);
  EXPECT_DOUBLE_EQ(trace(t2).xLeft, 5e-4);
  EXPECT_FALSE(WavScaleXAtDefault(w));
  left = 0.5;
  EXPECT_EQ(WavScaleSetXLeft(left, t, false), kScaleRefused);
  EXPECT_DOUBLE_EQ(trace(t).xLeft, 5e-4);
  EXPECT_EQ(WavScaleXDefault(t2, false), kScaleChanged);
  EXPECT_TRUE(WavScaleXAtDefault(w));
  EXPECT_DOUBLE_EQ(trace(t).xPerDiv, 0.001);
  EXPECT_DOUBLE_EQ(trace(t).xLeft, 0);
  EXPECT_EQ(WavScaleXDefault(t, false), kScaleUnchanged);
}

TEST_F(Scales, AllPointsIsAViewOfItsOwn) {
  ASSERT_EQ(WavScaleSetXPerDiv(1e-4, t, false), kScaleChanged);
  EXPECT_FALSE(WavWindowShowsAllPoints(w));
  EXPECT_EQ(WavScaleShownPointCount(t), 500);
  EXPECT_EQ(WavScaleAllPoints(w, false), kScaleChanged);
  EXPECT_TRUE(WavWindowShowsAllPoints(w));
  EXPECT_EQ(trace(t).allPoints, kWvTrue);
  EXPECT_EQ(WavScaleAllPoints(w, false), kScaleUnchanged);
  ASSERT_EQ(WavScaleSetXPerDiv(2e-4, t, false), kScaleChanged);
  EXPECT_EQ(trace(t).allPoints, kWvFalse);
}

TEST_F(Scales, YPerDivisionAndCentreOfOneTrace) {
  EXPECT_EQ(WavScaleSetYPerDiv(1, t, false), kScaleChanged);
  EXPECT_EQ(WavScaleSetYPerDiv(0.001, t, false), kScaleChanged);
  EXPECT_DOUBLE_EQ(trace(t).yPerDiv, 0.025);  // one level a division
  EXPECT_EQ(WavScaleSetYPerDiv(500, t, false), kScaleRefused);
  EXPECT_EQ(WavScaleYDefault(t, false), kScaleChanged);
  EXPECT_TRUE(WavScaleYAtDefault(t));
  EXPECT_EQ(WavScaleSetYCentre(-1, t, false, false), kScaleChanged);
  EXPECT_DOUBLE_EQ(trace(t).yCentre, -1);
  EXPECT_EQ(WavScaleSetYCentre(1000, t, false, false), kScaleRefused);
}

// The whole range of a record of 256 levels (full scale 255) of 0.1565 V
// over 8 divisions is 5.008 V a division, which only the next step holds:
// 10 V a division is the largest, one the scale takes.
TEST_F(Scales, TheLargestYPerDivisionHoldsEveryLevelOfTheFullScale) {
  WvRecord& rec = *WavTraceShownRecord(t);
  rec.fullScale = 255;
  rec.yPerLevel = 0.1565;
  rec.yStepExp = -4;
  rec.yLeadExp = -1;
  rec.yDivs = 8;
  rec.yStepKind = 1;
  rec.yPerDiv = 1;
  EXPECT_DOUBLE_EQ(WavRecLargestYPerDiv(rec), 10.0);
  EXPECT_EQ(WavScaleSetYPerDiv(10, t, false), kScaleChanged);
  EXPECT_DOUBLE_EQ(trace(t).yPerDiv, 10);
  EXPECT_EQ(WavScaleSetYPerDiv(20, t, false), kScaleRefused);
}

// Trace 1 moves 1 V at 0.5 V a division, so trace 2 at 1 V a division moves
// 2 V: both by two divisions.
TEST_F(Scales, TheAllTracesYMoveShiftsEveryTraceByTheSameDivisions) {
  const int16_t t2 = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 1);
  ASSERT_EQ(WavScaleSetYPerDiv(1, t2, false), kScaleChanged);
  EXPECT_EQ(WavScaleSetYCentre(1, t, false, true), kScaleChanged);
  EXPECT_DOUBLE_EQ(trace(t).yCentre, 1);
  EXPECT_DOUBLE_EQ(trace(t2).yCentre, 2);
}

TEST_F(Scales, AWindowWithoutTracesHasNeutralLimits) {
  const int16_t empty = openWindow();
  EXPECT_DOUBLE_EQ(WavWindowSmallestXPerDiv(empty), 0);
  EXPECT_TRUE(WavWindowShowsAllPoints(empty));
  EXPECT_EQ(WavScaleAllPoints(empty, false), kScaleUnchanged);
  EXPECT_EQ(WavScaleSetXPerDiv(1, 0, false), kScaleRefused);
  EXPECT_EQ(WavWindowDivisions(empty, true), 10);
  EXPECT_EQ(WavWindowDivisions(empty, false), 8);
}

// A trace whose X per division is 0 (a fresh trace, a damaged file) has no
// steps to count its largest X at left in.
TEST_F(Scales, ZeroScalesAreNeverDividedBy) {
  trace(t).xPerDiv = 0;
  trace(t).yPerDiv = 0;
  EXPECT_DOUBLE_EQ(WavScaleMaxXLeft(t), 0);
  const ScaleRange room = WavWindowYRoom(w);
  EXPECT_DOUBLE_EQ(room.low, 0);
  EXPECT_DOUBLE_EQ(room.high, 0);
  EXPECT_EQ(WavScaleSetYCentre(0, t, false, true), kScaleUnchanged);
}

}  // namespace
