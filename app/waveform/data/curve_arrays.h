// A curve's samples as the program reads them: copied out of the element
// arrays of zkbase, never more than the count and both arrays hold, so a
// count from a file or the instrument cannot lead a read past an array.
#pragma once

#include <cstdint>
#include <vector>

#include "zksignal.h"

namespace zk {

struct CurveSamples {
  bool ok = false;  // false: no level array, or an array could not be locked
  bool indexed = false;
  int32_t first = 0;  // the sample levels[0] is
  int32_t total = 0;  // the samples the curve holds
  std::vector<int32_t> levels;
  std::vector<int32_t> points;  // one per level when indexed, else empty

  int32_t size() const { return static_cast<int32_t>(levels.size()); }
  int32_t point(int32_t k) const { return indexed ? points[static_cast<size_t>(k)] : first + k; }
};

// The samples from `from` up to before `to`, of those the curve holds.
CurveSamples WavCurveRead(const WvCurve& curve, int32_t from = 0, int32_t to = INT32_MAX);
// Writes levels back over the start of the curve's level array; false when
// the array cannot take them.
bool WavCurveWriteLevels(WvCurve& curve, const std::vector<int32_t>& levels);

}  // namespace zk
