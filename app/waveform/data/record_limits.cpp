/*
 * Derives scale bounds from a record's own fields without changing it. The step exponents give the
 * grains, the grains snap the smallest scales, and the upper scales are rounded to steps. The
 * exponents must therefore be set first, as WavRegFinish does for files before it applies these
 * limits.
 */
#include "waveform/data/record_limits.h"

#include <algorithm>
#include <cmath>

#include "services/core/binding/zksignal_exports.h"
#include "waveform/data/record_services.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

// A raise loop that has not reached its goal after this many steps has met a
// span no step sequence reaches (an infinite or damaged extent).
constexpr int kRaiseLimit = 400;

}  // namespace

double WavRecXGrain(const WvRecord& rec) { return WavScalePow10(rec.xStepExp); }

double WavRecYValueGrain(const WvRecord& rec) { return WavScalePow10(rec.yStepExp); }

// Doubling keeps half a division on the value grain: with 7 divisions the edges lie 3.5 divisions
// from the centre.
double WavRecYGrain(const WvRecord& rec) { return WavRecYValueGrain(rec) * (rec.yDivs % 2 != 0 ? 2 : 1); }

// The lower bound of 1 also keeps the division in WavRecLargestYPerDiv from dividing by zero.
int16_t WavRecYDivs(const WvRecord& rec) { return std::clamp<int16_t>(rec.yDivs, 1, kMaxDivisions); }

int16_t WavRecXDivs(const WvRecord& rec) { return std::clamp<int16_t>(rec.xDivs, 1, kMaxDivisions); }

double WavRecSmallestXPerDiv(const WvRecord& rec) { return WavSnap(rec.xPerPoint, WavRecXGrain(rec)); }

double WavRecSmallestYPerDiv(const WvRecord& rec) { return WavSnap(rec.yPerLevel, WavRecYGrain(rec)); }

double WavScaleRoundYPerDiv(const WvRecord& rec, double v) {
  return WavSnap(std::max(v, WavRecSmallestYPerDiv(rec)), WavRecYGrain(rec));
}

double WavRecLargestYPerDiv(const WvRecord& rec) {
  // A fullScale of 255 over 8 divisions gives 32 levels per division.
  double v = (static_cast<double>(rec.fullScale) + 1) * rec.yPerLevel / WavRecYDivs(rec);
  v = std::max(v, rec.yPerDiv);
  return WavScaleRoundStep(v, rec.yPerDiv, rec.yStepKind, rec.yStepExp, rec.yDivs % 2 != 0);
}

double WavRecAllPointsXPerDiv(const WvRecord& rec) {
  const double n = WavRegDefaultPointsPerDiv(rec);
  double v = std::max(n * rec.xPerPoint, rec.xPerDiv);
  v = WavScaleRoundStep(v, rec.xPerDiv, rec.xStepKind, rec.xStepExp, false);
  const double first = WavRegFirstX(rec);
  const double span = WavRegLastX(rec) - first;
  // Only a record starting left of point 0 needs raising; a span that is not finite skips the
  // loop.
  if (first < libzksignal::WvPntXval(0, &rec) && std::isfinite(span)) {
    for (int i = 0; i < kRaiseLimit && WavRecXDivs(rec) * v < span; ++i)
      v = WavScaleStepAbove(v, rec.xPerDiv, rec.xStepKind, rec.xStepExp, false);
  }
  return v;
}

}  // namespace zk
