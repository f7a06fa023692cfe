// Kernels that read a waveform curve: RMS, resampling and the fundamental.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "locked_array.h"
#include "zkspectrum.h"

namespace {

using zk::spectrum::LockedArray;

// Mean square of the straight line from a to b, times its width.
double lineSquare(double a, double b, double width) { return (a * a + a * b + b * b) * width / 3.0; }

}  // namespace

ZK_API int16_t FftCalcRMS(WvCurve* curve, int32_t count, double resolution, double offset, double* rms) {
  if (rms == nullptr) return FFT_DONE;
  *rms = 0.0;
  WvCurveView c(curve);
  if (!c.ok() || c.samples() == 0 || count <= 0) return FFT_DONE;
  double sum = 0.0;
  int64_t covered = 0;
  if (!c.indexed()) {
    // count steps need count + 1 samples; a curve that has fewer is taken as
    // far as it goes.
    const int32_t steps = std::min(count, c.samples() - 1);
    double a = c.value(0, resolution, offset);
    for (int32_t i = 1; i <= steps; ++i) {
      const double b = c.value(i, resolution, offset);
      sum += lineSquare(a, b, 1.0);
      a = b;
    }
    covered = std::max(steps, 0);
  } else {
    int64_t ta = c.point(0);
    double a = c.value(0, resolution, offset);
    for (int32_t k = 1; covered < count && k < c.samples(); ++k) {
      const int64_t tb = c.point(k);
      double b = c.value(k, resolution, offset);
      int64_t w = tb - ta;
      if (w <= 0) break;  // a table that does not ascend ends the integral
      if (covered + w > count) {
        w = count - covered;
        b = a + (b - a) / static_cast<double>(tb - ta) * static_cast<double>(w);
      }
      sum += lineSquare(a, b, static_cast<double>(w));
      covered += w;
      ta += w;
      a = b;
    }
  }
  *rms = covered > 0 ? std::sqrt(sum / static_cast<double>(covered)) : 0.0;
  return FFT_DONE;
}

ZK_API void FftResample(WvCurve* curve, double resolution, double offset, int32_t count, int32_t n, double dt,
                        double newDt, ElemsHandle* output) {
  LockedArray<double> out(output);
  if (!out || n <= 0) return;
  WvCurveView c(curve);
  if (!c.ok()) return;
  const int32_t samples = std::min(count, c.samples());
  if (samples <= 0) return;
  const int32_t total = static_cast<int32_t>(std::min<int64_t>(n, out.capacity()));
  if (samples == 1) {
    // One sample has no step to follow: its value is held.
    for (int32_t j = 0; j < total; ++j) out[j] = c.value(0, resolution, offset);
    return;
  }
  auto time = [&](int32_t k) { return static_cast<double>(c.point(k)) * dt; };
  int32_t k = 1;
  double tk = time(1);
  for (int32_t j = 0; j < total; ++j) {
    const double t = j * newDt;
    while (tk < t && k != samples - 1) {
      ++k;
      tk = time(k);
    }
    const double t0 = c.indexed() ? time(k - 1) : tk - dt;
    const double v0 = c.value(k - 1, resolution, offset);
    const double v1 = c.value(k, resolution, offset);
    if (c.indexed() && t0 > t) {
      out[j] = v0;  // before the first sample
    } else if (tk - t0 == 0.0 || !std::isfinite(tk - t0)) {
      out[j] = v0;  // two samples at one time (or no time step): no slope to follow
    } else {
      out[j] = v0 + (v1 - v0) / (tk - t0) * (t - t0);
    }
  }
}

namespace {

// The first of levels[from..end) for which `hit` holds, or end. Whole blocks
// are tested first, with compares the compiler runs on vectors, so the
// stretches between crossings cost little.
template <typename Hit>
int32_t firstHit(const int32_t* levels, int32_t from, int32_t end, Hit hit) {
  constexpr int32_t kBlock = 16;
  int32_t i = from;
  for (; end - i >= kBlock; i += kBlock) {
    int any = 0;
    for (int32_t j = 0; j < kBlock; ++j) any |= hit(levels[i + j]);
    if (any) break;
  }
  while (i < end && !hit(levels[i])) ++i;
  return i;
}

// Walks the samples in order and tells when the level leaves the hysteresis
// band on the other side, with the interpolated point of the crossing.
class CrossingWalk {
 public:
  CrossingWalk(const WvCurveView& c, int32_t count, double low, double high)
      : c_(c), count_(count), low_(low), high_(high) {
    // A whole level is above `high` when it is above its floor, below `low`
    // when below its ceiling: the compares that let samples be passed over in
    // blocks, for a curve whose samples are one point apart.
    const double above = std::floor(high);
    const double below = std::ceil(low);
    auto fits = [](double v) { return v >= INT32_MIN && v <= INT32_MAX; };
    quick_ = !c.indexed() && fits(above) && fits(below);
    if (!quick_) return;
    above_ = static_cast<int32_t>(above);
    below_ = static_cast<int32_t>(below);
    end_ = static_cast<int32_t>(std::min<int64_t>(count, c.samples()));
  }

  // Sets the start state from the first sample outside the band; false when
  // the data ends first (the state is then low).
  bool start() {
    passOver([a = above_, b = below_](int32_t v) { return v > a || v < b; });
    while (read()) {
      if (level_ > high_) {
        high_state_ = true;
        return true;
      }
      if (level_ < low_) return true;
    }
    return false;
  }

  // Reads until the state flips and gives the crossing point; false when the
  // data ends first.
  bool nextFlip(double& at) {
    for (;;) {
      if (high_state_)
        passOver([b = below_](int32_t v) { return v < b; });
      else
        passOver([a = above_](int32_t v) { return v > a; });
      if (!read()) return false;
      const bool flips = high_state_ ? level_ < low_ : level_ > high_;
      if (!flips) continue;
      const double threshold = high_state_ ? low_ : high_;
      at = static_cast<double>(point_) -
           (level_ - threshold) * static_cast<double>(width_) / (level_ - previous_);
      high_state_ = !high_state_;
      return true;
    }
  }

 private:
  bool read() {
    if (covered_ >= count_ || next_ >= c_.samples()) return false;
    const int64_t p = c_.point(next_);
    previous_ = level_;
    width_ = p - point_;
    covered_ += next_ == 0 ? 1 : width_;
    point_ = p;
    level_ = c_.level(next_);
    ++next_;
    return true;
  }

  // Leaves the walk as read() would after the sample before the next one
  // for which `hit` holds (or after the last one), when it can look ahead.
  template <typename Hit>
  void passOver(Hit hit) {
    if (!quick_ || next_ >= end_) return;
    const int32_t f = firstHit(c_.levels(), next_, end_, hit);
    if (f == next_) return;
    point_ = f - 1;
    level_ = c_.level(f - 1);
    covered_ = f;
    next_ = f;
  }

  const WvCurveView& c_;
  int64_t count_;
  double low_;
  double high_;
  bool quick_ = false;
  int32_t above_ = 0;
  int32_t below_ = 0;
  int32_t end_ = 0;
  bool high_state_ = false;
  int32_t next_ = 0;
  int64_t covered_ = 0;
  int64_t point_ = 0;
  int64_t width_ = 0;
  double level_ = 0.0;
  double previous_ = 0.0;
};

}  // namespace

ZK_API void FftCalcFundFreq(WvCurve* curve, int32_t count, double dt, int32_t lowest, int32_t highest,
                            double hysteresis, double* fundamental) {
  if (fundamental == nullptr) return;
  *fundamental = 0.0;
  WvCurveView c(curve);
  if (!c.ok() || count <= 1 || !(dt > 0.0)) return;
  // The range in 64 bits: extreme levels would overflow 32.
  const double band = static_cast<double>(int64_t{highest} - lowest) * (1.0 - hysteresis) * 0.5;
  CrossingWalk walk(c, count, lowest + band, highest - band);
  int32_t periods = 0;
  double sum = 0.0;
  double t0 = 0.0;
  double t1 = 0.0;
  double half = 0.0;
  if (walk.start() && walk.nextFlip(t0)) {
    // A period runs from one crossing to the next in the same direction; the
    // data ending, or a period not above 0, ends the search.
    while (walk.nextFlip(half) && walk.nextFlip(t1)) {
      const double period = t1 - t0;
      if (!(period > 0.0)) break;
      if (periods == 0 || period < 1.3 * sum / periods) {
        ++periods;
        sum += period;
      }
      t0 = t1;
    }
  }
  if (periods == 0) return;
  const double average = sum / periods;
  const double span = static_cast<double>(count - 1);
  const double cycles = std::min(span / average, span / 2.0);
  *fundamental = cycles / (span * dt);
}
