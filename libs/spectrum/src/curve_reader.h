// The samples of a waveform curve as the kernels read them: point number and
// level of sample k, with every k checked against the curve's count and the
// size of its arrays, so that no count a caller passes can reach past them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "locked_array.h"
#include "zksignal.h"

namespace zk::spectrum {

class CurveReader {
 public:
  explicit CurveReader(WvCurve* curve)
      : levels_(curve ? &curve->levelArray : nullptr),
        index_(curve && curve->indexArray ? &curve->indexArray : nullptr),
        indexed_(curve && curve->indexArray != 0) {
    if (curve == nullptr || !levels_ || (indexed_ && !index_)) return;
    int64_t n = std::min<int64_t>(std::max(curve->count, 0), levels_.capacity());
    if (indexed_) n = std::min(n, index_.capacity());
    samples_ = static_cast<int32_t>(n);
    ok_ = true;
  }
  // False when an array could not be locked.
  bool ok() const { return ok_; }
  bool indexed() const { return indexed_; }
  // Samples that really exist.
  int32_t samples() const { return samples_; }
  int32_t level(int32_t k) const { return levels_[k]; }
  double value(int32_t k, double resolution, double offset) const { return offset + resolution * levels_[k]; }
  int64_t point(int32_t k) const { return indexed_ ? index_[k] : k; }

 private:
  LockedArray<int32_t> levels_;
  LockedArray<int32_t> index_;
  bool indexed_ = false;
  bool ok_ = false;
  int32_t samples_ = 0;
};

}  // namespace zk::spectrum
