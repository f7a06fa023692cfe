// Whole-curve statistics and arithmetic that respect the special levels.
#include <cmath>

#include "signal_math.h"
#include "zksignal.h"

using namespace zk::signal;

namespace {

struct Extremes {
  int32_t maxValid = kNotMeasured;
  int32_t minValid = kNotMeasured;
  int32_t maxAll = kNotMeasured;
  int32_t minAll = kNotMeasured;
  int16_t allValid = -1;
};

// The not-measured level marks an extreme that is not set yet.
void widen(int32_t v, int32_t& hi, int32_t& lo) {
  if (v > hi || hi == kNotMeasured) hi = v;
  if (v < lo || lo == kNotMeasured) lo = v;
}

bool extremesOf(const WvCurve& curve, Extremes& e) {
  CurveView view(curve);
  if (!view.ok()) return false;
  e = Extremes{};
  for (int32_t i = 0; i < view.samples(); ++i) {
    const int32_t v = view.level(i);
    if (isOrdinary(v))
      widen(v, e.maxValid, e.minValid);
    else
      e.allValid = 0;
    if (v != kNotMeasured) widen(v, e.maxAll, e.minAll);
  }
  return true;
}

// Applies `change` to every ordinary level of the three curves.
template <typename F>
void eachOrdinaryLevel(WvCurve* curves, F change) {
  if (curves == nullptr) return;
  for (int c = 0; c < 3; ++c) {
    if (curves[c].levelArray == 0) continue;
    CurveView view(curves[c]);
    if (!view.ok()) continue;
    int32_t* levels = view.levels();
    for (int32_t i = 0; i < view.samples(); ++i)
      if (isOrdinary(levels[i])) levels[i] = change(levels[i]);
  }
}

}  // namespace

ZK_API void WvCvLvlMinMax(const WvCurve* curve, int32_t* maxValid, int32_t* minValid, int32_t* maxAll,
                          int32_t* minAll, int16_t* allValid) {
  Extremes e;
  if (curve == nullptr || !extremesOf(*curve, e)) return;
  if (maxValid) *maxValid = e.maxValid;
  if (minValid) *minValid = e.minValid;
  if (maxAll) *maxAll = e.maxAll;
  if (minAll) *minAll = e.minAll;
  if (allValid) *allValid = e.allValid;
}

ZK_API int16_t WvLvlMinMax(WvRecord* record) {
  const int16_t n = WvCurves(record);
  bool first = true;
  for (int16_t c = 0; c < n; ++c) {
    Extremes e;
    if (!extremesOf(record->curves[c], e)) continue;
    record->curves[c].allValid = e.allValid;
    if (first) {
      record->maxValidLevel = e.maxValid;
      record->minValidLevel = e.minValid;
      record->maxLevel = e.maxAll;
      record->minLevel = e.minAll;
      first = false;
      continue;
    }
    if (e.maxValid > record->maxValidLevel) record->maxValidLevel = e.maxValid;
    if (e.maxAll > record->maxLevel) record->maxLevel = e.maxAll;
    auto lower = [](int32_t v, int32_t& into) {
      if (into == kNotMeasured || (v != kNotMeasured && v < into)) into = v;
    };
    lower(e.minValid, record->minValidLevel);
    lower(e.minAll, record->minLevel);
  }
  return static_cast<int16_t>(n - 1);
}

ZK_API void WvLvlsAdd(WvCurve* curves, int32_t delta) {
  // A sum beyond the ordinary range stops at its edge instead of wrapping or
  // landing on a special code.
  eachOrdinaryLevel(curves, [delta](int32_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + delta, kLowestLevel, kHighestLevel));
  });
}

ZK_API void WvLvlsDiv(WvCurve* curves, int32_t n) {
  if (n < 2) return;
  eachOrdinaryLevel(curves, [n](int32_t v) { return static_cast<int32_t>(std::trunc(double{1.0} * v / n)); });
}

ZK_API int16_t WvCvsAverage(const WvCurve* a, const WvCurve* b, WvCurve* result) {
  // Index arrays are refused before anything is locked or allocated, so that
  // the result curve keeps its old array and count.
  if (a->indexArray != 0 || b->indexArray != 0) return WV_AVERAGE_INDEXED;
  CurveView va(*a);
  if (!va.ok()) return WV_AVERAGE_NO_MEMORY;
  CurveView vb(*b);
  if (!vb.ok()) return WV_AVERAGE_NO_MEMORY;
  if (GenElemsAlloc(&result->levelArray, std::max(va.samples(), vb.samples()), 4, 0) != 0)
    return WV_AVERAGE_NO_MEMORY;
  GenElemsFree(&result->indexArray);
  ZkLockedBlock out(result->levelArray);
  if (!out) return WV_AVERAGE_NO_MEMORY;
  const int32_t n = std::min(va.samples(), vb.samples());
  int32_t* levels = out.as<int32_t>();
  int16_t status = WV_AVERAGE_ORDINARY;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t la = va.level(i);
    const int32_t lb = vb.level(i);
    int32_t v;
    if (la == kOverload || lb == kOverload)
      v = kOverload;
    else if (la == kUnderload || lb == kUnderload)
      v = kUnderload;
    else if (la == kNotMeasured || lb == kNotMeasured)
      v = kNotMeasured;
    else
      v = static_cast<int32_t>((int64_t{la} + lb) / 2);
    if (!isOrdinary(v)) status = WV_AVERAGE_SPECIAL;
    levels[i] = v;
  }
  result->count = n;
  result->allValid = status == WV_AVERAGE_ORDINARY ? ZK_TRUE : ZK_FALSE;
  return status;
}

ZK_API int32_t WvDistance(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (y1 == kRowNone) {
    if (y2 == kRowNone) return 1000;
    x1 = x2;
    y1 = y2;
  }
  if (y2 == kRowNone) {
    x2 = x1;
    y2 = y1;
  }
  auto sq = [](double v) { return v * v; };
  const double d1 = sq(double{1.0} * x - x1) + sq(double{1.0} * y - y1);
  const double len = sq(double{1.0} * x1 - x2) + sq(double{1.0} * y1 - y2);
  double r;
  if (len < 0.1) {
    r = d1;
  } else {
    const double d2 = sq(double{1.0} * x - x2) + sq(double{1.0} * y - y2);
    const double h = std::fabs(d2 - sq(d2 - d1 + len) / (4 * len));
    r = d1 - h > len ? d2 : d2 - h > len ? d1 : h;
  }
  // Far pairs exceed 32 bits; they saturate so that they stay the farthest.
  return static_cast<int32_t>(std::min(r, 2147483647.0));
}
