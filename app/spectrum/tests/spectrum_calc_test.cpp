// The calculation over synthetic waveforms whose figures are known in closed
// form, and the statuses of the records it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/failure/failure_report.h"
#include "services/core/hooks/scoped_hooks.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/calc/spectrum_calc.h"
#include "spectrum/calc/spectrum_reads.h"
#include "zktest/curves.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::spectrum {
namespace {

using test::TestRecord;

// Amplitudes of the harmonics 1, 2, 3, ... of a sine.
using Harmonics = std::vector<double>;

constexpr double kResolution = 1e-4;  // volts per level

std::vector<int32_t> sineLevels(int32_t points, double samplesPerPeriod, const Harmonics& harmonics) {
  std::vector<int32_t> levels(static_cast<size_t>(points));
  for (int32_t i = 0; i < points; ++i) {
    double v = 0;
    for (size_t k = 0; k < harmonics.size(); ++k)
      v += harmonics[k] * std::sin(2 * std::numbers::pi * (k + 1) * i / samplesPerPeriod + 0.3);
    levels[static_cast<size_t>(i)] = static_cast<int32_t>(std::lround(v / kResolution));
  }
  return levels;
}

// A record, its spectrum's records and their arrays.
struct Spectrum {
  TestRecord source;
  SpData data{};
  SpSettings settings{};

  Spectrum(int32_t points, double dt, double samplesPerPeriod, const Harmonics& harmonics, int curves = 1) {
    const auto levels = sineLevels(points, samplesPerPeriod, harmonics);
    for (int c = 0; c < curves; ++c) source.curve(c, levels);
    prepare(dt);
  }
  Spectrum() { prepare(1e-3); }
  void prepare(double dt) {
    test::useProgramFolder();
    source.r.xPerPoint = dt;
    source.r.yPerLevel = kResolution;
    int32_t lo = INT32_MAX;
    int32_t hi = INT32_MIN;
    for (WvCurve& c : source.r.curves) {
      c.allValid = -1;
      for (int32_t level : test::readArray(c.levelArray, c.count)) {
        lo = std::min(lo, level);
        hi = std::max(hi, level);
      }
    }
    source.r.minValidLevel = lo;
    source.r.maxValidLevel = hi;
    data.record = source.r;
    data.periods = 1;
  }
  ~Spectrum() { FftFreeArrays(data); }
  int16_t run() {
    data.record = source.r;
    if (!FftAllocArrays(data)) return SP_STATUS_MEMORY;
    data.status = SpCalc1(settings, data);
    return data.status;
  }
};

struct Expected {
  const char* name;
  int32_t points;
  double dt;
  double samplesPerPeriod;
  Harmonics harmonics;
  int32_t periods;
  int32_t lines;
};

double rmsOf(const Harmonics& h) {
  double s = 0;
  for (double a : h) s += a * a / 2;
  return std::sqrt(s);
}

double kFactorOf(const Harmonics& h) {
  double num = 0;
  double den = 0;
  for (size_t k = 0; k < h.size(); ++k) {
    num += (k + 1) * (k + 1) * h[k] * h[k];
    den += h[k] * h[k];
  }
  return num / den;
}

TEST(SpectrumCalc, FiguresOfSyntheticWaveformsMatchClosedForms) {
  const std::vector<Expected> cases = {
      {"pure sine, 10 periods", 1001, 1e-5, 100, {1.0}, 10, 500},
      {"sine with 3rd and 5th", 2001, 1e-5, 100, {1.0, 0, 0.2, 0, 0.1}, 20, 1000},
      {"2.5 periods analyse 2", 251, 1e-4, 100, {2.0, 0.5}, 2, 100},
      {"3000 steps: 4096 points", 3001, 1e-6, 100, {1.0, 0.3}, 30, 1500},
      {"30000 steps: 16384 points", 30001, 1e-6, 100, {1.0, 0, 0.1}, 300, 8192},
      {"5000 periods: 4096 searched", 250001, 1e-5, 50, {1.5}, 4096, 8192},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    Spectrum sp(c.points, c.dt, c.samplesPerPeriod, c.harmonics);
    ASSERT_EQ(sp.run(), SP_STATUS_VALID);
    const double f0 = 1 / (c.samplesPerPeriod * c.dt);
    EXPECT_NEAR(sp.data.fundamental, f0, f0 * 2e-3);
    EXPECT_EQ(sp.data.periods, c.periods);
    EXPECT_EQ(sp.data.lines, c.lines);
    EXPECT_NEAR(sp.data.binSpacing, sp.data.fundamental / c.periods, 1e-9);
    EXPECT_NEAR(sp.data.rms, rmsOf(c.harmonics), rmsOf(c.harmonics) * 3e-3);
    EXPECT_NEAR(FftHarmonicMagnitude(sp.data, 1), c.harmonics[0] / std::sqrt(2), 5e-3 * c.harmonics[0]);
    double h = 0;
    for (size_t k = 1; k < c.harmonics.size(); ++k) h += c.harmonics[k] * c.harmonics[k];
    const double f2 = c.harmonics[0] * c.harmonics[0];
    EXPECT_NEAR(sp.data.thdF, 100 * std::sqrt(h / f2), 0.5);
    EXPECT_NEAR(sp.data.thdR, 100 * std::sqrt(h / (f2 + h)), 0.5);
    EXPECT_NEAR(sp.data.kFactor, kFactorOf(c.harmonics), 0.02 * kFactorOf(c.harmonics));
  }
}

TEST(SpectrumCalc, PureSineHasNoDistortionAndKFactorOne) {
  Spectrum sp(4001, 1e-5, 200, {1.0});
  ASSERT_EQ(sp.run(), SP_STATUS_VALID);
  EXPECT_LT(sp.data.thdF, 0.1);
  EXPECT_LT(sp.data.thdR, 0.1);
  EXPECT_NEAR(sp.data.kFactor, 1.0, 1e-3);
  // The lines between the harmonics hold (almost) nothing.
  EXPECT_LT(SpRmsN(sp.data, sp.data.periods / 2), 1e-3);
}

TEST(SpectrumCalc, CurveChoiceAveragesTwoCurvesAndTakesTheMiddleOfThree) {
  Spectrum two(1001, 1e-5, 100, {1.0}, 2);
  ASSERT_EQ(two.run(), SP_STATUS_VALID);
  EXPECT_NEAR(two.data.rms, std::sqrt(0.5), 3e-3);

  Spectrum three(1001, 1e-5, 100, {1.0}, 1);
  three.source.curve(1, sineLevels(1001, 100, {2.0}));
  three.source.curve(2, sineLevels(1001, 100, {1.0}));
  three.prepare(1e-5);
  ASSERT_EQ(three.run(), SP_STATUS_VALID);
  EXPECT_NEAR(three.data.rms, 2 * std::sqrt(0.5), 6e-3);
}

TEST(SpectrumCalc, RefusedRecordsGiveTheirStatus) {
  {
    SCOPED_TRACE("no points");
    Spectrum sp;
    EXPECT_EQ(sp.run(), SP_STATUS_NO_POINTS);
  }
  {
    SCOPED_TRACE("one overload level");
    Spectrum sp(1001, 1e-5, 100, {1.0});
    auto levels = sineLevels(1001, 100, {1.0});
    levels[500] = test::kOver;
    sp.source.curve(0, levels);
    sp.source.r.curves[0].allValid = 0;
    EXPECT_EQ(sp.run(), SP_STATUS_NOT_CONTINUOUS);
  }
  {
    SCOPED_TRACE("two curves meeting a special level");
    Spectrum sp(1001, 1e-5, 100, {1.0}, 2);
    auto levels = sineLevels(1001, 100, {1.0});
    levels[10] = test::kUnder;
    sp.source.curve(1, levels);
    EXPECT_EQ(sp.run(), SP_STATUS_NOT_CONTINUOUS);
  }
  {
    SCOPED_TRACE("user fundamental below one period");
    Spectrum sp(1001, 1e-5, 100, {1.0});
    sp.settings.userFundamental = 50;  // the record spans 10 ms
    EXPECT_EQ(sp.run(), SP_STATUS_TOO_FEW_PERIODS);
  }
  {
    SCOPED_TRACE("a flat line has no fundamental");
    Spectrum sp(1001, 1e-5, 100, {0.0});
    EXPECT_EQ(sp.run(), SP_STATUS_TOO_FEW_PERIODS);
  }
}

// The arrays of a spectrum that cannot be calculated read 0: not what the
// memory held (which differed between builds), nor the lines of the
// spectrum the window showed before, whose arrays are kept when the size
// is the same.
TEST(SpectrumCalc, ASpectrumThatCannotBeCalculatedHoldsNoLines) {
  Spectrum sp(1001, 1e-5, 100, {1.0});
  ASSERT_EQ(sp.run(), SP_STATUS_VALID);
  ASSERT_GT(SpRmsN(sp.data, sp.data.periods), 0.5);
  sp.source.curve(0, sineLevels(1001, 100, {0.0}));
  sp.prepare(1e-5);
  ASSERT_EQ(sp.run(), SP_STATUS_TOO_FEW_PERIODS);
  for (ElemsHandle array : {sp.data.re, sp.data.im, sp.data.mag}) {
    for (int32_t line = 0; line < FftArraySize(sp.data); ++line)
      ASSERT_EQ(libzkbase::GenElemsDblGet(&array, line), 0.0) << line;
  }
}

TEST(SpectrumCalc, UserFundamentalIsKeptAndAnUnusableSampleTimeGivesStatus18) {
  Spectrum given(1001, 1e-5, 100, {1.0});
  given.settings.userFundamental = 500;
  ASSERT_EQ(given.run(), SP_STATUS_VALID);
  EXPECT_EQ(given.data.fundamental, 500);
  EXPECT_EQ(given.data.periods, 5);
  // At half the real fundamental its line holds nothing and the real one is
  // the "second harmonic".
  EXPECT_LT(FftHarmonicMagnitude(given.data, 1), 1e-2);
  EXPECT_GT(given.data.thdF, 1000);

  for (double dt : {0.0, -1e-5, std::numeric_limits<double>::denorm_min(),
                    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(dt);
    Spectrum sp(1001, 1e-5, 100, {1.0});
    sp.settings.userFundamental = 1000;
    sp.source.r.xPerPoint = dt;
    EXPECT_EQ(sp.run(), SP_STATUS_NO_FUNDAMENTAL);
  }
}

// A fundamental above half the sample rate has no line among those the
// record gives: a curve file's spectrum of a two-point record, or a user
// fundamental a damaged file gave, is refused with its status (which the
// window shows), not read past its last line with a failure box. At half
// the sample rate the fundamental is the last line, and is read.
TEST(SpectrumCalc, AFundamentalAboveHalfTheSampleRateGivesStatus18WithoutAFailure) {
  ScopedHooks<FailureHooks> failures{failureHooks()};
  std::vector<std::string> boxes;
  failureHooks().systemBox = [&](const QString&, const QString& text) {
    boxes.push_back(text.toStdString());
  };
  struct Case {
    const char* name;
    int32_t points;
    double dt;
    double userFundamental;
    int16_t status;
  };
  for (const Case& c : {Case{"two points at 16 Hz, 50 Hz given", 2, 0.0625, 50, SP_STATUS_NO_FUNDAMENTAL},
                        Case{"100 kHz, 80 kHz given", 1001, 1e-5, 80e3, SP_STATUS_NO_FUNDAMENTAL},
                        Case{"100 kHz, 50 kHz given", 1001, 1e-5, 50e3, SP_STATUS_VALID}}) {
    SCOPED_TRACE(c.name);
    Spectrum sp(c.points, c.dt, 2.5, {1.0});
    sp.settings.userFundamental = c.userFundamental;
    EXPECT_EQ(sp.run(), c.status);
    if (c.status == SP_STATUS_VALID) {
      EXPECT_EQ(sp.data.periods, sp.data.lines);
    }
  }
  EXPECT_EQ(boxes, std::vector<std::string>{});
}

TEST(SpectrumCalc, DistortionWithoutFundamentalLineIsTheLargestFigure) {
  test::useProgramFolder();
  test::DblArray silent({}, 64);
  SpData data{};
  data.mag = silent.h;
  data.periods = 10;
  data.lines = 32;
  FftCalcThd(data);
  EXPECT_EQ(data.thdF, 9999999);
  EXPECT_EQ(data.thdR, 9999999);
}

// Every harmonic up to the last line counts, the one that lies exactly on it
// too: the data block's THDr shows it. One line fewer leaves it out.
TEST(SpectrumCalc, AHarmonicOnTheLastLineCountsInTheDistortion) {
  const test::ShippedTexts texts;
  struct Case {
    int32_t lines;
    double thdF;
    double thdR;
    const char* shown;
  };
  // Ten periods: the fundamental (3) on line 10, the third harmonic (4) on 30.
  for (const Case& c : {Case{30, 400.0 / 3, 80, "80.00"}, Case{29, 0, 0, "0.00"}}) {
    std::vector<double> lines(64, 0.0);
    lines[10] = 3;
    lines[30] = 4;
    test::DblArray mag(lines);
    SpData data{};
    data.mag = mag.h;
    data.periods = 10;
    data.lines = c.lines;
    FftCalcThd(data);
    EXPECT_NEAR(data.thdF, c.thdF, 1e-9) << c.lines << " lines";
    EXPECT_NEAR(data.thdR, c.thdR, 1e-9) << c.lines << " lines";
    QString unit;
    EXPECT_EQ(FftScalePercentText(data.thdR, data, unit).toStdString(), c.shown) << c.lines << " lines";
    EXPECT_EQ(unit.toStdString(), "%");
  }
}

TEST(SpectrumReads, ArraySizesAndBarSteps) {
  Spectrum sp;
  for (auto [points, size] : {std::pair{20000, 16384}, {1000, 1024}, {1, 1}, {0, 1}}) {
    sp.data.record.points = points;
    EXPECT_EQ(FftArraySize(sp.data), size) << points;
  }
  sp.data.periods = 5;
  sp.settings.barType = 1;
  EXPECT_EQ(FftBarStep(sp.settings, sp.data), 5);
  sp.settings.barType = 0;
  EXPECT_EQ(FftBarStep(sp.settings, sp.data), 1);
  sp.data.record.xPerPoint = 1e-3;
  EXPECT_DOUBLE_EQ(FftNyquist(sp.data), 500);
  sp.data.record.xPerPoint = 0;
  EXPECT_DOUBLE_EQ(FftNyquist(sp.data), 0.0005);
}

}  // namespace
}  // namespace zk::spectrum
