// The transform of n real samples runs as a complex transform of m = n / 2
// points (the even samples as real parts, the odd ones as imaginary parts),
// whose result is then split into the two halves' spectra and joined. The
// complex transform is a decimation in time: a first pass of 8-point
// transforms reads the points in bit-reversed order, then radix-4 passes (two
// radix-2 stages each) and, for an odd number of stages left, one radix-2
// pass over the whole signal.
#include "real_transform.h"

#include <bit>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

namespace zk::spectrum {
namespace {

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Copies of the transform for processors with 256-bit vectors and fused
// multiply-add and for those with 512-bit vectors; the loader picks the one
// the processor runs once, when the library loads.
#define ZK_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define ZK_VECTOR_CLONES
#endif

// The steps are inlined into the one transform function, so that they are
// compiled for each processor copy of it and no call crosses the dispatch.
#if defined(__GNUC__)
#define ZK_STEP inline __attribute__((always_inline))
#else
#define ZK_STEP inline
#endif

struct Cx {
  double r, i;
};
ZK_STEP Cx operator+(Cx a, Cx b) { return {a.r + b.r, a.i + b.i}; }
ZK_STEP Cx operator-(Cx a, Cx b) { return {a.r - b.r, a.i - b.i}; }
ZK_STEP Cx timesMinusI(Cx a) { return {a.i, -a.r}; }

// The factors and the read order of one transform length.
struct Plan {
  int32_t m = 0;                        // complex points
  std::unique_ptr<int32_t[]> reversed;  // group r of the first pass starts at point reversed[r]
  std::unique_ptr<double[]> factors;    // the join's, then every pass's in the order they run
};

// e^(-2 pi i k / n). For a power-of-two n the fraction k / n is exact, so
// the angle carries a single rounding.
Cx unitRoot(int64_t k, int32_t n) {
  const double angle = -2.0 * std::numbers::pi * (static_cast<double>(k) / n);
  return {std::cos(angle), std::sin(angle)};
}

// Writes e^(-2 pi i j step / n) for j below count as real parts at w and
// imaginary parts at w + count; returns the end of what it wrote.
double* writeFactors(double* w, int32_t count, int64_t step, int32_t n) {
  for (int32_t j = 0; j < count; ++j) {
    const Cx c = unitRoot(j * step, n);
    w[j] = c.r;
    w[count + j] = c.i;
  }
  return w + 2 * count;
}

// Quarter widths of the radix-4 passes: 8, 32, ... while four of them fit.
constexpr int32_t kFirstQuarter = 8;
bool radix4Fits(int32_t h, int32_t m) { return 4 * h <= m; }

// Number of doubles in the factor table of m points: e^(-2 pi i k / n) for
// k below m / 2 for the join, three factors per point of every radix-4
// quarter, one per point of the radix-2 half.
int64_t factorCount(int32_t m) {
  int64_t count = 2 * (m / 2);
  int32_t h = kFirstQuarter;
  for (; radix4Fits(h, m); h *= 4) count += 6 * h;
  if (h < m) count += 2 * h;
  return count;
}

// Null when memory runs out.
std::unique_ptr<Plan> buildPlan(int32_t n) {
  auto plan = std::unique_ptr<Plan>(new (std::nothrow) Plan);
  if (!plan) return nullptr;
  const int32_t m = n / 2;
  plan->m = m;
  plan->factors.reset(new (std::nothrow) double[static_cast<size_t>(factorCount(m))]);
  const int32_t eighth = m / 8;
  if (eighth > 0) plan->reversed.reset(new (std::nothrow) int32_t[static_cast<size_t>(eighth)]);
  if (!plan->factors || (eighth > 0 && !plan->reversed)) return nullptr;

  if (eighth > 0) {
    int32_t* rev = plan->reversed.get();
    rev[0] = 0;
    for (int32_t r = 1; r < eighth; ++r) rev[r] = (rev[r >> 1] >> 1) | ((r & 1) ? eighth >> 1 : 0);
  }
  // In units of 1 / n, the pass of quarter width h turns by j m / h (a
  // radix-2 stage over 2h points), j m / 2h (over 4h points) and the sum of
  // both; the last radix-2 pass, with h = m / 2, by 2j.
  double* w = writeFactors(plan->factors.get(), m / 2, 1, n);
  int32_t h = kFirstQuarter;
  for (; radix4Fits(h, m); h *= 4) {
    w = writeFactors(w, h, m / h, n);
    w = writeFactors(w, h, m / (2 * h), n);
    w = writeFactors(w, h, 3 * (m / (2 * h)), n);
  }
  if (h < m) writeFactors(w, h, m / h, n);
  return plan;
}

// Every length's plan is kept once built: building one costs several times
// the transform it serves, and a caller that asks for a length usually asks
// again. A plan holds about three doubles per point. The library runs on one
// thread.
std::unique_ptr<Plan> keptPlans[32];

// The plan for n, built on its first use; null when memory runs out.
const Plan* planFor(int32_t n) {
  std::unique_ptr<Plan>& slot = keptPlans[std::countr_zero(static_cast<uint32_t>(n))];
  if (!slot) slot = buildPlan(n);
  return slot.get();
}

// Four points: y[k] = sum x[j] (-i)^(jk).
ZK_STEP void dft4(Cx a, Cx b, Cx c, Cx d, Cx* y) {
  const Cx p = a + c, q = a - c, r = b + d, s = timesMinusI(b - d);
  y[0] = p + r;
  y[1] = q + s;
  y[2] = p - r;
  y[3] = q - s;
}

// Eight points: the 4-point transforms of the even and odd ones, joined with
// the factors e^(-2 pi i k / 8).
ZK_STEP void dft8(const Cx* x, Cx* y) {
  Cx e[4], o[4];
  dft4(x[0], x[2], x[4], x[6], e);
  dft4(x[1], x[3], x[5], x[7], o);
  constexpr double halfRoot2 = std::numbers::sqrt2 / 2;
  const Cx t[4] = {o[0],
                   {(o[1].r + o[1].i) * halfRoot2, (o[1].i - o[1].r) * halfRoot2},
                   timesMinusI(o[2]),
                   {(o[3].i - o[3].r) * halfRoot2, -(o[3].r + o[3].i) * halfRoot2}};
  for (int k = 0; k < 4; ++k) {
    y[k] = e[k] + t[k];
    y[k + 4] = e[k] - t[k];
  }
}

// Transforms of fewer than eight points (1, 2 or 4) in one step.
ZK_STEP void smallTransform(const double* pairs, double* zr, double* zi, int32_t m) {
  Cx x[4] = {};
  for (int32_t t = 0; t < m; ++t) x[t] = {pairs[2 * t], pairs[2 * t + 1]};
  Cx y[4];
  if (m == 4) {
    dft4(x[0], x[1], x[2], x[3], y);
  } else {
    y[0] = x[0] + x[1];
    y[1] = x[0] - x[1];
  }
  for (int32_t t = 0; t < m; ++t) {
    zr[t] = y[t].r;
    zi[t] = y[t].i;
  }
}

// The first three stages over the points (pairs[2t], pairs[2t + 1]): the
// bit-reversed order puts into group r of eight the points q + j m / 8,
// j = 0..7, where q is r with its bits reversed over m / 8, so each group is
// their 8-point transform.
ZK_STEP void firstPass(const double* pairs, double* zr, double* zi, int32_t m, const int32_t* reversed) {
  const int32_t eighth = m / 8;
  for (int32_t r = 0; r < eighth; ++r) {
    const double* p = pairs + 2 * reversed[r];
    Cx x[8];
    for (int32_t j = 0; j < 8; ++j) x[j] = {p[2 * j * eighth], p[2 * j * eighth + 1]};
    Cx y[8];
    dft8(x, y);
    for (int32_t k = 0; k < 8; ++k) {
      zr[8 * r + k] = y[k].r;
      zi[8 * r + k] = y[k].i;
    }
  }
}

// Two radix-2 stages fused over one group of 4h points: with
// w1 = e^(-2 pi i j / 2h), w2 = e^(-2 pi i j / 4h) and w3 = w1 w2, the
// quarters a0..a3 become (a0 + w1 a1) +- (w2 a2 + w3 a3) in quarters 0 and 2
// and (a0 - w1 a1) -+ i (w2 a2 - w3 a3) in quarters 1 and 3. The quarters
// never overlap, which lets the compiler use vector registers.
ZK_STEP void radix4Group(double* __restrict r0, double* __restrict i0, double* __restrict r1,
                         double* __restrict i1, double* __restrict r2, double* __restrict i2,
                         double* __restrict r3, double* __restrict i3, const double* __restrict w,
                         int32_t h) {
  const double* __restrict w1r = w;
  const double* __restrict w1i = w + h;
  const double* __restrict w2r = w + 2 * h;
  const double* __restrict w2i = w + 3 * h;
  const double* __restrict w3r = w + 4 * h;
  const double* __restrict w3i = w + 5 * h;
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

ZK_STEP void radix4Pass(double* zr, double* zi, int32_t m, int32_t h, const double* w) {
  for (int32_t s = 0; s < m; s += 4 * h)
    radix4Group(zr + s, zi + s, zr + s + h, zi + s + h, zr + s + 2 * h, zi + s + 2 * h, zr + s + 3 * h,
                zi + s + 3 * h, w, h);
}

// One radix-2 stage over the two halves of the signal, h points each, with
// the factors e^(-2 pi i j / 2h).
ZK_STEP void radix2Pass(double* __restrict r0, double* __restrict i0, double* __restrict r1,
                        double* __restrict i1, const double* __restrict w, int32_t h) {
  const double* __restrict wr = w;
  const double* __restrict wi = w + h;
  for (int32_t j = 0; j < h; ++j) {
    const double tr = wr[j] * r1[j] - wi[j] * i1[j];
    const double ti = wr[j] * i1[j] + wi[j] * r1[j];
    r1[j] = r0[j] - tr;
    i1[j] = i0[j] - ti;
    r0[j] += tr;
    i0[j] += ti;
  }
}

// Bins k and m - k for 0 < k < m / 2, and their mirrors n - k and m + k,
// from the complex transform Z. E = (Z[k] + conj Z[m-k]) / 2 is the spectrum
// of the even samples, O = (Z[k] - conj Z[m-k]) / 2i that of the odd ones,
// and X[k] = E + W^k O, X[m-k] = conj(E - W^k O) with W = e^(-2 pi i / n),
// so one walk inwards from both ends finds both. E and O are kept doubled;
// the halving goes into the scaling.
// Each array is passed as its four quarters, each read and written through
// its own pointer only, so the loop is seen to be free of overlap: with
// c = m / 2 - k, bins k, m - k, m + k and n - k are at index k, c, k and c
// of quarters 0 to 3. Z sits in the imaginary array (real parts in quarters
// 0 and 1, imaginary parts in 2 and 3), each value where its bin's imaginary
// part goes, so it is read before it is overwritten.
ZK_STEP void join(const double* __restrict wr, const double* __restrict wi, double* __restrict r0,
                  double* __restrict r1, double* __restrict r2, double* __restrict r3, double* __restrict i0,
                  double* __restrict i1, double* __restrict i2, double* __restrict i3, int32_t half,
                  double factor) {
  const double lo = 0.5 * factor;
  for (int32_t k = 1; k < half; ++k) {
    const int32_t c = half - k;
    const double zkr = i0[k], zbr = i1[c], zki = i2[k], zbi = i3[c];
    const double er = zkr + zbr, ei = zki - zbi;
    const double orr = zki + zbi, oi = zbr - zkr;
    const double tr = wr[k] * orr - wi[k] * oi;
    const double ti = wr[k] * oi + wi[k] * orr;
    const double ar = er + tr, ai = ei + ti;  // 2 X[k]
    const double br = er - tr, bi = ti - ei;  // 2 X[m - k]
    r0[k] = ar * lo;
    i0[k] = ai * lo;
    r1[c] = br * lo;
    i1[c] = bi * lo;
    r2[k] = 0.5 * br;
    i2[k] = -0.5 * bi;
    r3[c] = 0.5 * ar;
    i3[c] = -0.5 * ai;
  }
}

// The whole transform, its result scaled, from the signal in `re`. The
// complex transform runs in `im`, real parts in the lower half and imaginary
// parts in the upper one, so no scratch is needed.
ZK_VECTOR_CLONES
void transform(const Plan& plan, double* __restrict re, double* __restrict im, double factor) {
  const int32_t m = plan.m;
  const int32_t n = 2 * m;
  double* zr = im;
  double* zi = im + m;
  if (m < 8)
    smallTransform(re, zr, zi, m);
  else
    firstPass(re, zr, zi, m, plan.reversed.get());
  const int32_t half = m / 2;
  const double* w = plan.factors.get() + 2 * half;
  int32_t h = kFirstQuarter;
  for (; radix4Fits(h, m); h *= 4) {
    radix4Pass(zr, zi, m, h, w);
    w += 6 * h;
  }
  if (h < m) radix2Pass(zr, zi, zr + h, zi + h, w, h);

  // Bins 0 and m come from Z[0] alone, bin m / 2 from Z[m / 2] alone; the
  // upper half of the spectrum mirrors the lower one, as for every real
  // input.
  const double z0r = zr[0], z0i = zi[0];
  re[0] = (z0r + z0i) / n;
  im[0] = 0.0;
  re[m] = (z0r - z0i) * factor;
  im[m] = 0.0;
  if (half == 0) return;
  const double zhr = zr[half], zhi = zi[half];
  re[half] = zhr * factor;
  im[half] = -zhi * factor;
  re[n - half] = zhr;
  im[n - half] = zhi;
  const double* wr = plan.factors.get();
  join(wr, wr + half, re, re + half, re + m, re + m + half, im, im + half, im + m, im + m + half, half,
       factor);
}

}  // namespace

bool realTransform(double* re, double* im, int32_t n, double factor) {
  const Plan* plan = planFor(n);
  if (!plan) return false;
  transform(*plan, re, im, factor);
  return true;
}

}  // namespace zk::spectrum
