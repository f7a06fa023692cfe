/*
 * Works out how far a window's scales may go and which part of a record each trace shows. The
 * window limits fold over the traces that show a record, through forEachShown, taking the smallest
 * or largest answer; the trace functions combine the trace's current scale with its record.
 * Nothing is cached or changed here, so a limit holds just until a scale, a record or the set of
 * traces changes, and must then be asked for again.
 */
#include "waveform/data/scale_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

// Bounds the raising loop in WavWindowAllPointsXPerDiv, which could otherwise run on when a step
// no longer widens the view.
constexpr int kRaiseLimit = 400;
// One below the largest int32_t, so a room in divisions still fits that type.
constexpr double kLargestRoom = 2147483646;

template <typename F>
void forEachShown(int16_t w, F&& f) {
  WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
    if (WvRecord* rec = WavTraceShownRecord(t)) f(t, tr, *rec);
  });
}

// The smallest exponent is the finest grain, so no record's resolution is lost when the window's X
// is snapped.
int16_t smallestExp(int16_t w, int16_t WvRecord::*field) {
  int16_t e = std::numeric_limits<int16_t>::max();
  forEachShown(
      w, [&](int16_t, WvTrace&, WvRecord& rec) { e = std::min(e, WavScaleUsableExponent(rec.*field)); });
  // Usable exponents end at 300, so the start value can survive only if no trace shows a record.
  return e == std::numeric_limits<int16_t>::max() ? 0 : e;
}

}  // namespace

int16_t WavWindowXStepExp(int16_t w) { return smallestExp(w, &WvRecord::xStepExp); }
int16_t WavWindowXLeadExp(int16_t w) { return smallestExp(w, &WvRecord::xLeadExp); }

double WavWindowSmallestXPerDiv(int16_t w) {
  double v = std::numeric_limits<double>::infinity();
  forEachShown(w, [&](int16_t, WvTrace&, WvRecord& rec) { v = std::min(v, WavRecSmallestXPerDiv(rec)); });
  return std::isfinite(v) ? v : 0;
}

double WavWindowRoundXPerDiv(int16_t w, double v) {
  // Raises first and snaps second: at exponent -3 a value of 0.0123 becomes 0.012.
  return WavSnap(std::max(v, WavWindowSmallestXPerDiv(w)), WavScalePow10(WavWindowXStepExp(w)));
}

double WavWindowAllPointsXPerDiv(int16_t w) {
  double value = 0;
  double span = -std::numeric_limits<double>::infinity();
  forEachShown(w, [&](int16_t, WvTrace&, WvRecord& rec) {
    const double v = WavRecAllPointsXPerDiv(rec);
    const double s = WavRegLastX(rec) - WavRegFirstX(rec);
    // Among records that need the same X per division the longest span counts, because the
    // window's extent is compared with it below.
    if (v > value || (v == value && s > span)) {
      value = v;
      span = s;
    }
  });
  const double extent = WavWindowXSpan(w);
  const WvRecord* active = WavWindowShownRecord(w);
  if (active != nullptr && extent > span && std::isfinite(extent)) {
    const double divs = WavWindowDivisions(w, true);
    // Records that start at different X can together span more than the longest of them. If the
    // value is 1 with 10 divisions and the extent is 15, one 1-2-5 step raises it to 2, and 20
    // covers the extent.
    for (int i = 0; i < kRaiseLimit && divs * value < extent; ++i)
      value = WavScaleStepAbove(value, 0, active->xStepKind, WavWindowXStepExp(w), false);
  }
  return value;
}

double WavScaleMaxXLeft(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  const double first = WavRegFirstX(*rec);
  if (tr->allPoints != 0 || !(tr->xPerDiv > 0)) return first;
  const double width = WavRecXDivs(*rec) * tr->xPerDiv;
  const double last = WavRegLastX(*rec);
  if (last - width <= first) return first;
  // The view moves in whole divisions from the first X until its right edge passes the last one.
  // With X from 0 to 25 and 10 divisions of 1, that is 15 + 1 = 16 steps, a view from 16 to 26.
  const double steps = std::trunc((last - width - first) / tr->xPerDiv) + 1;
  return std::isfinite(steps) ? first + steps * tr->xPerDiv : first;
}

ScaleRange WavWindowXLeftRange(int16_t w) {
  ScaleRange r;
  r.low = WavWindowMinX(w);
  r.high = -std::numeric_limits<double>::infinity();
  forEachShown(w, [&](int16_t t, WvTrace&, WvRecord&) { r.high = std::max(r.high, WavScaleMaxXLeft(t)); });
  const WvTrace* active = WavTrace(WavWindowActiveTrace(w));
  // A view of all points has nowhere to scroll, so the range shrinks to its low end.
  if (active != nullptr && active->allPoints != 0) r.high = r.low;
  // Also replaces the minus infinity left when no trace shows a record.
  r.high = std::max(r.high, r.low);
  return r;
}

ScaleRange WavWindowYRoom(int16_t w) {
  ScaleRange room;
  forEachShown(w, [&](int16_t, WvTrace& tr, WvRecord& rec) {
    if (tr.yPerDiv == 0) return;
    const double span = WavRecYDivs(rec) * tr.yPerDiv;
    const double grain = WavRecYValueGrain(rec);
    // Half a view beyond the extreme lets the highest level scroll down to the bottom edge. With a
    // highest Y of 3, 8 divisions of 1 and centre 0, top is 7 and the room is 7 divisions; at
    // centre 7 the view starts at 3.
    const double top = WavSnap(libzksignal::WvLvlYval(rec.maxValidLevel, &rec) + span / 2, grain);
    const double bottom = WavSnap(libzksignal::WvLvlYval(rec.minValidLevel, &rec) - span / 2, grain);
    const double up = (top - tr.yCentre) / tr.yPerDiv;
    const double down = (tr.yCentre - bottom) / tr.yPerDiv;
    if (std::isfinite(up)) room.high = std::max(room.high, up);
    if (std::isfinite(down)) room.low = std::max(room.low, down);
  });
  room.low = std::clamp(room.low, 0.0, kLargestRoom);
  room.high = std::clamp(room.high, 0.0, kLargestRoom);
  return room;
}

ScaleRange WavTraceYCentreRange(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return {};
  const ScaleRange room = WavWindowYRoom(tr->windowNo);
  // Turns the shared divisions into this trace's own units: a room of 7 up, 0.5 per division and
  // centre 1 give a high of 4.5.
  return {tr->yCentre - room.low * tr->yPerDiv, tr->yCentre + room.high * tr->yPerDiv};
}

double WavScaleYBottom(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  return tr->yCentre - WavRecYDivs(*rec) * tr->yPerDiv / 2;
}

double WavScaleYTop(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  return tr->yCentre + WavRecYDivs(*rec) * tr->yPerDiv / 2;
}

double WavScaleRightX(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  return tr->xLeft + WavRecXDivs(*rec) * tr->xPerDiv;
}

int32_t WavScaleFirstShownPoint(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  // The inner max keeps the upper bound from falling below 0 for a record without points.
  return std::clamp(libzksignal::WvXvalPnt(tr->xLeft, rec), 0, std::max(rec->points - 1, 0));
}

int32_t WavScaleLastShownPoint(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  if (tr->allPoints != 0) return std::max(rec->points - 1, 0);
  return std::clamp(libzksignal::WvXvalPnt(WavScaleRightX(t), rec), 0, std::max(rec->points - 1, 0));
}

int32_t WavScaleShownPointCount(int16_t t) {
  const WvRecord* rec = WavTraceShownRecord(t);
  if (rec == nullptr) return 0;
  int64_t n = int64_t{WavScaleLastShownPoint(t)} - WavScaleFirstShownPoint(t) + 1;
  // A partial view counts intervals, a full one points: points 100 to 200 of 1000 count as 100,
  // while 0 to 999 count as 1000. An empty record starts at 1 and is clamped to 0.
  if (n < rec->points) n -= 1;
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, rec->points));
}

bool WavWindowShowsAllPoints(int16_t w) {
  // Stays true for a window in which no trace shows a record.
  bool all = true;
  forEachShown(w, [&](int16_t t, WvTrace&, WvRecord& rec) {
    if (WavScaleShownPointCount(t) != rec.points) all = false;
  });
  return all;
}

bool WavScaleXAtDefault(int16_t w) {
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return true;
  const int16_t e = WavWindowXStepExp(w);
  // A view of all points is not the default, even if its numbers happen to match.
  return tr->allPoints == 0 && GeneralNearlyEqual(tr->xLeft, rec->xLeft, e) &&
         GeneralNearlyEqual(tr->xPerDiv, rec->xPerDiv, e);
}

bool WavScaleYAtDefault(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return true;
  const int16_t e = WavScaleUsableExponent(rec->yStepExp);
  return GeneralNearlyEqual(tr->yPerDiv, rec->yPerDiv, e) && GeneralNearlyEqual(tr->yCentre, rec->yCentre, e);
}

}  // namespace zk
