#include "meter/trend/trend_levels.h"

#include <algorithm>
#include <cmath>

#include "link/comm/link_state.h"
#include "meter/data/value_numbers.h"
#include "meter/format/value_split.h"
#include "meter/log/reading_log_writer.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "services/core/strings/value_text.h"
#include "services/ui/msgbox/message_box.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

constexpr int32_t kGrowStep = 1024;
constexpr int32_t kElementSize = 4;
constexpr int32_t kNoMemoryText = 12500;
constexpr int32_t kLowestLevel = WV_LEVEL_UNDERLOAD + 1;
constexpr int32_t kHighestLevel = WV_LEVEL_OVERLOAD - 1;
constexpr int16_t kMostDecadesPerDivide = 9;

int32_t clampOrdinary(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, kLowestLevel, kHighestLevel));
}

bool near(double v, double mark) { return std::fabs(v - mark) <= std::fabs(mark) * 1e-9; }

// The instrument's fixed numbers for overload, underload and no value.
int32_t specialLevel(double v) {
  if (ModelFamilyOf(linkState().model) != ModelFamily::kOlder) {
    if (near(v, 9.9e37)) return WV_LEVEL_OVERLOAD;
    if (near(v, -9.9e37)) return WV_LEVEL_UNDERLOAD;
    if (near(v, 9.91e37)) return WV_LEVEL_NOT_MEASURED;
  } else if (near(v, 9.9999e37)) {
    return WV_LEVEL_OVERLOAD;
  }
  return 0;
}

// The decades by which the trace's step grows to hold `ratio`: to the
// smallest power of ten at or above it; 0 while the step is fine enough.
int32_t decadesToCoarsen(const WvRecord& rec, double ratio) {
  if (!std::isfinite(ratio) || !(rec.yPerLevel > 0)) return 0;
  if (!GeneralGreaterTol(ratio, rec.yPerLevel, rec.yStepExp)) return 0;
  // The smallest e with 10^e >= ratio, mended where log10 rounds across.
  auto e = static_cast<int32_t>(std::ceil(std::log10(ratio)));
  if (std::pow(10.0, e - 1) >= ratio) --e;
  if (std::pow(10.0, e) < ratio) ++e;
  return std::max(0, static_cast<int32_t>(std::floor(e - std::log10(rec.yPerLevel) + 0.5)));
}

// Whether the trace keeps its values at a step `decades` coarser. Its
// levels divided toward 0 lose less than a step and a recentring rounds
// half a step, so its value farthest from 0 keeps a digit while it lies a
// step and a half or more from 0; nearer, every value so far would read 0.
// A trace of zeros has nothing to lose.
bool keepsItsValues(const WvRecord& rec, int32_t decades) {
  if (decades < 1) return true;
  const double farthest = std::max(std::fabs(libzksignal::WvLvlYval(rec.maxValidLevel, &rec)),
                                   std::fabs(libzksignal::WvLvlYval(rec.minValidLevel, &rec)));
  return farthest == 0 || farthest >= 1.5 * scaleByPowerOfTen(rec.yPerLevel, decades);
}

// The count rounded up to whole steps of the level array.
int64_t wholeSteps(int64_t count) { return (count + kGrowStep - 1) / kGrowStep * kGrowStep; }

// Levels the curve's array can hold.
int64_t elementsHeld(const WvCurve& curve) {
  return curve.levelArray == 0 ? 0 : libzkbase::MemSize(curve.levelArray) / kElementSize;
}

// Levels n to n + count - 1 set to `level`, under one lock; false when the
// array cannot be locked or does not hold them.
bool fill(WvCurve& curve, int32_t n, int32_t count, int32_t level) {
  if (elementsHeld(curve) < int64_t{n} + count) return false;
  auto* levels = static_cast<int32_t*>(libzkbase::GenElemsLock(&curve.levelArray));
  if (levels == nullptr) return false;
  std::fill_n(levels + n, count, level);
  libzkbase::GenElemsUnlock(&curve.levelArray);
  return true;
}

}  // namespace

int16_t MetTraceAppendLevel(WvRecord& rec, int32_t level) { return MetTraceAppendLevels(rec, level, 1); }

int16_t MetTraceAppendLevels(WvRecord& rec, int32_t level, int32_t count) {
  if (count <= 0) return kAppended;
  WvCurve& curve = rec.curves[0];
  const int32_t n = std::max(curve.count, 0);
  const int64_t end = int64_t{n} + count;
  // Up to the next whole step the array is known to hold the levels; at a
  // step, or for more, its block is asked. The block only ever grows to a
  // whole step, which zkbase rounds up to a power of two, so a trace of n
  // levels has been copied about log2(n) times, not n / kGrowStep times.
  if ((n % kGrowStep == 0 || end > wholeSteps(n)) && elementsHeld(curve) < end) {
    const auto wanted = static_cast<int32_t>(std::min<int64_t>(wholeSteps(end), INT32_MAX));
    if (libzkbase::GenElemsAlloc(&curve.levelArray, wanted, kElementSize, -1) != 0) {
      if (n > 0 || count > 1) {
        MsgShowById(kNoMemoryText);
        return kAppendNoMemory;
      }
      curve.levelArray = 0;
      return kAppendNoFirstLevel;
    }
  }
  if (count == 1) {
    libzkbase::GenElemsLongSet(&curve.levelArray, n, level);
  } else if (!fill(curve, n, count, level)) {
    MsgShowById(kNoMemoryText);
    return kAppendNoMemory;
  }
  curve.count = static_cast<int32_t>(end);
  rec.points = curve.count;
  if (!WvLevelIsOrdinary(level)) {
    curve.allValid = kWvFalse;
  } else if (rec.maxValidLevel == WV_LEVEL_NOT_MEASURED || rec.minValidLevel == WV_LEVEL_NOT_MEASURED) {
    rec.maxValidLevel = rec.minValidLevel = level;
  } else {
    rec.maxValidLevel = std::max(rec.maxValidLevel, level);
    rec.minValidLevel = std::min(rec.minValidLevel, level);
  }
  if (level == WV_LEVEL_NOT_MEASURED) return kAppended;
  if (rec.maxLevel == WV_LEVEL_NOT_MEASURED || rec.minLevel == WV_LEVEL_NOT_MEASURED) {
    rec.maxLevel = rec.minLevel = level;
  } else {
    rec.maxLevel = std::max(rec.maxLevel, level);
    rec.minLevel = std::min(rec.minLevel, level);
  }
  return kAppended;
}

void MetTraceShiftLevels(int64_t delta, WvRecord& rec) {
  for (int32_t* v : {&rec.maxValidLevel, &rec.minValidLevel, &rec.maxLevel, &rec.minLevel}) {
    if (WvLevelIsOrdinary(*v)) *v = clampOrdinary(*v + delta);
  }
}

void MetDivideLevels(int16_t decades, WvRecord& rec, int16_t logIndex) {
  decades = std::clamp<int16_t>(decades, 1, kMostDecadesPerDivide);
  int32_t divisor = 1;
  for (int16_t k = 0; k < decades; ++k) divisor *= 10;
  if (rec.yStepExp != kExponentUnset) rec.yStepExp = static_cast<int16_t>(rec.yStepExp + decades);
  rec.yPerLevel *= divisor;
  ZkrPutScale(rec, logIndex);
  libzksignal::WvLvlsDiv(rec.curves, divisor);
  ZkrPutDivide(divisor, logIndex);
}

void MetCoarsenResolution(WvRecord& rec, int16_t logIndex, double ratio) {
  int32_t n = decadesToCoarsen(rec, ratio);
  if (n < 1) return;
  while (n > kMostDecadesPerDivide) {
    MetDivideLevels(kMostDecadesPerDivide, rec, logIndex);
    n -= kMostDecadesPerDivide;
  }
  MetDivideLevels(static_cast<int16_t>(n), rec, logIndex);
  libzksignal::WvLvlMinMax(&rec);
}

bool MetRecentreTrace(double centre, WvRecord& rec, int16_t logIndex) {
  if (GeneralNearlyEqual(centre, rec.yOffset, rec.yStepExp)) return true;
  const int32_t atCentre = libzksignal::WvYvalLvl(centre, &rec);
  const int32_t atOffset = libzksignal::WvYvalLvl(rec.yOffset, &rec);
  if (!WvLevelIsOrdinary(atCentre) || !WvLevelIsOrdinary(atOffset)) return false;
  // Levels near the 32-bit edges would overflow in 32 bits.
  const int64_t delta = int64_t{atOffset} - atCentre;
  const int64_t half = kTrendFullScale / 2;
  if (int64_t{rec.maxValidLevel} + delta > half || int64_t{rec.minValidLevel} + delta < -half) return false;
  const int32_t step = static_cast<int32_t>(delta);
  libzksignal::WvLvlsAdd(rec.curves, step);
  ZkrPutShift(step, logIndex);
  MetTraceShiftLevels(delta, rec);
  rec.yOffset = centre;
  ZkrPutOffset(rec, logIndex);
  return true;
}

int32_t MetValueToLevel(WvRecord& rec, const ReadingRecord& reading, int32_t missed) {
  // A value text that is no number is no measurement, never a level of 0.
  if (missed > 0 || !MetIsNumberText(reading.valueText)) return WV_LEVEL_NOT_MEASURED;
  const double v = MetNumberOf(reading.valueText);
  if (const int32_t special = specialLevel(v); special != 0) return special;

  const int16_t d = MetDigitExponent(MetResolutionText(reading.valueText), reading.displayFormat);
  const auto digits = static_cast<int16_t>(std::max(std::min(rec.yLeadExp, d), rec.yStepExp));
  if (digits != rec.yLeadExp) {
    rec.yLeadExp = digits;
    ZkrPutDigits(rec, reading.logIndex);
  }
  if (rec.maxValidLevel != WV_LEVEL_NOT_MEASURED) {
    const double ratio =
        2.0 * std::fabs(v - rec.yOffset) / (rec.fullScale > 0 ? rec.fullScale : kTrendFullScale);
    // A value the trace could hold only at a step that turns every earlier
    // value into 0 lies beyond its range, as one past its full scale does.
    if (!keepsItsValues(rec, decadesToCoarsen(rec, ratio)))
      return v > rec.yOffset ? WV_LEVEL_OVERLOAD : WV_LEVEL_UNDERLOAD;
    MetCoarsenResolution(rec, reading.logIndex, ratio);
    return libzksignal::WvYvalLvl(v, &rec);
  }
  if (rec.curves[0].allValid != kWvTrue) {
    rec.yStepExp = d;
    rec.yPerLevel = std::pow(10.0, d);
    ZkrPutScale(rec, reading.logIndex);
    rec.yLeadExp = rec.yStepExp;
    ZkrPutDigits(rec, reading.logIndex);
  }
  if (rec.yOffset != v) {
    rec.yOffset = v;
    ZkrPutOffset(rec, reading.logIndex);
  }
  return 0;
}

}  // namespace zk
