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

// v where `mask` is 0, `other` where it is all ones: a choice written in
// bits, which gcc runs on vectors where it leaves `?:` scalar.
int32_t unlessMasked(int32_t mask, int32_t v, int32_t other) { return (v & ~mask) | (other & mask); }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// A copy for processors with 256-bit integer vectors, whose minimum and
// maximum are one instruction each; the loader picks it when the library
// loads.
#define ZK_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define ZK_VECTOR_CLONES
#endif

// One pass without branches, so that the compiler runs it on vectors: a
// level that does not count for an extreme stands in as the far end of the
// range, which never moves it. An extreme still at that end after the pass
// is only real when a level counted for it.
ZK_VECTOR_CLONES
bool extremesOf(const WvCurve& curve, Extremes& e) {
  CurveView view(curve);
  if (!view.ok()) return false;
  e = Extremes{};
  const int32_t* levels = view.levels();
  int32_t maxValid = INT32_MIN, minValid = INT32_MAX, maxAll = INT32_MIN, minAll = INT32_MAX;
  int32_t anySpecial = 0, anyOrdinary = 0, anyMeasured = 0;
  for (int32_t i = 0; i < view.samples(); ++i) {
    const int32_t v = levels[i];
    const int32_t special = -static_cast<int32_t>(!isOrdinary(v));
    const int32_t unmeasured = -static_cast<int32_t>(v == kNotMeasured);
    maxValid = std::max(maxValid, unlessMasked(special, v, INT32_MIN));
    minValid = std::min(minValid, unlessMasked(special, v, INT32_MAX));
    maxAll = std::max(maxAll, unlessMasked(unmeasured, v, INT32_MIN));
    minAll = std::min(minAll, unlessMasked(unmeasured, v, INT32_MAX));
    anySpecial |= special;
    anyOrdinary |= ~special;
    anyMeasured |= ~unmeasured;
  }
  if (anyOrdinary) {
    e.maxValid = maxValid;
    e.minValid = minValid;
  }
  if (anyMeasured) {
    e.maxAll = maxAll;
    e.minAll = minAll;
  }
  if (anySpecial) e.allValid = 0;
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
