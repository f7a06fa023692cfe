// Curves, records and element arrays built in code for the libraries' tests.
// Each owns the element arrays it allocates and frees them when it goes out
// of scope.
#pragma once

#include <cstring>
#include <vector>

#include "zkbase.h"
#include "zksignal.h"

namespace zk::test {

constexpr int32_t kOver = WV_LEVEL_OVERLOAD;
constexpr int32_t kUnder = WV_LEVEL_UNDERLOAD;
constexpr int32_t kNm = WV_LEVEL_NOT_MEASURED;

// An int32 element array holding v (the rest of a rounded-up block zeroed).
inline void fillArray(ElemsHandle* h, const std::vector<int32_t>& v) {
  GenElemsAlloc(h, static_cast<int32_t>(v.size()), 4, 0);
  auto* p = static_cast<int32_t*>(GenElemsLock(h));
  std::memset(p, 0, MemSize(*h));
  if (!v.empty()) std::memcpy(p, v.data(), v.size() * 4);
  GenElemsUnlock(h);
}

inline std::vector<int32_t> readArray(ElemsHandle h, int32_t n) {
  std::vector<int32_t> v(static_cast<size_t>(n));
  auto* p = static_cast<int32_t*>(GenElemsLock(&h));
  if (p && n > 0) std::memcpy(v.data(), p, v.size() * 4);
  GenElemsUnlock(&h);
  return v;
}

// Levels and, when given, point numbers; count is the number of levels.
inline void setCurve(WvCurve& c, const std::vector<int32_t>& levels,
                     const std::vector<int32_t>& points = {}) {
  c.count = static_cast<int32_t>(levels.size());
  fillArray(&c.levelArray, levels);
  if (!points.empty()) fillArray(&c.indexArray, points);
}

struct TestCurve {
  WvCurve c{};
  TestCurve() = default;
  explicit TestCurve(const std::vector<int32_t>& levels, const std::vector<int32_t>& points = {}) {
    setCurve(c, levels, points);
  }
  ~TestCurve() {
    GenElemsFree(&c.levelArray);
    GenElemsFree(&c.indexArray);
  }
  TestCurve(const TestCurve&) = delete;
  TestCurve& operator=(const TestCurve&) = delete;
};

// A record with X of point p = p x xPerPoint + xStart and Y = level x
// yPerLevel + yOffset; its curves are freed with it.
struct TestRecord {
  WvRecord r{};
  TestRecord() {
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
  TestRecord(const TestRecord&) = delete;
  TestRecord& operator=(const TestRecord&) = delete;
  TestRecord& curve(int i, const std::vector<int32_t>& levels, const std::vector<int32_t>& points = {}) {
    setCurve(r.curves[i], levels, points);
    if (r.points < r.curves[i].count) r.points = r.curves[i].count;
    return *this;
  }
};

inline WvTrace makeTrace(double xLeft, double xPerDiv, double yCentre, double yPerDiv) {
  WvTrace t{};
  t.xLeft = xLeft;
  t.xPerDiv = xPerDiv;
  t.yCentre = yCentre;
  t.yPerDiv = yPerDiv;
  return t;
}

// An element array of doubles, at least `atLeast` long (zeros after values).
struct DblArray {
  ElemsHandle h = 0;
  explicit DblArray(const std::vector<double>& values, int32_t atLeast = 0) {
    const int32_t n =
        static_cast<int32_t>(values.size()) > atLeast ? static_cast<int32_t>(values.size()) : atLeast;
    GenElemsAllocDbl(&h, n, 0);
    auto* p = static_cast<double*>(GenElemsLock(&h));
    std::memset(p, 0, MemSize(h));
    if (!values.empty()) std::memcpy(p, values.data(), values.size() * sizeof(double));
    GenElemsUnlock(&h);
  }
  ~DblArray() { GenElemsFree(&h); }
  DblArray(const DblArray&) = delete;
  DblArray& operator=(const DblArray&) = delete;
  std::vector<double> read(size_t n) {
    std::vector<double> out(n);
    auto* p = static_cast<double*>(GenElemsLock(&h));
    std::memcpy(out.data(), p, n * sizeof(double));
    GenElemsUnlock(&h);
    return out;
  }
};

}  // namespace zk::test
