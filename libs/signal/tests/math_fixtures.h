// Records, traces and curves built in code for the signal-math tests.
#pragma once

#include <cstring>
#include <vector>

#include "zkbase.h"
#include "zksignal.h"

constexpr int32_t kOver = WV_LEVEL_OVERLOAD;
constexpr int32_t kUnder = WV_LEVEL_UNDERLOAD;
constexpr int32_t kNm = WV_LEVEL_NOT_MEASURED;

inline void fillArray(ElemsHandle* h, const std::vector<int32_t>& v) {
  GenElemsAlloc(h, static_cast<int32_t>(v.size()), 4, 0);
  auto* p = static_cast<int32_t*>(GenElemsLock(h));
  // The block can be larger than the vector because allocations round up, so its full size is
  // cleared first and the tail reads as zeros.
  std::memset(p, 0, MemSize(*h));
  if (!v.empty()) std::memcpy(p, v.data(), v.size() * 4);
  GenElemsUnlock(h);
}

// n must be 0 or more and lie within the array. If the lock gives no pointer, the result is n
// zeros.
inline std::vector<int32_t> readArray(ElemsHandle h, int32_t n) {
  std::vector<int32_t> v(static_cast<size_t>(n));
  auto* p = static_cast<int32_t*>(GenElemsLock(&h));
  if (p && n > 0) std::memcpy(v.data(), p, v.size() * 4);
  GenElemsUnlock(&h);
  return v;
}

inline void setCurve(WvCurve& c, const std::vector<int32_t>& levels,
                     const std::vector<int32_t>& points = {}) {
  c.count = static_cast<int32_t>(levels.size());
  fillArray(&c.levelArray, levels);
  // Without points the index handle keeps its value, 0 in a fresh curve, and sample k then stands
  // for point k.
  if (!points.empty()) fillArray(&c.indexArray, points);
}

// A record with X of point p = p x xPerPoint + xStart and Y = level x
// yPerLevel + yOffset; its curves are freed with it.
struct TestRecord {
  WvRecord r{};
  TestRecord() {
    // With both steps at 1 and the offsets at 0, X is the point number and Y the level: level 5
    // reads as 5.0.
    r.xPerPoint = 1.0;
    r.yPerLevel = 1.0;
    r.yDivs = 8;
    r.yPerDiv = 1.0;
  }
  ~TestRecord() {
    for (WvCurve& c : r.curves) {
      GenElemsFree(&c.levelArray);
      GenElemsFree(&c.indexArray);
    }
  }
  // A copy would hold the same array handles, and both destructors would free them.
  TestRecord(const TestRecord&) = delete;
  TestRecord& operator=(const TestRecord&) = delete;
  TestRecord& curve(int i, const std::vector<int32_t>& levels, const std::vector<int32_t>& points = {}) {
    setCurve(r.curves[i], levels, points);
    // This only grows, so it ends at the longest count: curves of 2, 2 and 3 samples give 3.
    if (r.points < r.curves[i].count) r.points = r.curves[i].count;
    return *this;
  }
};

struct TestCurveSlot {
  WvCurve c{};
  explicit TestCurveSlot(const std::vector<int32_t>& levels, const std::vector<int32_t>& points = {}) {
    setCurve(c, levels, points);
  }
  TestCurveSlot() = default;
  ~TestCurveSlot() {
    GenElemsFree(&c.levelArray);
    GenElemsFree(&c.indexArray);
  }
  TestCurveSlot(const TestCurveSlot&) = delete;
  TestCurveSlot& operator=(const TestCurveSlot&) = delete;
};

// All four arguments are doubles, so a wrong order compiles; X comes before Y. Fields not set here
// stay zero.
inline WvTrace makeTrace(double xLeft, double xPerDiv, double yCentre, double yPerDiv) {
  WvTrace t{};
  t.xLeft = xLeft;
  t.xPerDiv = xPerDiv;
  t.yCentre = yCentre;
  t.yPerDiv = yPerDiv;
  return t;
}
