#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "zkspectrum.h"
#include "zktest/curves.h"

namespace {

using namespace zk::test;

constexpr double kPi = std::numbers::pi;
constexpr double kSqrt2 = std::numbers::sqrt2;

std::vector<double> samples(int n, auto f) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int t = 0; t < n; ++t) v[t] = f(t);
  return v;
}

// The transform of x as FftCalc scales it, bin by bin in long double.
class PlainDft {
 public:
  explicit PlainDft(const std::vector<double>& x) : x_(x), unit_(x.size()) {
    const int n = static_cast<int>(x.size());
    for (int j = 0; j < n; ++j) {
      const long double angle = -2.0L * std::numbers::pi_v<long double> * j / n;
      unit_[j] = {std::cos(angle), std::sin(angle)};
    }
  }
  std::complex<double> bin(int k) const {
    const int n = static_cast<int>(x_.size());
    std::complex<long double> sum = 0;
    for (int t = 0; t < n; ++t)
      sum += static_cast<long double>(x_[t]) * unit_[(static_cast<size_t>(k) * t) % n];
    return {static_cast<double>(sum.real() * scale(k)), static_cast<double>(sum.imag() * scale(k))};
  }
  // The factor bin k is scaled by.
  long double scale(int k) const {
    const int n = static_cast<int>(x_.size());
    return k == 0 ? 1.0L / n : k <= n / 2 ? 2.0L / (std::sqrt(2.0L) * n) : 1.0L;
  }

 private:
  std::vector<double> x_;
  std::vector<std::complex<long double>> unit_;
};

TEST(FftCalc, MatchesAPlainDftWithItsScaling) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> value(-100.0, 100.0);
  for (int n : {1, 2, 4, 8, 16, 32, 64, 128, 1024, 2048, 4096}) {
    const auto x = samples(n, [&](int) { return value(rng); });
    DblArray re(x), im({}, n);
    ASSERT_EQ(FftCalc(&re.h, &im.h, n), -1) << n;
    const auto gotRe = re.read(n), gotIm = im.read(n);
    double worst = 0.0;
    double largest = 0.0;
    const PlainDft dft(x);
    for (int k = 0; k < n; ++k) {
      const std::complex<double> want = dft.bin(k);
      worst = std::max(worst, std::abs(std::complex<double>(gotRe[k], gotIm[k]) - want));
      largest = std::max(largest, std::abs(want));
    }
    EXPECT_LT(worst / largest, 1e-9) << n;
  }
}

// Every length keeps its factor tables between calls: the result must not
// depend on what ran before, at the spectrum's own length and above it. The
// bins checked include both ends of each half and the middle.
TEST(FftCalc, SameTransformWhateverRanBefore) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> value(-100.0, 100.0);
  for (int n : {16384, 32768}) {
    const auto x = samples(n, [&](int) { return value(rng); });
    const PlainDft dft(x);
    std::vector<int> bins = {0, 1, 2, n / 4, n / 2 - 1, n / 2, n / 2 + 1, 3 * n / 4, n - 2, n - 1};
    for (int i = 0; i < 20; ++i) bins.push_back(static_cast<int>(rng() % static_cast<unsigned>(n)));
    std::vector<double> firstRe, firstIm;
    for (int round = 0; round < 2; ++round) {
      DblArray re(x), im({}, n);
      ASSERT_EQ(FftCalc(&re.h, &im.h, n), -1) << n;
      const auto gotRe = re.read(n), gotIm = im.read(n);
      // Compared unscaled, so that the small lower bins count as much as
      // the upper ones.
      double worst = 0.0;
      double largest = 0.0;
      for (int k : bins) {
        const double unscale = static_cast<double>(1.0L / dft.scale(k));
        const std::complex<double> want = dft.bin(k);
        worst = std::max(worst, std::abs(std::complex<double>(gotRe[k], gotIm[k]) - want) * unscale);
        largest = std::max(largest, std::abs(want) * unscale);
      }
      EXPECT_LT(worst / largest, 1e-9) << n;
      if (round == 0) {
        firstRe = gotRe;
        firstIm = gotIm;
        DblArray otherRe(samples(64, [&](int) { return value(rng); })), otherIm({}, 64);
        ASSERT_EQ(FftCalc(&otherRe.h, &otherIm.h, 64), -1);
      } else {
        EXPECT_EQ(gotRe, firstRe) << n;
        EXPECT_EQ(gotIm, firstIm) << n;
      }
    }
  }
}

TEST(FftCalc, SignalsOfKnownShape) {
  {
    DblArray re(std::vector<double>(8, 1.0)), im({}, 8);
    ASSERT_EQ(FftCalc(&re.h, &im.h, 8), -1);
    const auto r = re.read(8), i = im.read(8);
    EXPECT_DOUBLE_EQ(r[0], 1.0);
    for (int k = 1; k < 8; ++k) {
      EXPECT_NEAR(r[k], 0.0, 1e-12) << k;
      EXPECT_NEAR(i[k], 0.0, 1e-12) << k;
    }
  }
  {
    DblArray re(samples(1024, [](int t) { return 3 * std::sin(2 * kPi * 5 * t / 1024); })), im({}, 1024),
        mag({}, 513);
    ASSERT_EQ(FftCalc(&re.h, &im.h, 1024), -1);
    FftCalcMag(&re.h, &im.h, &mag.h, 513);
    const auto m = mag.read(513);
    EXPECT_NEAR(m[5], 3 / kSqrt2, 1e-9);
    for (int k = 0; k < 512; ++k)
      if (k != 5) {
        EXPECT_NEAR(m[k], 0.0, 1e-9) << k;
      }
  }
  // A cosine shows in the real part, a sine in the negative imaginary part.
  for (bool cosine : {true, false}) {
    DblArray re(samples(64,
                        [&](int t) {
                          const double a = 2 * kPi * 7 * t / 64;
                          return 2 * (cosine ? std::cos(a) : std::sin(a));
                        })),
        im({}, 64);
    ASSERT_EQ(FftCalc(&re.h, &im.h, 64), -1);
    EXPECT_NEAR(re.read(8)[7], cosine ? kSqrt2 : 0.0, 1e-12);
    EXPECT_NEAR(im.read(8)[7], cosine ? 0.0 : -kSqrt2, 1e-12);
  }
}

TEST(FftCalc, RefusesWhatItCannotTransformWithoutTouchingIt) {
  // Lengths that are not powers of two would spin forever in the
  // bit-reversal walk; arrays too short for n would be overrun.
  for (int32_t n : {0, -8, 3, 6, 1000, INT32_MIN}) {
    DblArray re({5, 6, 7, 8, 9, 10, 11, 12}, 1024), im({1, 1, 1}, 1024);
    EXPECT_EQ(FftCalc(&re.h, &im.h, n), 0) << n;
    EXPECT_EQ(re.read(3), (std::vector<double>{5, 6, 7})) << n;
    EXPECT_EQ(im.read(3), (std::vector<double>{1, 1, 1})) << n;
  }
  DblArray shortRe({1, 2, 3, 4}), im({}, 64);
  EXPECT_EQ(FftCalc(&shortRe.h, &im.h, 16), 0);
  ElemsHandle none = 0;
  EXPECT_EQ(FftCalc(&none, &im.h, 4), 0);
  EXPECT_EQ(FftCalc(&shortRe.h, &shortRe.h, 4), 0);
  MemFailInject(0, 2);  // the imaginary array's lock fails
  EXPECT_EQ(FftCalc(&shortRe.h, &im.h, 4), 0);
  MemFailInject(0, 0);
  EXPECT_EQ(shortRe.read(4), (std::vector<double>{1, 2, 3, 4}));
}

TEST(FftCalcMag, KeepsTheSignOfTheMeanAndRefusesShortArrays) {
  DblArray re({-2.5, 3, 0}), im({9, 4, 0}), mag({7, 7, 7});
  FftCalcMag(&re.h, &im.h, &mag.h, 2);
  EXPECT_EQ(mag.read(3), (std::vector<double>{-2.5, 5, 7}));
  DblArray small({1, 1, 1, 1});
  FftCalcMag(&re.h, &im.h, &small.h, 100);  // more than any of them holds
  EXPECT_EQ(small.read(4), (std::vector<double>{1, 1, 1, 1}));
}

TEST(FftCalcKfactor, Table) {
  struct Case {
    std::vector<double> mags;
    int32_t length, step;
    double k;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 10, 4, 2.5},  // harmonics 1 and 2
      {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 10, 4, 1.0},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10, 4, 0.0},
      {{0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 8, 4, 1.0},   // bin 8 is not below the length
      {{0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 10, 0, 0.0},  // no whole period: a walk by step 0 never ends
      {{0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 10, -4, 0.0},
      {{0, 3, 4}, 1 << 30, 1, (9 + 4 * 16) / 25.0},  // length beyond the array
  };
  for (const Case& c : cases) {
    DblArray mag(c.mags);
    double k = -1;
    FftCalcKfactor(&mag.h, c.length, &k, c.step);
    EXPECT_DOUBLE_EQ(k, c.k) << c.length << "/" << c.step;
  }
}

TEST(FftCalcMaxRMS, Table) {
  DblArray mag({-5, 3, 1, -7, 2, 0, 6, 0});
  struct Case {
    int32_t first, last, step;
    double m;
  };
  const Case cases[] = {{0, 1, 1, 5},         {1, 3, 1, 7},         {1, 2, 3, 7}, {2, 1, 1, 0},
                        {0, INT32_MAX, 2, 6}, {INT32_MIN, 0, 1, 5}, {3, 9, 0, 5}, {-3, -1, -1, 7}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FftCalcMaxRMS(&mag.h, c.first, c.last, c.step), c.m)
        << c.first << " " << c.last << " " << c.step;
  ElemsHandle none = 0;
  EXPECT_EQ(FftCalcMaxRMS(&none, 0, 5, 1), 0.0);
}

}  // namespace
