// The transform's checks and scaling, and the kernels that read its result.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "locked_array.h"
#include "real_transform.h"
#include "zkspectrum.h"

namespace {

using zk::spectrum::LockedArray;

bool isPowerOfTwo(int32_t n) { return n >= 1 && (n & (n - 1)) == 0; }

}  // namespace

ZK_API int16_t FftCalc(ElemsHandle* realParts, ElemsHandle* imagParts, int32_t n) {
  // Only a power of two has a radix-2 transform; any other length is refused
  // rather than run into a reordering that would never end.
  if (!isPowerOfTwo(n)) return FFT_NOT_DONE;
  const double factor = 2.0 / (std::numbers::sqrt2 * n);
  LockedArray<double> re(realParts);
  if (!re || re.capacity() < n) return FFT_NOT_DONE;
  LockedArray<double> im(imagParts);
  if (!im || im.capacity() < n || im.data() == re.data()) return FFT_NOT_DONE;
  if (n == 1) {
    im[0] = 0.0;  // one sample is its own mean
    return FFT_DONE;
  }
  return zk::spectrum::realTransform(re.data(), im.data(), n, factor) ? FFT_DONE : FFT_NOT_DONE;
}

ZK_API void FftCalcMag(ElemsHandle* realParts, ElemsHandle* imagParts, ElemsHandle* magnitudes, int32_t n) {
  if (n <= 0) return;
  LockedArray<double> re(realParts);
  if (!re || re.capacity() < n) return;
  LockedArray<double> im(imagParts);
  if (!im || im.capacity() < n) return;
  LockedArray<double> mag(magnitudes);
  if (!mag || mag.capacity() < n) return;
  mag[0] = re[0];  // the mean keeps its sign
  for (int32_t i = 1; i < n; ++i) mag[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

ZK_API void FftCalcKfactor(ElemsHandle* magnitudes, int32_t length, double* kFactor, int32_t step) {
  if (kFactor == nullptr) return;
  double num = 0.0;
  double den = 0.0;
  // A step of 0 (no whole period) has no harmonics; it would never advance.
  LockedArray<double> mag(magnitudes);
  if (mag && step >= 1) {
    const int64_t end = std::min<int64_t>(length, mag.capacity());
    for (int64_t b = step; b < end; b += step) {
      const double v2 = mag[b] * mag[b];
      const double h = static_cast<double>(b / step);
      num += v2 * h * h;
      den += v2;
    }
  }
  *kFactor = den == 0.0 ? 0.0 : num / den;
}

ZK_API double FftCalcMaxRMS(ElemsHandle* magnitudes, int32_t first, int32_t last, int32_t step) {
  LockedArray<double> mag(magnitudes);
  if (!mag || mag.capacity() == 0) return 0.0;
  // Only the i whose line i x step lies in the array are visited, so a wide
  // range costs no more than the array is long.
  int64_t lo = first;
  int64_t hi = last;
  const int64_t top = mag.capacity() - 1;
  if (step > 0) {
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, top / step);
  } else if (step < 0) {
    lo = std::max<int64_t>(lo, -(top / -int64_t{step}));
    hi = std::min<int64_t>(hi, 0);
  } else if (lo <= hi) {
    lo = hi = 0;
  }
  double m = 0.0;
  for (int64_t i = lo; i <= hi; ++i) m = std::max(m, std::fabs(mag[i * step]));
  return m;
}
