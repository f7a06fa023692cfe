#include "waveform/data/value_prefix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/level_generation.h"
#include "waveform/data/point_values.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

// One range of an instrument holds its values within this many steps of
// zero: every waveform the instruments send (16 bits at most) fits, and a
// trace whose values do not lies through ranges (a trend that ranged, a
// table of values decades apart).
constexpr double kRangeSteps = 100'000;
// A value shares the prefix of values below this many times its own; one
// written exactly that far above (1.234 V beside 12.34 mV) does not, however
// the two decimals round into doubles.
constexpr double kNear = 100;
constexpr double kBelowNear = kNear * (1 - 1e-12);
// Below this fraction of a trace's largest value, a value is the rounding
// of a zero that a numeric tool wrote with every digit of a double (a sine
// crossing zero at 1.2E-16 V), not a value of its own.
constexpr double kRoundingOfZero = 1e-12;

// The magnitudes of one prefix's decade span: all a value's prefix needs is
// the smallest of the span above its own, and the columns the largest and
// the finest digit of each.
struct Span {
  double lowest = std::numeric_limits<double>::infinity();
  double largest = 0;
  int16_t finest = std::numeric_limits<int16_t>::max();
  // By decade within the span (1, 10 and 100 of its prefix): the largest
  // value and the finest digit, for the values that read at the prefix
  // above.
  std::array<double, 3> decadeLargest{};
  std::array<int16_t, 3> decadeFinest{std::numeric_limits<int16_t>::max(),
                                      std::numeric_limits<int16_t>::max(),
                                      std::numeric_limits<int16_t>::max()};
};

// What a record's spans were folded from: the curves as far as they were
// read, and the generation of their levels then, so that a curve written
// anew in place (a second run into a reused window, whatever its values) or
// a level rescaled is seen and read again from its start, while a trend
// that grows folds in its new points only.
struct Folded {
  struct Curve {
    ElemsHandle levels = 0;
    ElemsHandle index = 0;
    int32_t count = 0;
    uint64_t generation = 0;
  };
  Curve curves[std::size(WvRecord{}.curves)];
  double yPerLevel = 0;
  double yOffset = 0;
  int16_t yLeadExp = 0;
  bool written = false;
  std::map<int16_t, Span> spans;
};

// The magnitude of sample k of `s` (0 for a special level or a value that
// is none) and the last digit it was written to.
struct Magnitude {
  double value = 0;
  int16_t lastDigit = 0;
};

Magnitude magnitudeAt(const WvRecord& rec, const CurveSamples& s, std::size_t curve, bool written,
                      int32_t k) {
  const int32_t level = s.levels[static_cast<std::size_t>(k)];
  if (!WvLevelIsOrdinary(level)) return {};
  if (curve == 0 && written) {
    if (const std::optional<WavDecimal> d = WavPointValue(rec, s.point(k))) {
      const double v = std::fabs(WavDecimalValue(*d));
      return {std::isfinite(v) ? v : 0, d->exponent};
    }
  }
  const double v = std::fabs(libzksignal::WvLvlYval(level, &rec));
  return {std::isfinite(v) ? v : 0, rec.yLeadExp};
}

void fold(Folded& f, const Magnitude& m) {
  if (m.value == 0) return;
  const int16_t prefix = GeneralEngExponent(m.value);
  Span& s = f.spans[prefix];
  s.lowest = std::min(s.lowest, m.value);
  s.largest = std::max(s.largest, m.value);
  s.finest = std::min(s.finest, m.lastDigit);
  const auto d =
      static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(std::log10(m.value))) - prefix, 0, 2));
  s.decadeLargest[d] = std::max(s.decadeLargest[d], m.value);
  s.decadeFinest[d] = std::min(s.decadeFinest[d], m.lastDigit);
}

bool sameSetUp(const Folded& f, const WvRecord& rec, bool written) {
  return f.yPerLevel == rec.yPerLevel && f.yOffset == rec.yOffset && f.yLeadExp == rec.yLeadExp &&
         f.written == written;
}

// Whether the points read before still stand as they were read: nothing
// wrote over them since, and only appends came.
bool stillStands(const Folded::Curve& c, const WvCurve& now) {
  return c.levels == now.levelArray && c.index == now.indexArray && now.count >= c.count &&
         c.generation == WavLevelsGeneration(now);
}

// The record's spans, brought up to its present points.
const Folded& foldedOf(const WvRecord& rec) {
  static std::unordered_map<const WvRecord*, Folded> all;
  Folded& f = all[&rec];
  const bool written = WavPointValuesHeld(rec);
  bool again = !sameSetUp(f, rec, written);
  for (std::size_t c = 0; c < std::size(rec.curves) && !again; ++c)
    again = !stillStands(f.curves[c], rec.curves[c]);
  if (again) f = Folded{{}, rec.yPerLevel, rec.yOffset, rec.yLeadExp, written, {}};
  for (std::size_t c = 0; c < std::size(rec.curves); ++c) {
    Folded::Curve& fc = f.curves[c];
    fc.levels = rec.curves[c].levelArray;
    fc.index = rec.curves[c].indexArray;
    fc.generation = WavLevelsGeneration(rec.curves[c]);
    const CurveSamples s = WavCurveRead(rec.curves[c], fc.count);
    if (!s.ok) {
      fc = Folded::Curve{fc.levels, fc.index, 0, fc.generation};
      continue;
    }
    for (int32_t k = 0; k < s.size(); ++k) fold(f, magnitudeAt(rec, s, c, written, k));
    fc.count = s.total;
  }
  return f;
}

// Whether the trace's values fit one range and read at one prefix, as an
// instrument's waveform does. A trend fits where its largest value lies
// within one range of its step; a trend that ranged does not. Any other
// trace fits unless a value lies more than a range below its largest, many
// decades apart (a table of 50 Hz beside 5 MHz, of 5 mV to 50 kV), other
// than a zero's rounding: values so far apart read each among its
// neighbours, so that none shows more zeros after its point because of
// values far larger.
bool fitsOneRange(const WvRecord& rec) {
  if (!WvLevelIsOrdinary(rec.maxValidLevel) || !WvLevelIsOrdinary(rec.minValidLevel)) return true;
  if (WavRecordHoldsReadings(rec)) {
    const double largest = std::max(std::fabs(libzksignal::WvLvlYval(rec.maxValidLevel, &rec)),
                                    std::fabs(libzksignal::WvLvlYval(rec.minValidLevel, &rec)));
    return WavValuesFitOneRange(largest, rec.yPerLevel);
  }
  const Folded& f = foldedOf(rec);
  double largest = 0;
  for (const auto& [prefix, s] : f.spans) largest = std::max(largest, s.largest);
  const double range = largest / kRangeSteps;
  const double zero = largest * kRoundingOfZero;
  // A span's values lie within a thousandfold, so one of them lies between
  // the two bounds, seven decades apart, only where its lowest or its
  // largest does.
  for (const auto& [prefix, s] : f.spans) {
    for (const double v : {s.lowest, s.largest}) {
      if (v > zero && v < range) return false;
    }
  }
  return true;
}

}  // namespace

bool WavValuesFitOneRange(double largest, double step) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(largest)) return true;
  return largest < kRangeSteps * step;
}

bool WavValuesReadAtOnePrefix(const WvRecord& rec) {
  return fitsOneRange(rec) || foldedOf(rec).spans.empty();
}

std::optional<int16_t> WavPrefixOfValue(const WvRecord& rec, double value) {
  if (WavValuesReadAtOnePrefix(rec)) return std::nullopt;
  const Folded& f = foldedOf(rec);
  const double m = std::fabs(value);
  if (!std::isfinite(m)) return std::nullopt;
  const int16_t own = GeneralEngExponent(m);
  if (m == 0) return own;
  // The largest value below a hundredfold lies in the span of its own
  // prefix or of the next: that one counts when it holds a value below.
  const int16_t above = GeneralEngExponent(kNear * m);
  if (above > own) {
    const auto s = f.spans.find(above);
    if (s != f.spans.end() && s->second.lowest < kBelowNear * m) return above;
  }
  return own;
}

int16_t WavPrefixOfZero(int16_t lastDigit) {
  const auto floorThird = [](int32_t n) { return n >= 0 ? n / 3 : -((-n + 2) / 3); };
  const int32_t e = lastDigit;
  const int32_t p = e < 0 ? 3 * std::min(floorThird(e + 4), 0) : 3 * floorThird(e);
  return static_cast<int16_t>(p);
}

std::vector<WavPrefixSample> WavPrefixSamples(const WvRecord& rec) {
  std::vector<WavPrefixSample> out;
  if (fitsOneRange(rec)) return out;
  const Folded& f = foldedOf(rec);
  for (const auto& [prefix, s] : f.spans) {
    out.push_back({s.largest, s.finest, prefix});
    // The decades whose values read at the prefix above, with places more.
    const auto above = f.spans.find(static_cast<int16_t>(prefix + 3));
    if (above == f.spans.end()) continue;
    for (std::size_t d = 0; d < s.decadeLargest.size(); ++d) {
      if (s.decadeLargest[d] > 0 && above->second.lowest < kBelowNear * s.decadeLargest[d])
        out.push_back({s.decadeLargest[d], s.decadeFinest[d], above->first});
    }
  }
  return out;
}

}  // namespace zk
