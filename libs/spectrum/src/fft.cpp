// The radix-2 transform and the kernels that read its result.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "locked_array.h"
#include "zkspectrum.h"

namespace {

using zk::spectrum::LockedArray;

bool isPowerOfTwo(int32_t n) { return n >= 1 && (n & (n - 1)) == 0; }

// e^(-2 pi i k / n) for k below n / 2, in two arrays. Computing every entry
// with cos and sin would cost more than the transform itself, and the
// one-multiplication recurrence loses digits over 8192 steps, so each entry is
// the product of a coarse factor and a fine one, both from cos and sin: about
// 2 sqrt(n) calls and a rounding error of a few units in the last place.
void twiddles(int32_t n, std::vector<double>& wr, std::vector<double>& wi) {
  const int32_t half = n / 2;
  wr.resize(static_cast<size_t>(half));
  wi.resize(static_cast<size_t>(half));
  int32_t fine = 1;
  while (fine * fine < half) fine *= 2;
  const double step = -2.0 * std::numbers::pi / n;
  std::vector<double> fr(static_cast<size_t>(fine)), fi(static_cast<size_t>(fine));
  for (int32_t m = 0; m < fine; ++m) {
    fr[m] = std::cos(step * m);
    fi[m] = std::sin(step * m);
  }
  for (int32_t c = 0; c < half; c += fine) {
    const double cr = std::cos(step * c);
    const double ci = std::sin(step * c);
    for (int32_t m = 0; m < fine && c + m < half; ++m) {
      wr[c + m] = cr * fr[m] - ci * fi[m];
      wi[c + m] = cr * fi[m] + ci * fr[m];
    }
  }
}

// In-place forward transform X[k] = sum x[t] e^(-2 pi i k t / n), n a power
// of two: one bit-reversal pass, then log2 n butterfly stages.
void transform(double* re, double* im, int32_t n) {
  for (int32_t i = 0, j = 0; i < n - 1; ++i) {
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
    int32_t k = n / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  if (n < 2) return;
  std::vector<double> wr, wi;
  twiddles(n, wr, wi);
  for (int32_t half = 1; half < n; half *= 2) {
    const int32_t stride = n / (2 * half);
    for (int32_t start = 0; start < n; start += 2 * half) {
      double* ar = re + start;
      double* ai = im + start;
      double* br = ar + half;
      double* bi = ai + half;
      for (int32_t m = 0; m < half; ++m) {
        const double ur = wr[static_cast<size_t>(m) * stride];
        const double ui = wi[static_cast<size_t>(m) * stride];
        const double tr = ur * br[m] - ui * bi[m];
        const double ti = ur * bi[m] + ui * br[m];
        br[m] = ar[m] - tr;
        bi[m] = ai[m] - ti;
        ar[m] += tr;
        ai[m] += ti;
      }
    }
  }
}

}  // namespace

ZK_API int16_t FftCalc(ElemsHandle* realParts, ElemsHandle* imagParts, int32_t n) {
  // Only a power of two can be transformed: any other length would never end
  // the bit-reversal walk.
  if (!isPowerOfTwo(n)) return 0;
  const double factor = 2.0 / (std::numbers::sqrt2 * n);
  LockedArray<double> re(realParts);
  if (!re || re.capacity() < n) return 0;
  LockedArray<double> im(imagParts);
  if (!im || im.capacity() < n || im.data() == re.data()) return 0;
  for (int32_t i = 0; i < n; ++i) im[i] = 0.0;
  transform(re.data(), im.data(), n);
  re[0] /= n;
  for (int32_t i = 1; i <= n / 2 && i < n; ++i) {
    re[i] *= factor;
    im[i] *= factor;
  }
  return -1;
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
