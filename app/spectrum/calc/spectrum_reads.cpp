#include "spectrum/calc/spectrum_reads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zkspectrum_exports.h"
#include "services/core/failure/failure_report.h"
#include "spectrum/calc/spectrum_calc.h"

namespace zk::spectrum {

namespace {
// Below this a magnitude counts as nothing; callers divide by the largest.
constexpr double kNoMagnitude = 5e-19;
constexpr double kSmallestMaximum = 1.25e-16;
}  // namespace

double SpSampleRate(const SpData& data) {
  const double dt = data.record.xPerPoint;
  return dt > 0 ? 1.0 / dt : 0.001;
}

double FftNyquist(const SpData& data) { return SpSampleRate(data) / 2; }

int32_t FftArraySize(const SpData& data) {
  const int32_t points = std::clamp(data.record.points, 1, kMaxTransform);
  return libzkbase::GenPower2GE(points);
}

bool FftAllocArrays(SpData& data) {
  const int32_t size = FftArraySize(data);
  for (ElemsHandle* array : {&data.re, &data.im, &data.mag}) {
    if (libzkbase::GenElemsAllocDbl(array, size, 0) != 0) return false;
    // A new block holds whatever the memory held, and a block of the same
    // size is kept with the last spectrum's lines: a spectrum that cannot
    // be calculated must show neither.
    void* lines = libzkbase::GenElemsLock(array);
    if (lines == nullptr) return false;
    std::memset(lines, 0, static_cast<std::size_t>(size) * sizeof(double));
    libzkbase::GenElemsUnlock(array);
  }
  return true;
}

void FftFreeArrays(SpData& data) {
  for (ElemsHandle* array : {&data.re, &data.im, &data.mag}) libzkbase::GenElemsFree(array);
}

double SpRmsN(const SpData& data, int32_t line) {
  if (line < 0 || line > data.lines) {
    MsgProgramFailure("SpRmsN", 0);
    return 1;
  }
  ElemsHandle mag = data.mag;
  // Outside its block the array reads 0, so a stale line count cannot over-read.
  const double value = libzkbase::GenElemsDblGet(&mag, line);
  return line == 0 ? value : std::fabs(value);
}

int32_t FftBarStep(const SpSettings& settings, const SpData& data) {
  return settings.barType == 1 ? std::max(data.periods, 1) : 1;
}

double FftBarMagnitude(const SpSettings& settings, const SpData& data, int32_t bar) {
  return SpRmsN(data, bar * FftBarStep(settings, data));
}

double FftHarmonicMagnitude(const SpData& data, int32_t harmonic) {
  return SpRmsN(data, harmonic * data.periods);
}

double FftMaxMagnitude(const SpSettings& settings, const SpData& data, int32_t firstBar, int32_t lastBar) {
  ElemsHandle mag = data.mag;
  const double largest = libzkspectrum::FftCalcMaxRMS(&mag, firstBar, lastBar, FftBarStep(settings, data));
  return largest < kNoMagnitude ? kSmallestMaximum : largest;
}

}  // namespace zk::spectrum
