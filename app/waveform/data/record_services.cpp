/*
 * Sets up, empties and deep-copies waveform records, and derives their resolution, full scale and
 * default X scaling. The curve functions build on one another: WavRegCopy goes through
 * WavRegCopyCurve to WavRegAllocCurve, and WavRegRelease through WavRegFreeCurves to
 * WavRegFreeCurve. Allocating, freeing and copying a curve all report to WavLevelsRewritten, so
 * whatever was derived from the old levels is not mistaken for the new. A failed allocation or
 * copy leaves the curve freed, and the caller sees a non-zero result.
 */
#include "waveform/data/record_services.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/strings/value_text.h"
#include "waveform/data/level_generation.h"
#include "waveform/data/point_values.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

// One size serves the level and the index arrays, so allocation and copy must both use it.
constexpr int16_t kElementSize = 4;

double dayNumberNow() {
  static const QDate kDayZero(1899, 12, 30);
  const QDateTime now = ClockNow();
  // Whole days since 30 December 1899 plus the elapsed part of today: noon on 1 January 1900 gives
  // 2.5.
  return static_cast<double>(kDayZero.daysTo(now.date())) + QTime(0, 0).msecsTo(now.time()) / 86400000.0;
}

// The number of a resolution text, or 0 when it has none.
double resolutionOf(const QString& text) {
  double v = 0;
  if (!StringsToDoubleDot(text, v) || !std::isfinite(v)) return 0;
  return v;
}

// Copies into an array that already exists: `to` must have been allocated for at least `count`
// elements.
bool copyArray(ElemsHandle from, ElemsHandle& to, int32_t count) {
  ElemsHandle source = from;
  return libzkbase::GenElemsCopy(&source, &to, count, kElementSize) == 0;
}

}  // namespace

void WavRegInit(WvRecord& rec, int16_t traceId, int32_t slot, int16_t source) {
  rec.slot = static_cast<int16_t>(slot);
  rec.traceId = traceId;
  rec.sourceKind = 0;
  rec.date = dayNumberNow();
  rec.yPerDiv = rec.yCentre = rec.xPerDiv = rec.xLeft = 0;
  rec.blockModeFlag = rec.displayClass = 0;
  rec.yDivs = 8;
  rec.yStepKind = 1;
  rec.xDivs = 10;
  rec.xStepKind = 1;
  rec.points = 0;
  // Handles and counts stay as they are here, which is why the curves must arrive already freed.
  for (WvCurve& c : rec.curves) c.hidden = 0;
  rec.sourceNo = source;
  WavPointValuesDrop(rec);
}

void WavRegRelease(WvRecord& rec) {
  WavRegFreeCurves(rec);
  for (void** text : {&rec.name, &rec.yUnit, &rec.yResText, &rec.xUnit, &rec.xResText})
    WvTextSet(*text, QString());
}

// Leaves curve.count alone on success; the caller sets it once the arrays hold their data.
int16_t WavRegAllocCurve(WvCurve& curve, int32_t count, bool withoutIndex) {
  WavLevelsRewritten(curve);
  if (libzkbase::GenElemsAlloc(&curve.levelArray, count, kElementSize, 0) != 0) {
    WavRegFreeCurve(curve);
    return -1;
  }
  // A left-over index array has to go, because a non-zero indexArray is what marks a curve as
  // indexed in WavRegCopyCurve.
  if (withoutIndex) {
    libzkbase::GenElemsFree(&curve.indexArray);
  } else if (libzkbase::GenElemsAlloc(&curve.indexArray, count, kElementSize, 0) != 0) {
    WavRegFreeCurve(curve);
    return -1;
  }
  return 0;
}

void WavRegFreeCurve(WvCurve& curve) {
  WavLevelsRewritten(curve);
  libzkbase::GenElemsFree(&curve.levelArray);
  libzkbase::GenElemsFree(&curve.indexArray);
  curve.count = 0;
  curve.hidden = 0;
  curve.allValid = kWvTrue;
}

void WavRegFreeCurves(WvRecord& rec) {
  for (WvCurve& c : rec.curves) WavRegFreeCurve(c);
  WavPointValuesDrop(rec);
}

// The hidden flag is not copied here; WavRegCopy carries it over itself.
int16_t WavRegCopyCurve(const WvCurve& from, WvCurve& to) {
  if (&from == &to) return 0;
  if (from.levelArray == 0) {
    WavRegFreeCurve(to);
  } else {
    const bool indexed = from.indexArray != 0;
    if (WavRegAllocCurve(to, from.count, !indexed) != 0) return -1;
    if (!copyArray(from.levelArray, to.levelArray, from.count) ||
        (indexed && !copyArray(from.indexArray, to.indexArray, from.count))) {
      WavRegFreeCurve(to);
      return -1;
    }
  }
  // A source without levels yields 0 whatever its own count says, so the count agrees with the
  // freed target.
  to.count = from.levelArray == 0 ? 0 : from.count;
  to.allValid = from.allValid;
  // Reported again because the call inside WavRegAllocCurve came before the new levels were copied
  // in.
  WavLevelsRewritten(to);
  return 0;
}

int16_t WavRegCopy(const WvRecord& from, WvRecord& to) {
  if (&from == &to) return 0;
  const int16_t slot = to.slot;
  const int16_t traceId = to.traceId;
  // The target's handles and text pointers are set aside before the raw copy overwrites them;
  // otherwise they would be lost and the target would point at the source's.
  WvCurve curves[3];
  std::memcpy(curves, to.curves, sizeof curves);
  void* texts[5] = {to.name, to.yUnit, to.yResText, to.xUnit, to.xResText};
  std::memcpy(&to, &from, sizeof to);
  to.slot = slot;
  to.traceId = traceId;
  // The target's own strings and arrays are reused or freed, never shared.
  to.name = texts[0];
  to.yUnit = texts[1];
  to.yResText = texts[2];
  to.xUnit = texts[3];
  to.xResText = texts[4];
  WvTextSet(to.name, WvText(from.name));
  WvTextSet(to.yUnit, WvText(from.yUnit));
  WvTextSet(to.yResText, WvText(from.yResText));
  WvTextSet(to.xUnit, WvText(from.xUnit));
  WvTextSet(to.xResText, WvText(from.xResText));
  std::memcpy(to.curves, curves, sizeof curves);
  int16_t result = 0;
  // Stops at the first curve that fails; the hidden flag set for it is cleared again by
  // WavRegFreeCurves below.
  for (int i = 0; i < 3 && result == 0; ++i) {
    result = WavRegCopyCurve(from.curves[i], to.curves[i]);
    to.curves[i].hidden = from.curves[i].hidden;
  }
  // A failure does not bring back the old record: texts, scales and the other plain fields are
  // already those of the source.
  if (result != 0) {
    WavRegFreeCurves(to);
  } else {
    WavPointValuesCopy(from, to);
  }
  return result;
}

void WavRegSetFullScale(WvRecord& rec) {
  int64_t n = 0;
  // Levels -500 to 500 make n = 1001, the next power of two is 1024 and fullScale becomes 1023. If
  // either extreme is not ordinary, n stays 0 and the lower bound 255 results. The 64-bit
  // difference keeps the widest int32_t span from overflowing before the clamp.
  if (WvLevelIsOrdinary(rec.minValidLevel) && WvLevelIsOrdinary(rec.maxValidLevel))
    n = std::llabs(int64_t{rec.maxValidLevel} - rec.minValidLevel) + 1;
  int64_t power = 1;
  while (power < n) power *= 2;
  rec.fullScale = static_cast<int32_t>(std::clamp<int64_t>(power - 1, 255, 2147483647));
}

namespace {

// The resolution of a number text and the exponents of its last digit and
// of the lead digit (`leadMode` of StringsDigitExponent).
void setResolution(const QString& text, WvRecord& rec, double WvRecord::*perStep, void* WvRecord::*resText,
                   int16_t WvRecord::*stepExp, int16_t WvRecord::*leadExp, int16_t leadMode) {
  // The substitute text is stored as well, so value, text and both exponents describe the same
  // resolution.
  const QString used = resolutionOf(text) != 0 ? text : QStringLiteral("1E0");
  rec.*perStep = resolutionOf(used);
  WvTextSet(rec.*resText, used);
  rec.*stepExp = StringsDigitExponent(used, 2);
  rec.*leadExp = StringsDigitExponent(used, leadMode);
}

}  // namespace

void WavRegSetXResolution(const QString& text, WvRecord& rec) {
  setResolution(text, rec, &WvRecord::xPerPoint, &WvRecord::xResText, &WvRecord::xStepExp,
                &WvRecord::xLeadExp, 1);
}

void WavRegSetYResolution(const QString& text, WvRecord& rec) {
  setResolution(text, rec, &WvRecord::yPerLevel, &WvRecord::yResText, &WvRecord::yStepExp,
                &WvRecord::yLeadExp, 0);
}

void WavRegCopyScaling(const WvRecord& from, WvRecord& to) {
  // Points and levels per division of the target's own scaling; a scale of 0
  // has none, and then the target keeps its resolution.
  const double pointsPerDiv = to.xPerPoint != 0 ? to.xPerDiv / to.xPerPoint : 0;
  // Both ratios must be taken before the assignments below replace the target's scales. With 10
  // per division and 0.1 per point the target has 100 points per division; a source of 20 per
  // division then makes xPerPoint 0.2.
  const double levelsPerDiv = to.yPerLevel != 0 ? to.yPerDiv / to.yPerLevel : 0;
  if (pointsPerDiv != 0 && std::isfinite(from.xPerDiv / pointsPerDiv))
    to.xPerPoint = from.xPerDiv / pointsPerDiv;
  if (levelsPerDiv != 0 && std::isfinite(from.yPerDiv / levelsPerDiv))
    to.yPerLevel = from.yPerDiv / levelsPerDiv;
  to.xStart = from.xStart;
  to.xPerDiv = from.xPerDiv;
  to.xStepExp = from.xStepExp;
  to.xLeadExp = from.xLeadExp;
  to.xLeft = from.xLeft;
  to.xDivs = from.xDivs;
  to.xStepKind = from.xStepKind;
  WvTextSet(to.yUnit, WvText(from.yUnit));
  to.yPerDiv = from.yPerDiv;
  to.yStepExp = from.yStepExp;
  to.yLeadExp = from.yLeadExp;
  to.yRef = from.yRef;
  to.yCentre = from.yCentre;
  to.yDivs = from.yDivs;
  to.yStepKind = from.yStepKind;
  to.yOffset = from.yCentre;
}

int32_t WavRegDefaultPointsPerDiv(const WvRecord& rec) {
  const bool trend = WavIsReadingKind(rec.sourceKind);
  if (rec.blockModeFlag != 0 && !trend) {
    const double p = rec.xPerPoint;
    if (p <= 7) return 30;
    if (p <= 30) return 40;
    // The bounds are not symmetrical: exactly 30 and exactly 360 both belong to a 40-point band.
    if (p < 360) return 30;
    if (p <= 720) return 40;
    return 30;
  }
  const int64_t divs = rec.xDivs >= 1 ? rec.xDivs : 10;
  int64_t c = rec.points;
  const int64_t q = int64_t{WavRegPointsPerDiv(rec)} * divs;
  // q below 1 leaves nothing to be a multiple of.
  if (!trend && q >= 1 && q < c) {
    // Cuts the count to a whole multiple of q. For 1000 points, q = 300 and a power of 1024, 1024
    // / 300 * 300 leaves 900.
    const int64_t power = libzkbase::GenPower2GE(rec.points);
    c = std::min<int64_t>(rec.points, power / q * q);
  }
  // Rounds (c - 1) / divs up, since c points enclose c - 1 intervals: 1001 points over 10
  // divisions give 100, and 900 give 90. An empty record still gets 1.
  return static_cast<int32_t>(std::max<int64_t>(1, (c + divs - 2) / divs));
}

}  // namespace zk
