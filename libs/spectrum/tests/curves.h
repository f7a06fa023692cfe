// A waveform curve built in code from levels and, optionally, point numbers.
#pragma once

#include <cstring>
#include <vector>

#include "zkbase.h"
#include "zksignal.h"

struct TestCurve {
  WvCurve c{};
  explicit TestCurve(const std::vector<int32_t>& levels, const std::vector<int32_t>& points = {}) {
    // The count comes from the levels alone, so a table of points needs at least as many entries.
    c.count = static_cast<int32_t>(levels.size());
    fill(&c.levelArray, levels);
    // Without points the handle stays 0, which is how a curve without an index table is given.
    if (!points.empty()) fill(&c.indexArray, points);
  }
  ~TestCurve() {
    GenElemsFree(&c.levelArray);
    GenElemsFree(&c.indexArray);
  }
  TestCurve(const TestCurve&) = delete;
  TestCurve& operator=(const TestCurve&) = delete;

 private:
  static void fill(ElemsHandle* h, const std::vector<int32_t>& v) {
    GenElemsAlloc(h, static_cast<int32_t>(v.size()), 4, 0);
    auto* p = static_cast<int32_t*>(GenElemsLock(h));
    std::memset(p, 0, MemSize(*h));
    // Skipped for an empty vector, whose data() may be null, which memcpy does not allow even for
    // zero bytes.
    if (!v.empty()) std::memcpy(p, v.data(), v.size() * 4);
    GenElemsUnlock(h);
  }
};
