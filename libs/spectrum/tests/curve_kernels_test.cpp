#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "zkspectrum.h"
#include "zktest/curves.h"

namespace {

using namespace zk::test;

double rmsOf(WvCurve* c, int32_t count, double resolution = 1.0, double offset = 0.0) {
  double rms = -1;
  EXPECT_EQ(FftCalcRMS(c, count, resolution, offset, &rms), -1);
  return rms;
}

TEST(FftCalcRMS, Table) {
  TestCurve constant({3, 3, 3, 3, 3});
  EXPECT_DOUBLE_EQ(rmsOf(&constant.c, 4), 3.0);
  TestCurve ramp({0, 2});
  EXPECT_DOUBLE_EQ(rmsOf(&ramp.c, 1), std::sqrt(4.0 / 3.0));
  // Values go through offset + resolution x level.
  EXPECT_DOUBLE_EQ(rmsOf(&ramp.c, 1, 0.5, 1.0), std::sqrt((1.0 + 2.0 + 4.0) / 3.0));
  // The index step 0 -> 4 is cut at 2 points with its end value 2.
  TestCurve indexed({0, 4}, {0, 4});
  EXPECT_DOUBLE_EQ(rmsOf(&indexed.c, 2), std::sqrt(4.0 / 3.0));
  // A count past the curve's end stops at its last sample instead of reading on.
  EXPECT_DOUBLE_EQ(rmsOf(&constant.c, 1000), 3.0);
  EXPECT_DOUBLE_EQ(rmsOf(&indexed.c, 1000), std::sqrt(16.0 / 3.0));
  // Nothing covered: a single sample, a count of 0, a table that goes back.
  TestCurve single({7});
  EXPECT_EQ(rmsOf(&single.c, 3), 0.0);
  EXPECT_EQ(rmsOf(&ramp.c, 0), 0.0);
  TestCurve backwards({1, 1}, {5, 2});
  EXPECT_EQ(rmsOf(&backwards.c, 4), 0.0);
  WvCurve empty{};
  EXPECT_EQ(rmsOf(&empty, 4), 0.0);
}

TEST(FftResample, Table) {
  struct Case {
    std::vector<int32_t> levels, points;
    int32_t count, n;
    double dt, newDt;
    std::vector<double> want;
  };
  const Case cases[] = {
      {{0, 2, 4}, {}, 3, 6, 1.0, 0.5, {0, 1, 2, 3, 4, 5}},  // last step extended
      {{10, 20}, {2, 4}, 2, 2, 1.0, 3.0, {10, 15}},         // held before the first sample
      {{0, 2, 4}, {}, 2, 4, 1.0, 1.0, {0, 2, 4, 6}},        // count limits the samples used
      {{5}, {}, 1, 3, 1.0, 1.0, {5, 5, 5}},                 // one sample is held
      {{1, 9}, {3, 3}, 2, 2, 1.0, 4.0, {1, 1}},             // shared time: no slope
      {{0, 2, 4}, {}, 100, 3, 1.0, 1.0, {0, 2, 4}},         // count beyond the curve
  };
  for (const Case& c : cases) {
    TestCurve curve(c.levels, c.points);
    DblArray out(std::vector<double>(c.want.size() + 1, -99.0));
    FftResample(&curve.c, 1.0, 0.0, c.count, c.n, c.dt, c.newDt, &out.h);
    auto got = out.read(c.want.size() + 1);
    EXPECT_EQ(got.back(), -99.0);
    got.pop_back();
    EXPECT_EQ(got, c.want) << c.levels.size() << " samples, n " << c.n;
  }
  // Resolution and offset, and a 1000-sample sine put onto 1024 points.
  TestCurve scaled({0, 10});
  DblArray out({}, 3);
  FftResample(&scaled.c, 0.5, 1.0, 2, 3, 1.0, 0.5, &out.h);
  EXPECT_EQ(out.read(3), (std::vector<double>{1.0, 3.5, 6.0}));
  std::vector<int32_t> sine(1000);
  for (int i = 0; i < 1000; ++i)
    sine[i] = static_cast<int32_t>(std::lround(1000 * std::sin(2 * std::numbers::pi * i / 100)));
  TestCurve wave(sine);
  DblArray grid({}, 1024);
  FftResample(&wave.c, 1.0, 0.0, 1000, 1024, 1.0, 999.0 / 1024, &grid.h);
  const auto g = grid.read(1024);
  for (int j = 0; j < 1024; j += 37)
    EXPECT_NEAR(g[j], 1000 * std::sin(2 * std::numbers::pi * j * 999.0 / 1024 / 100), 5.0) << j;
  // No sample, a short output array or a failed lock writes nothing past it.
  WvCurve empty{};
  DblArray untouched({4, 4});
  FftResample(&empty, 1, 0, 5, 2, 1, 1, &untouched.h);
  EXPECT_EQ(untouched.read(2), (std::vector<double>{4, 4}));
  FftResample(&scaled.c, 1, 0, 2, 1 << 20, 1, 1, &untouched.h);  // capped at the array: ASan watches
}

// Levels of a square wave that switches between 0 and 100 after each run.
std::vector<int32_t> square(const std::vector<int>& halfPeriods) {
  std::vector<int32_t> v;
  int32_t level = 0;
  for (int run : halfPeriods) {
    v.insert(v.end(), static_cast<size_t>(run), level);
    level = 100 - level;
  }
  return v;
}

double fundamental(const std::vector<int32_t>& levels, double dt = 1.0, int32_t count = -1,
                   const std::vector<int32_t>& points = {}) {
  TestCurve c(levels, points);
  int32_t lo = levels.empty() ? 0 : levels[0], hi = lo;
  for (int32_t v : levels) lo = std::min(lo, v), hi = std::max(hi, v);
  double f0 = -1;
  FftCalcFundFreq(&c.c, count < 0 ? static_cast<int32_t>(levels.size()) : count, dt, lo, hi, 0.5, &f0);
  return f0;
}

TEST(FftCalcFundFreq, Table) {
  std::vector<int32_t> sine(101);
  for (int i = 0; i <= 100; ++i)
    sine[i] = static_cast<int32_t>(std::lround(1000 * std::sin(2 * std::numbers::pi * i / 10)));
  EXPECT_NEAR(fundamental(sine, 0.001), 100.0, 0.5);
  EXPECT_EQ(fundamental(std::vector<int32_t>(50, 7)), 0.0);
  EXPECT_DOUBLE_EQ(fundamental(square({5, 5, 5, 5, 5, 5, 5, 5}), 0.5), 0.2);
  // Periods 10, 10, 25, 10: the long one is dropped, the average stays 10.
  EXPECT_DOUBLE_EQ(fundamental(square({3, 5, 5, 5, 5, 20, 5, 5, 5, 5, 5}), 1.0), 0.1);
  // Periods 10, 5, 10: the third is not below 1.3 x 7.5 and is dropped.
  EXPECT_DOUBLE_EQ(fundamental(square({3, 5, 5, 3, 2, 5, 5, 5})), 1.0 / 7.5);
  EXPECT_EQ(fundamental({0, 100}), 0.0);
  EXPECT_DOUBLE_EQ(fundamental({0, 100, 0, 100, 0, 100, 0, 100, 0}), 0.5);  // the cap
  // Points from an index table stretch the periods: every sample 2 points apart.
  EXPECT_DOUBLE_EQ(fundamental(square({5, 5, 5, 5, 5, 5}), 1.0, 60,
                               {0,  2,  4,  6,  8,  10, 12, 14, 16, 18,     20, 22, 24, 26, 28,
                                30, 32, 34, 36, 38, 40, 42, 44, 46, 46 + 2, 50, 52, 54, 56, 58}),
                   0.05);
  // Nonsense that must give 0 rather than a hang, an overflow or infinity.
  EXPECT_EQ(fundamental(square({5, 5, 5, 5, 5, 5}), 0.0), 0.0);
  EXPECT_EQ(fundamental(square({5, 5, 5, 5, 5, 5}), 1.0, 1), 0.0);
  EXPECT_GT(fundamental(square({5, 5, 5, 5, 5, 5}), 1.0, 1 << 30), 0.0);  // count beyond the curve
  TestCurve extremes({INT32_MIN + 3, INT32_MAX - 1, INT32_MIN + 3, INT32_MAX - 1, INT32_MIN + 3});
  double f0 = -1;
  FftCalcFundFreq(&extremes.c, 5, 1.0, INT32_MIN + 3, INT32_MAX - 1, 0.5, &f0);
  EXPECT_DOUBLE_EQ(f0, 0.5);
}

}  // namespace
