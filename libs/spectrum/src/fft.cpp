// The transform of a power-of-two number of real samples, and the kernels
// that read its result.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "locked_array.h"
#include "zkspectrum.h"

namespace {

using zk::spectrum::LockedArray;

bool isPowerOfTwo(int32_t n) { return n >= 1 && (n & (n - 1)) == 0; }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZK_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define ZK_VECTOR_CLONES
#endif

// b := a x c over `count` complex values in split arrays that do not overlap.
ZK_VECTOR_CLONES
void rotate(const double* __restrict ar, const double* __restrict ai, double* __restrict br,
            double* __restrict bi, int32_t count, double cr, double ci) {
  for (int32_t k = 0; k < count; ++k) {
    br[k] = ar[k] * cr - ai[k] * ci;
    bi[k] = ar[k] * ci + ai[k] * cr;
  }
}

// c := a x b element by element over `count` complex values.
ZK_VECTOR_CLONES
void rotateEach(const double* __restrict ar, const double* __restrict ai, const double* __restrict br,
                const double* __restrict bi, double* __restrict cr, double* __restrict ci, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    cr[k] = ar[k] * br[k] - ai[k] * bi[k];
    ci[k] = ar[k] * bi[k] + ai[k] * br[k];
  }
}

// e^(-2 pi i k / n) for k below n / 2 (n at least 2). Calling cos and sin
// for every entry would cost more than the transform itself, and a running
// product loses a digit every few thousand steps; here entry k is the product
// of the exact factors of its binary digits, one cos and sin per digit, so no
// entry carries more than log2 n roundings.
void twiddles(int32_t n, double* wr, double* wi) {
  const int32_t half = n / 2;
  wr[0] = 1.0;
  wi[0] = 0.0;
  for (int32_t bit = 1; bit < half; bit *= 2) {
    const double angle = -2.0 * std::numbers::pi * bit / n;
    rotate(wr, wi, wr + bit, wi + bit, bit, std::cos(angle), std::sin(angle));
  }
}

// Two radix-2 stages fused over one group of 4h points (a radix-4 step):
// with w1 = e^(-2 pi i j / 2h), w2 = e^(-2 pi i j / 4h) and w3 = w1 w2, the
// quarters a0..a3 become (a0 + w1 a1) +- (w2 a2 + w3 a3) in quarters 0 and 2
// and (a0 - w1 a1) -+ i (w2 a2 - w3 a3) in quarters 1 and 3. The quarters
// never overlap, which lets the compiler use vector registers; on x86-64 a
// second copy for processors with 256-bit vectors and fused multiply-add is
// chosen when the library loads.
ZK_VECTOR_CLONES
void fusedPair(double* __restrict r0, double* __restrict i0, double* __restrict r1, double* __restrict i1,
               double* __restrict r2, double* __restrict i2, double* __restrict r3, double* __restrict i3,
               const double* __restrict w1r, const double* __restrict w1i, const double* __restrict w2r,
               const double* __restrict w2i, const double* __restrict w3r, const double* __restrict w3i,
               int32_t h) {
  for (int32_t j = 0; j < h; ++j) {
    const double br = w1r[j] * r1[j] - w1i[j] * i1[j];
    const double bi = w1r[j] * i1[j] + w1i[j] * r1[j];
    const double cr = w2r[j] * r2[j] - w2i[j] * i2[j];
    const double ci = w2r[j] * i2[j] + w2i[j] * r2[j];
    const double dr = w3r[j] * r3[j] - w3i[j] * i3[j];
    const double di = w3r[j] * i3[j] + w3i[j] * r3[j];
    const double pr = r0[j] + br, pi = i0[j] + bi;
    const double qr = r0[j] - br, qi = i0[j] - bi;
    const double rr = cr + dr, ri = ci + di;
    const double sr = cr - dr, si = ci - di;
    r0[j] = pr + rr;
    i0[j] = pi + ri;
    r2[j] = pr - rr;
    i2[j] = pi - ri;
    r1[j] = qr + si;
    i1[j] = qi - sr;
    r3[j] = qr - si;
    i3[j] = qi + sr;
  }
}

// One radix-2 stage over the two halves of the data with e^(-2 pi i j / 2h).
ZK_VECTOR_CLONES
void lastStage(double* __restrict r0, double* __restrict i0, double* __restrict r1, double* __restrict i1,
               const double* __restrict wr, const double* __restrict wi, int32_t h) {
  for (int32_t j = 0; j < h; ++j) {
    const double tr = wr[j] * r1[j] - wi[j] * i1[j];
    const double ti = wr[j] * i1[j] + wi[j] * r1[j];
    r1[j] = r0[j] - tr;
    i1[j] = i0[j] - ti;
    r0[j] += tr;
    i0[j] += ti;
  }
}

// Complex transform of the m points (a power of two) x[t] = (pairs[2t],
// pairs[2t + 1]) into zr, zi, split into real and imaginary arrays. The
// first two stages multiply by 1 and -i only and read the input straight in
// bit-reversed order; the remaining stages go in pairs (a radix-2 step and
// the next one fused), so each pair passes over the data once, and an odd
// stage comes last, where its loop is longest. `tr`, `ti` hold for every
// half-width h the factors e^(-2 pi i j / 2h), j below h, at [h + j].
void complexTransform(const double* pairs, double* zr, double* zi, int32_t m, const double* tr,
                      const double* ti, double* w3r, double* w3i) {
  if (m == 1) {
    zr[0] = pairs[0];
    zi[0] = pairs[1];
    return;
  }
  if (m == 2) {
    zr[0] = pairs[0] + pairs[2];
    zi[0] = pairs[1] + pairs[3];
    zr[1] = pairs[0] - pairs[2];
    zi[1] = pairs[1] - pairs[3];
    return;
  }
  // Point 4r + i of the bit-reversed order is input q + i m / 4 in the
  // order 0, 2, 1, 3, where q is r with its bits reversed over m / 4.
  const int32_t quarter = m / 4;
  const std::unique_ptr<int32_t[]> reversed(new int32_t[static_cast<size_t>(quarter)]);
  reversed[0] = 0;
  for (int32_t t = 0; t < quarter / 2; ++t) {
    const int32_t r = reversed[t] >> 1;
    reversed[2 * t] = r;
    reversed[2 * t + 1] = r | (quarter >> 1);
  }
  for (int32_t r = 0; r < quarter; ++r) {
    const double* a0 = pairs + 2 * reversed[r];
    const double* a1 = a0 + 2 * 2 * quarter;
    const double* a2 = a0 + 2 * quarter;
    const double* a3 = a1 + 2 * quarter;
    const double b0r = a0[0] + a1[0], b0i = a0[1] + a1[1];
    const double b1r = a0[0] - a1[0], b1i = a0[1] - a1[1];
    const double b2r = a2[0] + a3[0], b2i = a2[1] + a3[1];
    const double b3r = a2[0] - a3[0], b3i = a2[1] - a3[1];
    const int32_t s = 4 * r;
    zr[s] = b0r + b2r;
    zi[s] = b0i + b2i;
    zr[s + 2] = b0r - b2r;
    zi[s + 2] = b0i - b2i;
    zr[s + 1] = b1r + b3i;
    zi[s + 1] = b1i - b3r;
    zr[s + 3] = b1r - b3i;
    zi[s + 3] = b1i + b3r;
  }
  int32_t h = 4;
  for (; 4 * h <= m; h *= 4) {
    rotateEach(tr + h, ti + h, tr + 2 * h, ti + 2 * h, w3r, w3i, h);
    for (int32_t s = 0; s < m; s += 4 * h)
      fusedPair(zr + s, zi + s, zr + s + h, zi + s + h, zr + s + 2 * h, zi + s + 2 * h, zr + s + 3 * h,
                zi + s + 3 * h, tr + h, ti + h, tr + 2 * h, ti + 2 * h, w3r, w3i, h);
  }
  if (h < m) lastStage(zr, zi, zr + h, zi + h, tr + h, ti + h, h);
}

// Bins 1 to m - 1 of a real signal of n = 2m points from the transform Z of
// its even (real part) and odd (imaginary part) samples: the lower bins
// scaled by `factor` into lo, the upper bins n - k unscaled into hi (hi
// points at bin n - m, so that bin n - k is hi[m - k]).
ZK_VECTOR_CLONES
void join(const double* __restrict zr, const double* __restrict zi, const double* __restrict wr,
          const double* __restrict wi, double* __restrict loR, double* __restrict loI, double* __restrict hiR,
          double* __restrict hiI, int32_t m, double factor) {
  for (int32_t k = 1; k < m; ++k) {
    const int32_t b = m - k;
    const double er = 0.5 * (zr[k] + zr[b]);
    const double ei = 0.5 * (zi[k] - zi[b]);
    const double orr = 0.5 * (zi[k] + zi[b]);
    const double oi = -0.5 * (zr[k] - zr[b]);
    const double xr = er + wr[k] * orr - wi[k] * oi;
    const double xi = ei + wr[k] * oi + wi[k] * orr;
    loR[k] = xr * factor;
    loI[k] = xi * factor;
    hiR[b] = xr;
    hiI[b] = -xi;
  }
}

// Forward transform X[k] = sum x[t] e^(-2 pi i k t / n) of the n real values
// in `re` (n a power of two, at least 2) into `re` and `im`, all n bins, with
// bin 0 divided by n and bins 1 to n/2 multiplied by `factor`. The
// even and odd samples travel as one complex signal of n / 2 points, whose
// transform is then split into the two halves' spectra and joined.
void realTransform(double* re, double* im, int32_t n, double factor) {
  const int32_t m = n / 2;
  // Every element of the scratch is written before it is read. The arrays
  // are staggered by a few cache lines: at power-of-two distances loads from
  // one can wait for stores to another (4K aliasing), which slowed the join.
  const size_t lane = static_cast<size_t>(m) + 24;
  const std::unique_ptr<double[]> scratch(new double[lane * 8]);
  double* wr = scratch.get();  // e^(-2 pi i k / n), k < m
  double* wi = wr + lane;
  double* zr = wi + lane;  // the complex signal
  double* zi = zr + lane;
  double* sr = zi + lane;  // the factors of each stage, side by side
  double* si = sr + lane;
  double* w3r = si + lane;  // w1 w2 of the current stage pair
  double* w3i = w3r + lane;
  twiddles(n, wr, wi);
  // Stage h needs e^(-2 pi i j / 2h): every second factor of stage 2h.
  if (m >= 2) {
    const int32_t top = m / 2;
    for (int32_t j = 0; j < top; ++j) {
      sr[top + j] = wr[2 * j];
      si[top + j] = wi[2 * j];
    }
    for (int32_t h = top / 2; h >= 1; h /= 2)
      for (int32_t j = 0; j < h; ++j) {
        sr[h + j] = sr[2 * h + 2 * j];
        si[h + j] = si[2 * h + 2 * j];
      }
  }

  complexTransform(re, zr, zi, m, sr, si, w3r, w3i);

  // Split Z into the spectra of the even samples, E = (Z[k] + conj Z[m-k]) / 2,
  // and of the odd ones, O = (Z[k] - conj Z[m-k]) / 2i, and join them:
  // X[k] = E + e^(-2 pi i k / n) O. Bins 0 and m come from Z[0] alone; the
  // upper half mirrors the lower one, as it does for every real input.
  re[0] = (zr[0] + zi[0]) / n;
  im[0] = 0.0;
  re[m] = (zr[0] - zi[0]) * factor;
  im[m] = 0.0;
  join(zr, zi, wr, wi, re, im, re + n - m, im + n - m, m, factor);
}

}  // namespace

ZK_API int16_t FftCalc(ElemsHandle* realParts, ElemsHandle* imagParts, int32_t n) {
  // Only a power of two has a radix-2 transform; any other length is refused
  // rather than run into a reordering that would never end.
  if (!isPowerOfTwo(n)) return 0;
  const double factor = 2.0 / (std::numbers::sqrt2 * n);
  LockedArray<double> re(realParts);
  if (!re || re.capacity() < n) return 0;
  LockedArray<double> im(imagParts);
  if (!im || im.capacity() < n || im.data() == re.data()) return 0;
  if (n == 1)
    im[0] = 0.0;  // one sample is its own mean
  else
    realTransform(re.data(), im.data(), n, factor);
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
