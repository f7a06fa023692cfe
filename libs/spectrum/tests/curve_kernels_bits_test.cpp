// The fundamental's search, which passes over quiet stretches in blocks,
// against the plain sample-by-sample walk it was first written as, bit for
// bit: the fundamental sets the periods, the resampling and so every line of
// the spectrum, which must not move by a last bit when the search is made
// faster, or stored pictures and readouts would change.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "zkspectrum.h"
#include "zktest/curves.h"

namespace {

using namespace zk::test;

// ---- The walk as first written ------------------------------------------

double plainFundamental(WvCurve* curve, int32_t count, double dt, int32_t lowest, int32_t highest,
                        double hysteresis) {
  WvCurveView c(curve);
  // Written as !(dt > 0.0) so that a NaN step gives 0 too, like a zero or negative one.
  if (!c.ok() || count <= 1 || !(dt > 0.0)) return 0.0;
  // The difference is taken in 64 bits, as INT32_MIN to INT32_MAX overflows 32. Levels 0 to 100
  // with hysteresis 0.5 give a band of 25, so low is 25 and high 75; hysteresis 0 makes both 50,
  // and a negative one puts low above high.
  const double band = static_cast<double>(int64_t{highest} - lowest) * (1.0 - hysteresis) * 0.5;
  const double low = lowest + band;
  const double high = highest - band;
  int32_t next = 0;
  int64_t covered = 0, point = 0, width = 0;
  double level = 0.0, previous = 0.0;
  bool highState = false;
  auto read = [&] {
    if (covered >= count || next >= c.samples()) return false;
    const int64_t p = c.point(next);
    previous = level;
    width = p - point;
    // The first sample counts as one point, each later one as its distance from the sample before.
    // The limit is tested before reading, so a step that passes count is still used whole.
    covered += next == 0 ? 1 : width;
    point = p;
    level = c.level(next);
    ++next;
    return true;
  };
  // Samples inside the band leave the state open; the first one outside sets it. As this reads at
  // least one sample, nextFlip has a real previous level to interpolate from.
  auto start = [&] {
    while (read()) {
      if (level > high) {
        highState = true;
        return true;
      }
      if (level < low) return true;
    }
    return false;
  };
  auto nextFlip = [&](double& at) {
    while (read()) {
      const bool flips = highState ? level < low : level > high;
      if (!flips) continue;
      const double threshold = highState ? low : high;
      // A straight line between two samples: rising from 0 to 100 at point 5 with width 1, the
      // threshold 75 is crossed at 5 - 25 * 1 / 100 = 4.75.
      at = static_cast<double>(point) - (level - threshold) * static_cast<double>(width) / (level - previous);
      highState = !highState;
      return true;
    }
    return false;
  };
  int32_t periods = 0;
  double sum = 0.0, t0 = 0.0, t1 = 0.0, half = 0.0;
  if (start() && nextFlip(t0)) {
    // A period takes two flips, so that t0 and t1 are crossings in the same direction; half is
    // only stepped over.
    while (nextFlip(half) && nextFlip(t1)) {
      const double period = t1 - t0;
      if (!(period > 0.0)) break;
      // With a mean of 8 so far the limit is 10.4, so a period of 11 is left out. There is no
      // lower limit.
      if (periods == 0 || period < 1.3 * sum / periods) {
        ++periods;
        sum += period;
      }
      // Moves on after a dropped period too, or the next one would include it.
      t0 = t1;
    }
  }
  if (periods == 0) return 0.0;
  const double average = sum / periods;
  const double span = static_cast<double>(count - 1);
  // An average of 10 over 41 points is 40 / 10 = 4 cycles, and with dt 0.5 the result is 4 / 20 =
  // 0.2. The cap allows one cycle per two points.
  const double cycles = std::min(span / average, span / 2.0);
  return cycles / (span * dt);
}

// ---- Curves ---------------------------------------------------------------

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

struct Shape {
  const char* name;
  std::vector<int32_t> levels;
  std::vector<int32_t> points;  // empty: no index array
};

// A distorted sine with noise as large as the given fraction of its
// amplitude: from a clean record to one whose noise crosses the band often.
std::vector<int32_t> noisySine(int32_t count, double samplesPerPeriod, double noise, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<int32_t> v(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const double x = 2 * std::numbers::pi * i / samplesPerPeriod;
    v[size_t(i)] =
        static_cast<int32_t>(std::lround(10000 * (std::sin(x) + 0.2 * std::sin(3 * x) + noise * u(rng))));
  }
  return v;
}

// Steps are 1 to 4 points, or 0 to 3 with repeats, where neighbours can share a point and the walk
// sees width 0.
std::vector<int32_t> ascendingPoints(int32_t count, uint32_t seed, bool repeats) {
  std::mt19937 rng(seed);
  std::vector<int32_t> p(static_cast<size_t>(count));
  int32_t at = static_cast<int32_t>(rng() % 3);
  for (int32_t i = 0; i < count; ++i) {
    p[size_t(i)] = at;
    at += static_cast<int32_t>(rng() % 4) + (repeats ? 0 : 1);
  }
  return p;
}

std::vector<Shape> shapes() {
  std::vector<Shape> s;
  s.push_back({"54000 clean points", noisySine(54000, 540, 0, 1), {}});
  s.push_back({"noise across the band", noisySine(20000, 333.3, 0.4, 2), {}});
  s.push_back({"noise inside the band", noisySine(9001, 97.5, 0.05, 3), {}});
  s.push_back({"short burst", noisySine(37, 9, 0.1, 4), {}});
  s.push_back({"two samples", {5, -5}, {}});
  s.push_back({"one sample", {42}, {}});
  s.push_back({"flat", std::vector<int32_t>(300, 17), {}});
  s.push_back({"extreme levels",
               {INT32_MIN, INT32_MAX, INT32_MIN + 3, INT32_MAX - 1, 0, INT32_MIN, 7, INT32_MAX},
               {}});
  s.push_back({"indexed", noisySine(5000, 120, 0.02, 5), ascendingPoints(5000, 6, false)});
  s.push_back({"indexed with shared points", noisySine(3000, 80, 0.02, 7), ascendingPoints(3000, 8, true)});
  return s;
}

int32_t lowestOf(const Shape& s) { return *std::min_element(s.levels.begin(), s.levels.end()); }
int32_t highestOf(const Shape& s) { return *std::max_element(s.levels.begin(), s.levels.end()); }

TEST(CurveKernelBits, FundamentalMatchesThePlainWalk) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(s.name);
    TestCurve c(s.levels, s.points);
    const int32_t n = static_cast<int32_t>(s.levels.size());
    const int32_t lo = lowestOf(s);
    const int32_t hi = highestOf(s);
    struct Run {
      int32_t count, lowest, highest;
      double hysteresis;
    };
    // Besides the plain case, the runs cut the count short or pass the end of an unindexed curve,
    // and move the thresholds: onto each other (0.0), onto the extremes (1.0), beyond them (2.5),
    // past each other (-3.0 and hi with lo swapped) or to NaN, where no comparison holds.
    const Run runs[] = {{n, lo, hi, 0.5},        {n / 2 + 1, lo, hi, 0.5},
                        {n + 1000, lo, hi, 0.5}, {n, lo, hi, 0.0},
                        {n, lo, hi, 1.0},        {n, lo, hi, 2.5},
                        {n, lo, hi, -3.0},       {n, lo, hi, nan},
                        {n, hi, lo, 0.5},        {n, INT32_MIN, INT32_MAX, 0.5},
                        {n, lo / 2, hi / 3, 0.7}};
    for (const Run& r : runs) {
      SCOPED_TRACE(testing::Message() << "count " << r.count << ", band " << r.lowest << ".." << r.highest
                                      << ", hysteresis " << r.hysteresis);
      // The walk never returns a negative value, so a call that leaves got unwritten fails.
      double got = -1;
      FftCalcFundFreq(&c.c, r.count, 1e-6, r.lowest, r.highest, r.hysteresis, &got);
      // Compared as bits, since == on doubles would take -0.0 for 0.0.
      EXPECT_EQ(bits(got), bits(plainFundamental(&c.c, r.count, 1e-6, r.lowest, r.highest, r.hysteresis)));
    }
  }
}

}  // namespace
