#include "waveform/data/value_prefix.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "services/core/binding/zksignal_exports.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/point_values.h"

namespace zk {
namespace {

// One range of an instrument holds its values within this many steps of
// zero: every waveform the instruments send (16 bits at most) fits, and a
// trend whose values do not ranged through them.
constexpr double kRangeSteps = 100'000;
// Values this far apart and more read at prefixes of their own.
constexpr double kApart = 100;

struct Magnitude {
  double value;
  int16_t lastDigit;
  bool operator<(const Magnitude& o) const { return value < o.value; }
};

bool fitsOneRange(const WvRecord& rec) {
  if (!WvLevelIsOrdinary(rec.maxValidLevel) || !WvLevelIsOrdinary(rec.minValidLevel)) return true;
  const double largest = std::max(std::fabs(libzksignal::WvLvlYval(rec.maxValidLevel, &rec)),
                                  std::fabs(libzksignal::WvLvlYval(rec.minValidLevel, &rec)));
  return WavValuesFitOneRange(largest, rec.yPerLevel);
}

std::vector<Magnitude> magnitudesOf(const WvRecord& rec) {
  std::vector<Magnitude> out;
  const auto add = [&](double v, int16_t lastDigit) {
    if (v != 0 && std::isfinite(v)) out.push_back({std::fabs(v), lastDigit});
  };
  const bool written = WavPointValuesHeld(rec);
  for (std::size_t c = 0; c < std::size(rec.curves); ++c) {
    const CurveSamples s = WavCurveRead(rec.curves[c]);
    for (int32_t k = 0; k < s.size(); ++k) {
      const int32_t level = s.levels[static_cast<std::size_t>(k)];
      if (!WvLevelIsOrdinary(level)) continue;
      if (c == 0 && written) {
        if (const std::optional<WavDecimal> d = WavPointValue(rec, k)) {
          add(WavDecimalValue(*d), d->exponent);
          continue;
        }
      }
      add(libzksignal::WvLvlYval(level, &rec), rec.yLeadExp);
    }
  }
  return out;
}

std::vector<WavValueGroup> groupsOf(const WvRecord& rec) {
  if (fitsOneRange(rec)) return {};
  std::vector<Magnitude> m = magnitudesOf(rec);
  std::sort(m.begin(), m.end());
  std::vector<WavValueGroup> groups;
  for (const Magnitude& v : m) {
    if (groups.empty() || v.value >= kApart * groups.back().largest) {
      groups.push_back({v.value, v.value, v.lastDigit});
    } else {
      groups.back().largest = v.value;
      groups.back().finest = std::min(groups.back().finest, v.lastDigit);
    }
  }
  return groups;
}

// The groups of the last record asked, while what they were found from
// stands: a paint asks for every text it draws.
struct Seen {
  const WvRecord* record = nullptr;
  std::vector<std::pair<ElemsHandle, int32_t>> curves;
  double yPerLevel = 0;
  double yOffset = 0;
  int32_t maxLevel = 0;
  int32_t minLevel = 0;
  int16_t yLeadExp = 0;
  int32_t largestWritten = -1;
  int32_t smallestWritten = -1;
  bool operator==(const Seen&) const = default;
};

Seen seenOf(const WvRecord& rec) {
  Seen s{&rec,
         {},
         rec.yPerLevel,
         rec.yOffset,
         rec.maxValidLevel,
         rec.minValidLevel,
         rec.yLeadExp,
         WavPointOfLargestValue(rec),
         WavPointOfSmallestValue(rec)};
  for (const WvCurve& c : rec.curves) s.curves.emplace_back(c.levelArray, c.count);
  return s;
}

}  // namespace

bool WavValuesFitOneRange(double largest, double step) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(largest)) return true;
  return largest < kRangeSteps * step;
}

std::vector<WavValueGroup> WavValueGroups(const WvRecord& rec) {
  static Seen seen;
  static std::vector<WavValueGroup> groups;
  Seen now = seenOf(rec);
  if (!(now == seen)) {
    groups = groupsOf(rec);
    seen = std::move(now);
  }
  return groups;
}

const WavValueGroup* WavGroupOf(const std::vector<WavValueGroup>& groups, double value) {
  if (groups.empty()) return nullptr;
  const double m = std::fabs(value);
  for (const WavValueGroup& g : groups) {
    if (m < kApart * g.largest) return &g;
  }
  return &groups.back();
}

}  // namespace zk
