/*
 * Prepares the record of a logged trace and derives its scales from what the record holds.
 * MetInitLogTrace comes first, because the header copy and the scale functions read the units,
 * interval and extremes it sets. X per division follows from the interval between points, Y per
 * division from the span of the ordinary levels, and the Y centre is then placed on the grid of
 * that Y per division. Scrolling and rescaling write the results to both the record and its trace.
 */
#include "meter/trend/trend_trace.h"

#include <cmath>

#include "link/commands/meter/unit_texts.h"
#include "link/helpers/link_helpers.h"
#include "meter/data/logging_state.h"
#include "meter/data/reading_format.h"
#include "meter/data/value_kinds.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/trend/trend_levels.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_steps.h"
#include "waveform/waveform_access.h"

namespace zk {
namespace {

// An exponent the resolution never had.
constexpr int16_t kExponentNone = -18;
constexpr int16_t kTimeSteps = 3;
constexpr int16_t kReserveDivisions = 8;
constexpr double kLeastLevelsPerDiv = 10;

// In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double evenRound(double v) { return std::nearbyint(v); }

}  // namespace

void MetInitLogTrace(int16_t entry, WvRecord& rec, const ReadingRecord* reading) {
  WavRegFreeCurves(rec);
  settings::TransferKeys& transfer = meterHooks().transferSettings();
  // The settings are held by reference, so the replacement of 1 stays in them after this call.
  if (transfer.acqInterval <= 0) transfer.acqInterval = 1;
  WavRegSetXResolution(InstrFormatExp(transfer.acqInterval), rec);
  rec.sourceKind = static_cast<int16_t>(kFirstReadingKind + entry);
  WvTextSet(rec.xUnit, QStringLiteral("s"));
  rec.xStart = 0;
  rec.xLeft = 0;
  rec.points = 0;
  rec.xPerDiv = MetXPerDiv(rec.xPerPoint);
  rec.yOffset = 0;
  rec.xStepKind = kTimeSteps;
  // Not measured in the extremes marks an empty trace: MetValueToLevel then treats the next value
  // as the first and centres the offset on it.
  rec.maxValidLevel = rec.minValidLevel = rec.maxLevel = rec.minLevel = WV_LEVEL_NOT_MEASURED;
  // Without a reading the resolution stays unset until the record's levels
  // are known (a restore sets it from Y per level at the rescale).
  int16_t e = kExponentNone;
  // The step is the last digit of the decimal the reply was read into; a
  // mark, which has none, takes the finest its display format shows.
  if (reading != nullptr) {
    e = MetValueKind(*reading) == kValueNumber ? reading->resolutionExp
        : reading->value                       ? reading->value->exponent
                                               : MetFormatMinExponent(reading->displayFormat);
  }
  rec.yPerLevel = std::pow(10.0, e);
  rec.yStepExp = rec.yLeadExp = e;
  rec.fullScale = kTrendFullScale;
  if (reading != nullptr) {
    WvTextSet(rec.name, reading->shortLabel);
    WvTextSet(rec.yUnit, reading->unitText);
  }
}

void MetTraceToWaveHeader(int16_t t, const WvRecord& rec) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return;
  WvTextSet(tr->title, WvText(rec.name));
  tr->xLeft = 0;
  tr->xTitleMode = 0;
  tr->yTitleMode = 0;
  tr->allPoints = kWvFalse;
  tr->xPerDiv = rec.xPerDiv;
  WvTextSet(tr->xUnitLocal, InstrUnitLocal(WvText(rec.xUnit)));
  WvTextSet(tr->yUnitLocal, InstrUnitLocal(WvText(rec.yUnit)));
}

double MetXPerDiv(double xPerPoint) {
  if (!std::isfinite(xPerPoint)) return 30;
  // The interval is rounded only to choose a case: 2.5 counts as 2 and gives 60, while 7 matches
  // none and gives 7 * 30 = 210.
  const double n = evenRound(xPerPoint);
  if (n == 0 || n == 1) return 30;
  if (n == 2 || n == 3) return 60;
  if (n == 4 || n == 5 || n == 6 || n == 8) return 120;
  return xPerPoint * 30;
}

double MetYPerDiv(const WvRecord& rec, bool reserve) {
  double span = 0;
  if (WvLevelIsOrdinary(rec.maxValidLevel) && WvLevelIsOrdinary(rec.minValidLevel))
    span = static_cast<double>(int64_t{rec.maxValidLevel} - rec.minValidLevel);
  const int16_t d = rec.yDivs;
  // With the reserve, the span is spread over 6 of the 8 divisions and rounded up: a span of 100
  // gives floor(105 / 6) = 17 levels per division. Without it, 100 / 8 = 12.5 becomes 12 on the
  // next line.
  double n = d == kReserveDivisions && reserve ? std::floor((span + 5) / 6) : span / (d > 0 ? d : 8);
  // The minimum keeps a constant or empty trace, whose span is 0, from getting a Y per division of
  // 0.
  n = std::max(evenRound(n), kLeastLevelsPerDiv);
  const double v = WavScaleRoundYPerDiv(rec, n * rec.yPerLevel);
  return WavScaleRoundStep(v, 0, rec.yStepKind, rec.yStepExp, d % 2 != 0);
}

double MetYCentre(const WvRecord& rec, double yPerDiv) {
  int32_t m = 0;
  // The sum is taken in double because two levels near the 32-bit edges would overflow an int32_t.
  if (WvLevelIsOrdinary(rec.maxValidLevel) && WvLevelIsOrdinary(rec.minValidLevel))
    m = static_cast<int32_t>(evenRound((static_cast<double>(rec.maxValidLevel) + rec.minValidLevel) / 2));
  return libzkbase::GenMultiple(libzksignal::WvLvlYval(m, &rec), yPerDiv);
}

void MetAdjustYScale(int16_t w, int16_t t, WvRecord& rec, int16_t logIndex) {
  const double y = MetYPerDiv(rec, true);
  WavScaleSetYPerDiv(y, t, false);
  const double c = MetYCentre(rec, y);
  // The window number is tested before it indexes the hold array. A held window still gets the new
  // Y per division, but its centre and levels stay.
  const bool hold = MetIsLogWindowNumber(w) && loggingState().hold[static_cast<size_t>(w)];
  // The trace takes the new centre only once the record's levels have moved to it; a refused move
  // leaves both as they were.
  if (!hold && MetRecentreTrace(c, rec, logIndex)) {
    if (WvTrace* tr = WavTrace(t)) tr->yCentre = c;
  }
}

void MetScrollToNewest(int16_t w, int32_t point) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  const int16_t t = win->firstTrace;
  WvRecord* rec = WavTraceShownRecord(t);
  WvTrace* tr = WavTrace(t);
  if (rec == nullptr || tr == nullptr || !(rec->xPerPoint > 0)) return;
  // Both sides are computed; within half a point they name the same point.
  if (std::fabs(WavScaleRightX(t) - libzksignal::WvPntXval(point, rec)) > rec->xPerPoint / 2) return;
  const double p = tr->xPerDiv / rec->xPerPoint;
  if (!(p > 0) || !std::isfinite(p)) return;
  // The left edge falls on a whole division, with the newest point in the last one: 305 points at
  // 30 per division and 10 divisions give 10 - 9 = 1, so the view starts at point 30.
  const double f = evenRound(std::floor(rec->curves[0].count / p) - (rec->xDivs - 1));
  const double left = libzksignal::WvPntXval(static_cast<int32_t>(evenRound(f * p)), rec);
  rec->xLeft = left;
  // Only the first trace is examined, and the others take its left edge so that the window keeps
  // one X range.
  WavForEachTrace(w, [&](int16_t, WvTrace& o) { o.xLeft = left; });
}

void MetRescaleLoggedTrace(int16_t w) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr || win->activeTrace == 0) return;
  const int16_t t = win->activeTrace;
  WvRecord* rec = WavTraceShownRecord(t);
  if (rec == nullptr) return;
  if (!(rec->xPerPoint > 0) || !std::isfinite(rec->xPerPoint)) rec->xPerPoint = 1;
  rec->xPerDiv = MetXPerDiv(rec->xPerPoint);
  // X per division is set before the left edge is asked for, since the width of the view depends
  // on it.
  WavScaleSetXPerDiv(rec->xPerDiv, t, false);
  double left = WavScaleMaxXLeft(t);
  rec->xLeft = left;
  WavScaleSetXLeft(left, t, false);
}

void MetRescaleWindowTraces(int16_t w) {
  WavForEachTrace(w, [](int16_t t, WvTrace&) {
    WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr) return;
    // Adding 0.5 before the floor picks the nearest power of ten, so a step of 0.01 gives -2 even
    // if its logarithm comes out slightly below -2. The step must be above 0 for the logarithm to
    // exist.
    if ((rec->yStepExp == kExponentNone || rec->yStepExp == kExponentUnset) && rec->yPerLevel > 0 &&
        std::isfinite(rec->yPerLevel))
      rec->yStepExp = static_cast<int16_t>(std::floor(std::log10(rec->yPerLevel) + 0.5));
    WavRegSetFullScale(*rec);
    rec->yPerDiv = MetYPerDiv(*rec, true);
    rec->yCentre = MetYCentre(*rec, rec->yPerDiv);
    WavScaleYDefault(t, false);
  });
}

}  // namespace zk
