/*
 * Calculates a record's spectrum over a whole number of fundamental periods, so that harmonic k
 * falls exactly on line k × periods. SpCalc1 wraps the work: it picks or averages a curve, finds
 * the fundamental, limits the stretch to 4096 periods, resamples it to the transform length and
 * derives magnitudes, K factor and distortion. Results go into the data step by step, so a failure
 * can leave some fields new and others old; the returned status tells whether they hold together.
 * Storing that status is left to the caller.
 */
#include "spectrum/calc/spectrum_calc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/binding/zkspectrum_exports.h"
#include "services/core/errors/run_error.h"
#include "services/core/failure/failure_report.h"
#include "spectrum/calc/spectrum_reads.h"

namespace zk::spectrum {

namespace {

constexpr double kHysteresis = 0.5;
constexpr double kSmallestSpacing = 5e-19;
// Given as the distortion when its divisor is zero.
constexpr double kNoDistortion = 9999999;

// The curve analysed: a slot of the record sharing its arrays, or an average
// that the calculation owns and frees.
class WorkCurve {
 public:
  WorkCurve() = default;
  // A copy would free the same arrays a second time in its destructor.
  WorkCurve(const WorkCurve&) = delete;
  WorkCurve& operator=(const WorkCurve&) = delete;
  ~WorkCurve() {
    if (!owned_) return;
    libzkbase::GenElemsFree(&curve_.levelArray);
    libzkbase::GenElemsFree(&curve_.indexArray);
  }
  // Copies only the curve's descriptor; owned_ stays false, so the arrays remain the record's.
  void share(const WvCurve& slot) { curve_ = slot; }
  WvCurve* owned() {
    // Set before the average is made, so the destructor also runs its frees when averaging fails.
    owned_ = true;
    return &curve_;
  }
  WvCurve* get() { return &curve_; }

 private:
  WvCurve curve_{};
  bool owned_ = false;
};

// A count of point steps from a floating value: rounded to even, nothing when
// it is not a finite value that an int32 holds.
std::optional<int32_t> roundedCount(double value) {
  const double rounded = std::nearbyint(value);
  // Tested before the cast, because converting a double outside the integer's range is undefined.
  if (!std::isfinite(rounded) || rounded < 0 || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

// Two curves are averaged, three give the middle slot, and any other count gives the first. An
// average is judged by its return code, a shared slot by allValid.
int16_t chooseCurve(WvRecord& record, WorkCurve& work) {
  switch (libzksignal::WvCurves(&record)) {
    case 2:
      switch (libzksignal::WvCvsAverage(&record.curves[0], &record.curves[1], work.owned())) {
        case WV_AVERAGE_ORDINARY:
          return SP_STATUS_VALID;
        case WV_AVERAGE_SPECIAL:
          return SP_STATUS_NOT_CONTINUOUS;
        default:
          return SP_STATUS_MEMORY;
      }
    case 3:
      work.share(record.curves[1]);
      break;
    default:
      work.share(record.curves[0]);
      break;
  }
  return work.get()->allValid ? SP_STATUS_VALID : SP_STATUS_NOT_CONTINUOUS;
}

double fundamentalOver(WvCurve* curve, int32_t points, double dt, int32_t lowest, int32_t highest) {
  // A result of 0 counts as no fundamental: FftPeriodsInRecord turns it into 0 periods, which
  // calculate refuses.
  double f0 = 0;
  libzkspectrum::FftCalcFundFreq(curve, points, dt, lowest, highest, kHysteresis, &f0);
  return f0;
}

// The stretch of exactly 4096 whole periods at the start of a longer record:
// its fundamental, or nothing when the halving search misses it.
std::optional<double> searchMaxPeriods(const SpData& data, WvCurve* curve, double dt) {
  const WvRecord& record = data.record;
  int32_t lo = kMaxPeriods;
  int32_t hi = record.points;
  for (;;) {
    // Halves the number of points, on the basis that more points hold more periods. With 100000
    // points the first try is 52048; at 10 points per period that holds 5204 periods, so the upper
    // end drops to 52047. The fundamental is measured anew for each length.
    const int32_t mid = lo + (hi - lo) / 2;
    const double f0 = fundamentalOver(curve, mid, dt, record.minValidLevel, record.maxValidLevel);
    const double whole = std::floor(FftPeriodsInRecord(data, mid, f0));
    if (whole == kMaxPeriods) return f0;
    if (whole > kMaxPeriods)
      hi = mid - 1;
    else
      lo = mid + 1;
    if (hi - lo <= 0) return std::nullopt;
  }
}

int16_t calculate(const SpSettings& settings, SpData& data) {
  WvRecord& record = data.record;
  if (record.points <= 0) return SP_STATUS_NO_POINTS;

  WorkCurve work;
  if (const int16_t status = chooseCurve(record, work); status != SP_STATUS_VALID) return status;
  WvCurve* curve = work.get();

  // Every count below divides by the sample time; one that is not an ordinary
  // positive number leaves no usable fundamental.
  const double dt = record.xPerPoint;
  if (!std::isnormal(dt) || dt < 0) return SP_STATUS_NO_FUNDAMENTAL;

  if (settings.userFundamental != 0) {
    data.fundamental = settings.userFundamental;
  } else {
    int32_t highest = 0;
    int32_t lowest = 0;
    libzksignal::WvCvLvlMinMax(curve, &highest, &lowest, nullptr, nullptr, nullptr);
    data.fundamental = fundamentalOver(curve, record.points, dt, lowest, highest);
  }

  double periods = FftPeriodsInRecord(data, record.points, data.fundamental);
  // Written as a negation so that NaN is refused too.
  if (!(periods >= 1)) return SP_STATUS_TOO_FEW_PERIODS;
  if (std::floor(periods) > kMaxPeriods) {
    if (settings.userFundamental != 0) {
      const auto stretch = roundedCount(kMaxPeriods / data.fundamental / dt);
      // INT32_MAX itself is refused because one is added below.
      if (!stretch || *stretch >= INT32_MAX) return SP_STATUS_NO_FUNDAMENTAL;
      // Measured only to confirm that the stretch holds a period; the user's fundamental stays in
      // force.
      const double f0 = fundamentalOver(curve, *stretch + 1, dt, record.minValidLevel, record.maxValidLevel);
      if (!(FftPeriodsInRecord(data, *stretch + 1, f0) >= 1)) return SP_STATUS_TOO_FEW_PERIODS;
    } else {
      const auto f0 = searchMaxPeriods(data, curve, dt);
      if (!f0) return SP_STATUS_TOO_MANY_PERIODS;
      data.fundamental = *f0;
    }
    periods = kMaxPeriods;
  }
  // Partial periods are cut off: 10.7 becomes 10. The line numbered `whole` is then the
  // fundamental.
  const int32_t whole = static_cast<int32_t>(std::min<double>(std::floor(periods), kMaxPeriods));
  data.periods = whole;

  data.binSpacing = data.fundamental / whole;
  if (!(data.binSpacing >= kSmallestSpacing) || !std::isfinite(data.binSpacing))
    return SP_STATUS_NO_FUNDAMENTAL;

  // The sample steps that the whole periods span: 10 periods of 50 Hz at 1 ms give 10 / 50 / 0.001
  // = 200.
  const auto steps = roundedCount(whole / data.fundamental / dt);
  if (!steps || *steps < 1 || *steps >= INT32_MAX) return SP_STATUS_NO_FUNDAMENTAL;
  const int32_t m = *steps;

  double rms = 0;
  libzkspectrum::FftCalcRMS(curve, m, record.yPerLevel, record.yOffset, &rms);
  data.rms = rms;

  const int32_t n = std::min(libzkbase::GenPower2GE(m), kMaxTransform);
  // A fundamental above half the sample rate (a record of a few points, a
  // fundamental a damaged file gave) lies past the last line the record
  // gives: none of its harmonics can be read.
  if (whole > std::min(n, m) / 2) return SP_STATUS_NO_FUNDAMENTAL;
  // m steps need m + 1 points. The new spacing makes n samples cover exactly the whole periods:
  // for 0.2 s and n = 256 it is 0.78125 ms.
  libzkspectrum::FftResample(curve, record.yPerLevel, record.yOffset, m + 1, n, dt,
                             whole / data.fundamental / n, &data.re);
  if (libzkspectrum::FftCalc(&data.re, &data.im, n) != FFT_DONE) return SP_STATUS_MEMORY;

  data.lines = std::min(n, m) / 2;
  libzkspectrum::FftCalcMag(&data.re, &data.im, &data.mag, data.lines + 1);
  double kFactor = 0;
  libzkspectrum::FftCalcKfactor(&data.mag, data.lines, &kFactor, whole);
  data.kFactor = kFactor;
  // Comes last because it reads the magnitudes, the line count and the periods set above.
  FftCalcThd(data);
  return SP_STATUS_VALID;
}

}  // namespace

double FftPeriodsInRecord(const SpData& data, int32_t points, double fundamental) {
  if (fundamental == 0) return 0;
  // points - 1 intervals divided by the samples per period: 1001 points at 1 ms and 50 Hz give
  // 1000 / 20 = 50.
  return (points - 1) / (SpSampleRate(data) / fundamental);
}

void FftCalcThd(SpData& data) {
  const double f = FftHarmonicMagnitude(data, 1);
  const double f2 = f * f;
  double h = 0;
  // data.periods must be at least 1, or the product never passes the line count. The 64-bit
  // product cannot overflow.
  for (int32_t k = 2; static_cast<int64_t>(k) * data.periods <= data.lines; ++k) {
    const double v = FftHarmonicMagnitude(data, k);
    h += v * v;
  }
  // thdF relates the harmonics to the fundamental, thdR to both together. A fundamental of 4 and
  // one harmonic of 3 give 75 and 60 percent.
  data.thdF = f2 == 0 ? kNoDistortion : 100 * std::sqrt(h) / std::sqrt(f2);
  data.thdR = f2 + h == 0 ? kNoDistortion : 100 * std::sqrt(h) / std::sqrt(f2 + h);
}

// Exceptions of the two caught kinds are reported and become SP_STATUS_NO_FUNDAMENTAL, so the
// caller gets a status for them as well.
int16_t SpCalc1(const SpSettings& settings, SpData& data) {
  try {
    return calculate(settings, data);
  } catch (const RunError& error) {
    MsgProgramFailure("SpCalc1", static_cast<int16_t>(error.number()));
  } catch (const std::exception&) {
    MsgProgramFailure("SpCalc1", 0);
  }
  return SP_STATUS_NO_FUNDAMENTAL;
}

}  // namespace zk::spectrum
