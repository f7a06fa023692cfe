#include "meter/trend/trend_levels.h"

#include <algorithm>
#include <cmath>

#include "link/comm/link_state.h"
#include "meter/data/meter_text_ids.h"
#include "meter/log/reading_log_writer.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "services/ui/msgbox/message_box.h"
#include "waveform/data/level_generation.h"
#include "waveform/data/point_values.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

constexpr int32_t kGrowStep = 1024;
constexpr int32_t kElementSize = 4;
constexpr int32_t kNoMemoryText = 12500;
constexpr int32_t kLowestLevel = WV_LEVEL_UNDERLOAD + 1;
constexpr int32_t kHighestLevel = WV_LEVEL_OVERLOAD - 1;
constexpr int16_t kMostDecadesPerDivide = 9;
constexpr int32_t kMostPerMultiply = 1'000'000'000;
// The digits of the prefixes the program writes.
constexpr int16_t kFinestDigit = -18;
constexpr int16_t kCoarsestDigit = 18;

int32_t clampOrdinary(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, kLowestLevel, kHighestLevel));
}

// The instrument's marks for overload, underload and no value.
int32_t specialLevel(int32_t mark) {
  switch (mark) {
    case meter_text::kOverload:
    case meter_text::kNoValueOlder:
      return WV_LEVEL_OVERLOAD;
    case meter_text::kNegativeOverload:
      return WV_LEVEL_UNDERLOAD;
    case meter_text::kNoValue:
      return WV_LEVEL_NOT_MEASURED;
    default:
      return 0;
  }
}

// The decades by which the trace's step grows so that a level `reach` steps
// from the offset lies within kLevelReach; 0 while it does.
int32_t decadesToHold(double reach) {
  int32_t n = 0;
  while (std::isfinite(reach) && reach > kLevelReach) {
    reach /= 10;
    ++n;
  }
  return n;
}

// q / d rounded half away from 0, for d above 1.
int32_t dividedRounded(int32_t q, int32_t d) {
  const int64_t half = d / 2;
  const int64_t v = q;
  return static_cast<int32_t>(v >= 0 ? (v + half) / d : -((-v + half) / d));
}

// The full scale grown to the span of the ordinary levels (a power of two
// less 1), so that the scales, the files and the zoom take in all of them.
void holdSpan(WvRecord& rec) {
  if (!WvLevelIsOrdinary(rec.maxValidLevel) || !WvLevelIsOrdinary(rec.minValidLevel)) return;
  const int64_t span = int64_t{rec.maxValidLevel} - rec.minValidLevel + 1;
  int64_t power = int64_t{rec.fullScale} + 1;
  if (power < 1 || span <= power) return;
  while (power < span) power *= 2;
  rec.fullScale = static_cast<int32_t>(std::min<int64_t>(power - 1, INT32_MAX));
}

// The count rounded up to whole steps of the level array.
int64_t wholeSteps(int64_t count) { return (count + kGrowStep - 1) / kGrowStep * kGrowStep; }

// Levels the curve's array can hold.
int64_t elementsHeld(const WvCurve& curve) {
  return curve.levelArray == 0 ? 0 : libzkbase::MemSize(curve.levelArray) / kElementSize;
}

// Each ordinary level of the three curves' counted levels changed by
// `change`, under one lock per curve.
template <typename F>
void changeOrdinaryLevels(WvCurve* curves, F change) {
  for (int c = 0; c < 3; ++c) {
    WvCurve& curve = curves[c];
    const int64_t n = std::min<int64_t>(std::max(curve.count, 0), elementsHeld(curve));
    if (n == 0) continue;
    WavLevelsRewritten(curve);
    auto* levels = static_cast<int32_t*>(libzkbase::GenElemsLock(&curve.levelArray));
    if (levels == nullptr) continue;
    for (int64_t i = 0; i < n; ++i) {
      if (WvLevelIsOrdinary(levels[i])) levels[i] = change(levels[i]);
    }
    libzkbase::GenElemsUnlock(&curve.levelArray);
  }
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
  holdSpan(rec);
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
  MetDivideTraceLevels(rec.curves, divisor);
  ZkrPutDivide(divisor, logIndex);
}

void MetDivideTraceLevels(WvCurve* curves, int32_t divisor) {
  if (divisor < 2) return;
  changeOrdinaryLevels(curves, [divisor](int32_t v) { return dividedRounded(v, divisor); });
}

void MetMultiplyTraceLevels(WvCurve* curves, int32_t factor) {
  if (factor < 2 || factor > kMostPerMultiply) return;
  changeOrdinaryLevels(curves, [factor](int32_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} * factor, -kLevelReach, kLevelReach));
  });
}

void MetRefineToHold(WvRecord& rec, int16_t logIndex, int16_t exponent, double value) {
  if (rec.yStepExp == kExponentUnset || exponent >= rec.yStepExp || !(rec.yPerLevel > 0)) return;
  // The decades the farthest level and the value allow.
  double farthest = std::fabs(value - rec.yOffset) / rec.yPerLevel;
  if (WvLevelIsOrdinary(rec.maxValidLevel) && WvLevelIsOrdinary(rec.minValidLevel))
    farthest =
        std::max({farthest, std::fabs(double(rec.maxValidLevel)), std::fabs(double(rec.minValidLevel))});
  int32_t n = 0;
  while (n < rec.yStepExp - exponent && farthest * 10 <= kLevelReach) {
    farthest *= 10;
    ++n;
  }
  while (n > 0) {
    const auto decades = static_cast<int16_t>(std::min<int32_t>(n, kMostDecadesPerDivide));
    int32_t factor = 1;
    for (int16_t k = 0; k < decades; ++k) factor *= 10;
    rec.yStepExp = static_cast<int16_t>(rec.yStepExp - decades);
    rec.yPerLevel /= factor;
    ZkrPutScale(rec, logIndex);
    MetMultiplyTraceLevels(rec.curves, factor);
    ZkrPutMultiply(factor, logIndex);
    n -= decades;
  }
  libzksignal::WvLvlMinMax(&rec);
}

void MetCoarsenToHold(WvRecord& rec, int16_t logIndex, double value) {
  if (!(rec.yPerLevel > 0) || !std::isfinite(value)) return;
  int32_t n = decadesToHold(std::fabs(value - rec.yOffset) / rec.yPerLevel);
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
  if (int64_t{rec.maxValidLevel} + delta > kLevelReach || int64_t{rec.minValidLevel} + delta < -kLevelReach)
    return false;
  const int32_t step = static_cast<int32_t>(delta);
  libzksignal::WvLvlsAdd(rec.curves, step);
  WavLevelsRewritten(rec);
  ZkrPutShift(step, logIndex);
  MetTraceShiftLevels(delta, rec);
  rec.yOffset = centre;
  ZkrPutOffset(rec, logIndex);
  return true;
}

int32_t MetValueToLevel(WvRecord& rec, const ReadingRecord& reading, int32_t missed) {
  if (missed > 0) return WV_LEVEL_NOT_MEASURED;
  if (const int32_t special = specialLevel(reading.mark); special != 0) return special;
  // A value text that is no number is no measurement, never a level of 0.
  if (!reading.value) return WV_LEVEL_NOT_MEASURED;
  const double v = WavDecimalValue(*reading.value);
  // The digits the value shows: those of a number as written, those the
  // display shows for the digits of an M4x main reading.
  const auto d =
      static_cast<int16_t>(std::clamp<int16_t>(reading.value->exponent, kFinestDigit, kCoarsestDigit));
  // A finer value refines the step and a value far from the earlier ones
  // coarsens it first, so that the levels draw each value where it lies.
  const bool first = rec.maxValidLevel == WV_LEVEL_NOT_MEASURED;
  if (!first) {
    MetRefineToHold(rec, reading.logIndex, d, v);
    MetCoarsenToHold(rec, reading.logIndex, v);
  }
  const auto digits = static_cast<int16_t>(std::max(std::min(rec.yLeadExp, d), rec.yStepExp));
  if (digits != rec.yLeadExp) {
    rec.yLeadExp = digits;
    ZkrPutDigits(rec, reading.logIndex);
  }
  if (!first) return libzksignal::WvYvalLvl(v, &rec);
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

void MetNoteWrittenValue(const WvRecord& rec, const ReadingRecord& reading, int32_t level, bool gap) {
  const int32_t point = rec.curves[0].count - 1;
  const bool value = !gap && WvLevelIsOrdinary(level) && reading.value.has_value();
  WavPointValueSet(rec, point, value ? reading.value : std::nullopt);
}

}  // namespace zk
