/*
 * Copies levels and point indices out of zkbase element blocks, and levels back in, holding a
 * block's lock only for the memcpy. A read first cuts the requested range down to the samples
 * held; a write that does not fit is refused whole, and one that succeeds moves the curve's
 * generation on.
 */
#include "waveform/data/curve_arrays.h"

#include <algorithm>
#include <cstring>

#include "services/core/binding/zkbase_exports.h"
#include "waveform/data/level_generation.h"

namespace zk {
namespace {

// Elements of 4 bytes that the array's block holds.
int64_t capacity(ElemsHandle h) { return h == 0 ? 0 : libzkbase::MemSize(h) / 4; }

bool readArray(ElemsHandle h, int64_t from, int64_t n, std::vector<int32_t>& out) {
  ElemsHandle handle = h;
  const auto* data = static_cast<const char*>(libzkbase::GenElemsLock(&handle));
  if (data == nullptr) return false;
  out.resize(static_cast<size_t>(n));
  if (n > 0) std::memcpy(out.data(), data + from * 4, static_cast<size_t>(n) * 4);
  libzkbase::GenElemsUnlock(&handle);
  return true;
}

}  // namespace

CurveSamples WavCurveRead(const WvCurve& curve, int32_t from, int32_t to) {
  CurveSamples s;
  if (curve.levelArray == 0) return s;
  s.indexed = curve.indexArray != 0;
  int64_t n = std::clamp<int64_t>(curve.count, 0, capacity(curve.levelArray));
  if (s.indexed) n = std::min(n, capacity(curve.indexArray));
  s.total = static_cast<int32_t>(n);
  // With 100 samples held, from 90 and to 200 read samples 90 to 99; a `to` below `from` reads
  // none.
  const int64_t start = std::clamp<int64_t>(from, 0, n);
  const int64_t end = std::clamp<int64_t>(to, start, n);
  s.first = static_cast<int32_t>(start);
  s.ok = readArray(curve.levelArray, start, end - start, s.levels) &&
         (!s.indexed || readArray(curve.indexArray, start, end - start, s.points));
  // The levels may already be copied when the index array fails to lock, so both go.
  if (!s.ok) {
    s.levels.clear();
    s.points.clear();
  }
  return s;
}

bool WavCurveWriteLevels(WvCurve& curve, const std::vector<int32_t>& levels) {
  // A shorter vector leaves the later levels and the count as they were.
  if (static_cast<int64_t>(levels.size()) > capacity(curve.levelArray)) return false;
  void* data = libzkbase::GenElemsLock(&curve.levelArray);
  if (data == nullptr) return false;
  if (!levels.empty()) std::memcpy(data, levels.data(), levels.size() * 4);
  libzkbase::GenElemsUnlock(&curve.levelArray);
  WavLevelsRewritten(curve);
  return true;
}

}  // namespace zk
