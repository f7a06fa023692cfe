/*
 * Pins down the conversions between X values, points, samples, Y values, levels and pixels through
 * the library's exported functions. Most tests set the scaling fields of a local record or trace
 * and walk a table of cases, printing the input when one fails. The expected values fix the
 * rounding rule of each direction, the clamping at the ends of each range, and the results for
 * zero, infinite and NaN input. The tests share only constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zktest/curves.h"

namespace {

using namespace zk::test;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Levels, OnlyTheThreeSpecialLevelsAreInvalid) {
  // Valid is reported as -1 and invalid as 0. Even INT32_MIN counts as valid here, so the check is
  // not a plain range test.
  for (int32_t l : {0, 1, -1, kOver - 1, kUnder + 1, INT32_MIN}) EXPECT_EQ(WvLvlValid(l), -1) << l;
  for (int32_t l : {kOver, kUnder, kNm}) EXPECT_EQ(WvLvlValid(l), 0) << l;
}

TEST(Points, XValuesToPointsRoundHalfUp) {
  TestRecord t;
  t.r.xStart = 10.0;
  t.r.xPerPoint = 0.5;
  struct Case {
    double x;
    int32_t point;
  };
  // At 0.5 per point, 10.25 is half a point past the start and rounds up to 1, while 10.2 is 0.4
  // of a point and gives 0. Values before the start or NaN give 0, and values too large give the
  // highest int32.
  const Case cases[] = {
      {10.0, 0},          {10.25, 1},         {10.2, 0},  {11.0, 2}, {9.0, 0},
      {1e12, 0x7FFFFFFF}, {kInf, 0x7FFFFFFF}, {-kInf, 0}, {kNan, 0}, {10.0 + 0.5 * 2147483646.6, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(WvXvalPnt(c.x, &t.r), c.point) << c.x;
  EXPECT_DOUBLE_EQ(WvPntXval(3, &t.r), 11.5);
  t.r.xPerPoint = 0;
  EXPECT_EQ(WvXvalPnt(12.0, &t.r), 0);
  EXPECT_EQ(WvXvalSmp(12.0, &t.r), 0);
}

TEST(Points, XValuesToSamples) {
  TestRecord t;
  // Without an index array the sample number is the rounded point number, so 2.5 gives 3.
  EXPECT_EQ(WvXvalSmp(2.5, &t.r), 3);
  EXPECT_EQ(WvXvalSmp(-1, &t.r), 0);
  EXPECT_EQ(WvXvalSmp(kNan, &t.r), 0);
  EXPECT_EQ(WvXvalSmp(3e9, &t.r), 0x7FFFFFFF);
  t.curve(0, {1, 2, 3}, {0, 4, 8});
  struct Case {
    double x;
    int32_t sample;
  };
  // With an index array the value is not rounded to a point first: 3.99 still belongs to the
  // sample at point 0, where rounding to 4 would pick sample 1. Past the last sample, 9.0 gives 0
  // and not 2.
  const Case cases[] = {{5.9, 1}, {4.0, 1}, {8.0, 2}, {3.99, 0}, {9.0, 0}, {0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(WvXvalSmp(c.x, &t.r), c.sample) << c.x;
}

TEST(Levels, YValuesRoundTripAndRoundHalfAway) {
  TestRecord t;
  t.r.yOffset = 0.004;
  t.r.yPerLevel = 0.01;
  EXPECT_EQ(WvLvlYval(0, &t.r), 0.0);  // 0.004 is below half a step
  EXPECT_DOUBLE_EQ(WvLvlYval(1, &t.r), 0.014);
  // A special level returns yOffset as it is; the snap to zero that level 0 gets above does not
  // apply.
  EXPECT_DOUBLE_EQ(WvLvlYval(kOver, &t.r), 0.004);
  for (int32_t l : {1, -1, 7, -250, 100000, -2000000000, 2000000000})
    EXPECT_EQ(WvYvalLvl(WvLvlYval(l, &t.r), &t.r), l) << l;
  t.r.yOffset = 0;
  t.r.yPerLevel = 1;
  struct Case {
    double y;
    int32_t level;
  };
  // Halves go away from zero on both sides. Near the ends, 2147483645.6 still rounds to an
  // ordinary level, while a value one higher becomes overload.
  const Case cases[] = {{2.5, 3},
                        {-2.5, -3},
                        {2.4999, 2},
                        {-0.5, -1},
                        {3e9, kOver},
                        {-3e9, kUnder},
                        {kInf, kOver},
                        {-kInf, kUnder},
                        {kNan, kNm},
                        {2147483646.6, kOver},  // would round onto the overload code
                        {-2147483645.6, kUnder},
                        {2147483645.6, 2147483646},
                        {-2147483644.6, -2147483645}};
  for (const Case& c : cases) EXPECT_EQ(WvYvalLvl(c.y, &t.r), c.level) << c.y;
  t.r.yPerLevel = 0;
  EXPECT_EQ(WvYvalLvl(1.0, &t.r), kNm);
}

TEST(Pixels, RowsOfLevels) {
  TestRecord t;
  t.r.yPerLevel = 0.5;  // level 2 is Y = 1.0
  const GraphRect rect{0, 0, 400, 300};
  const WvTrace trace = makeTrace(0, 1, 0, 1);
  struct Case {
    int32_t level;
    int32_t row;
  };
  // Level 2 is Y 1.0, which is 300 * 1 / 8 = 37.5 pixels above the centre row 150. The fraction is
  // dropped toward zero, so the row is 150 - 37 = 113, and level -2 mirrors it at 187. Level 2000
  // would be 37500 pixels up and is clamped.
  const Case cases[] = {{2, 113},
                        {-2, 187},
                        {0, 150},
                        {80, 150 - 1500},
                        {2000, -32767},
                        {-2000, 32767},
                        {kOver, WV_ROW_ABOVE},
                        {kUnder, WV_ROW_NONE},
                        {kNm, 150}};  // not measured sits at yOffset
  for (const Case& c : cases) EXPECT_EQ(WvLvlYcoor(c.level, &trace, &t.r, &rect, 8), c.row) << c.level;
  // Row 113 converts back to about 0.987 and not to 1.0, because the half pixel dropped on the way
  // there is lost.
  EXPECT_DOUBLE_EQ(WvYcoorYval(113, &trace, &rect, 8), 4.0 - 8 * (113.0 / 300.0));
  EXPECT_DOUBLE_EQ(WvYcoorYval(150, &trace, &rect, 8), 0.0);
  // A rectangle whose centre lies far out still ends inside the pixel range.
  const GraphRect far{30000, 30000, 32000, 32000};
  EXPECT_EQ(WvLvlYcoor(-2000, &trace, &t.r, &far, 8), 32767);
}

TEST(Pixels, ColumnsOfXValues) {
  const GraphRect rect{10, 0, 410, 300};
  const WvTrace trace = makeTrace(-5, 1, 0, 1);  // 10 divisions: X -5 .. 5
  struct Case {
    double x;
    int32_t column;
  };
  // The 400 pixels cover 10 units, so -4.99 falls on column 10.4 and gives 10, while -4.9875 falls
  // on 10.5 and rounds up to 11. X 5 lands on the rectangle's right edge itself.
  const Case cases[] = {{-5, 10},      {0, 210},     {5, 410},       {-4.99, 10},
                        {-4.9875, 11}, {1e9, 32767}, {-1e9, -32767}, {kInf, 32767}};
  for (const Case& c : cases) EXPECT_EQ(WvXvalXcoor(c.x, &trace, &rect, 10), c.column) << c.x;
  EXPECT_DOUBLE_EQ(WvXcoorXval(210, &trace, &rect, 10), 0.0);
  EXPECT_DOUBLE_EQ(WvXcoorXval(10, &trace, &rect, 10), -5.0);
}

TEST(Pixels, ZeroOrNonsenseScalesGiveDefinedResults) {
  TestRecord t;
  const GraphRect rect{0, 0, 400, 300};
  const GraphRect empty{5, 7, 5, 7};
  for (const WvTrace& trace :
       {makeTrace(0, 0, 0, 0), makeTrace(kNan, kNan, kNan, kNan), makeTrace(0, kInf, 0, kInf)}) {
    // Zero divisions make the span zero even when the scale per division is usable.
    for (int16_t divs : {int16_t{0}, int16_t{10}}) {
      for (double x : {-1.0, 0.0, 1.0, kNan}) {
        const int32_t col = WvXvalXcoor(x, &trace, &rect, divs);
        EXPECT_TRUE(col >= -32767 && col <= 32767);
      }
      // Overload and underload are left out because their row codes lie outside the pixel range on
      // purpose.
      for (int32_t l : {-1, 0, 1, kNm}) {
        const int32_t row = WvLvlYcoor(l, &trace, &t.r, &rect, divs);
        EXPECT_TRUE(row >= -32767 && row <= 32767);
      }
    }
  }
  const WvTrace trace = makeTrace(3, 1, 4, 1);
  // A rectangle without width or height cannot be divided by, so the result is the trace's left
  // edge or its centre value.
  EXPECT_EQ(WvXcoorXval(9, &trace, &empty, 10), 3.0);
  EXPECT_EQ(WvYcoorYval(9, &trace, &empty, 8), 4.0);
  const WvTrace zero = makeTrace(3, 0, 4, 0);
  EXPECT_EQ(WvXvalXcoor(3, &zero, &empty, 10), 5);      // 0 / 0 at the left edge
  EXPECT_EQ(WvLvlYcoor(4, &zero, &t.r, &empty, 8), 7);  // 0 / 0 at the centre
}

TEST(Pixels, SamplesOfCurves) {
  TestRecord t;
  t.curve(0, {4, kOver, -4}).curve(1, {1, 2});
  const GraphRect rect{0, 0, 400, 300};
  const WvTrace trace = makeTrace(0, 1, 0, 1);
  EXPECT_EQ(WvSmpYcoor(0, 0, &trace, &t.r, &rect, 8), 150 - 150);
  // Asked by sample, an overload has no row, whereas WvLvlYcoor gives WV_ROW_ABOVE for the same
  // level.
  EXPECT_EQ(WvSmpYcoor(1, 0, &trace, &t.r, &rect, 8), WV_ROW_NONE);  // special
  EXPECT_EQ(WvSmpYcoor(-1, 0, &trace, &t.r, &rect, 8), WV_ROW_NONE);
  EXPECT_EQ(WvSmpYcoor(2, 1, &trace, &t.r, &rect, 8), WV_ROW_NONE);  // beyond curve 1's count
  EXPECT_EQ(WvSmpYcoor(0, 2, &trace, &t.r, &rect, 8), WV_ROW_NONE);  // no level array
  EXPECT_EQ(WvSmpYcoor(0, 3, &trace, &t.r, &rect, 8), WV_ROW_NONE);
  EXPECT_EQ(WvSmpXcoor(2, &trace, &t.r, &rect, 10), 80);
  TestRecord indexed;
  indexed.curve(0, {1, 2}, {0, 5});
  indexed.r.points = 6;
  // Sample 1 sits at point 5 by the index array, so its column is 400 * 5 / 10 = 200; its own
  // number would give 40.
  EXPECT_EQ(WvSmpXcoor(1, &trace, &indexed.r, &rect, 10), 200);
  EXPECT_EQ(WvSmpXcoor(2, &trace, &indexed.r, &rect, 10), 0);  // outside: point 0
}

TEST(Levels, LevelAtAnXValue) {
  TestRecord t;
  t.curve(0, {0, 10}, {0, 4}).curve(1, {5, 6, 7}).curve(2, {20, kOver, 40}, {0, 2, 4});
  t.r.points = 5;
  struct Case {
    double x;
    int16_t curve;
    int32_t level;
  };
  // On curve 0, point 1 interpolates to 2.5 and gives 3. X -0.1 is not measured, though WvXvalPnt
  // clamps values before the start to point 0. On curve 2 the overload is returned at its own
  // point 2, but points 1 and 3 beside it are not measured.
  const Case cases[] = {{1, 0, 3},   {3, 0, 8},      {4, 0, 10},
                        {0, 0, 0},   {-0.1, 0, kNm}, {5, 0, kNm},  // interpolated, rounded half up
                        {1, 1, 6},   {2.4, 1, 7},    {3, 1, kNm},  // beyond curve 1's own samples
                        {1, 2, kNm}, {2, 2, kOver},  {3, 2, kNm},  // next to a special level
                        {1, 3, kNm}, {1, -1, kNm}};
  for (const Case& c : cases)
    EXPECT_EQ(WvXvalLvl(c.x, c.curve, &t.r), c.level) << c.x << " curve " << c.curve;
}

// A segment gives the same levels whichever way it runs and on whichever
// side of zero it lies.
TEST(Levels, InterpolationRoundsTheLevelNotTheStep) {
  struct Case {
    std::vector<int32_t> levels;
    int32_t point;
    int32_t level;
  };
  // From 7 to 0, point 1 is 6.3 and gives 6; rounding the step of -0.7 by adding a half and
  // truncating would give 0 and leave the level at 7. From 0 to -5, point 1 is -0.5 and goes up to
  // 0.
  const Case cases[] = {
      {{1000, 0}, 1, 900},   {{0, 1000}, 1, 100},   {{1000, 0}, 9, 100},    // exact levels on the way
      {{0, -1000}, 1, -100}, {{-1000, 0}, 1, -900}, {{-1000, 0}, 9, -100},  // and below zero
      {{7, 0}, 1, 6},        {{0, 7}, 9, 6},        {{0, -7}, 1, -1},       // 6.3 and -0.7 to the nearest
      {{5, 0}, 1, 5},        {{0, 5}, 1, 1},        {{0, -5}, 1, 0},        // halves go up
      {{5, 0}, 3, 4},        {{0, -5}, 3, -1},      {{-5, 0}, 7, -1},       // 3.5, -1.5, -1.5
  };
  for (const Case& c : cases) {
    TestRecord t;
    t.curve(0, c.levels, {0, 10});
    t.r.points = 11;
    EXPECT_EQ(WvXvalLvl(c.point, 0, &t.r), c.level)
        << c.levels[0] << " to " << c.levels[1] << " at point " << c.point;
  }
}

}  // namespace
