// Element arrays of doubles built from and read into std::vectors.
#pragma once

#include <cstring>
#include <vector>

#include "zkbase.h"

struct DblArray {
  ElemsHandle h = 0;
  explicit DblArray(const std::vector<double>& values, int32_t atLeast = 0) {
    // The larger of the two lengths wins: four values with atLeast 1024 give 1024 elements, the
    // last 1020 of them zero from the memset.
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
  // Copies the first n elements out, so the result outlives the lock. n is not checked against the
  // block and must not exceed its elements.
  std::vector<double> read(size_t n) {
    std::vector<double> out(n);
    auto* p = static_cast<double*>(GenElemsLock(&h));
    std::memcpy(out.data(), p, n * sizeof(double));
    GenElemsUnlock(&h);
    return out;
  }
};
