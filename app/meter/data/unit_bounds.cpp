#include "meter/data/unit_bounds.h"

#include "link/comm/link_state.h"
#include "link/commands/meter/unit_texts.h"
#include "meter/data/value_numbers.h"

namespace zk {
namespace {

// By unit, the largest reading of the M4x (multimeters) and of the P5x, the
// R3x and the older models: the figures of each family, which
// app/meter/README.md lists with where they come from. The over-range of
// the ranged quantities is a tenth of the range, as the M4x show their
// ranges up to 55 where the next range takes over.
struct Largest {
  const char16_t* unit;
  WavDecimal m4x;
  WavDecimal scopes;
};

// V: 1000 V through a 1000:1 probe. A: 10 A through a clamp of factor
// 1000; W, VA and VAR their product. Ohm: 500 MOhm. Hz: 5 MHz on the
// multimeters, 100 MHz on the scopes. F: 50 mF. Each with its over-range.
// dB: a microvolt to the largest volts at 50 ohms lie within 140 dB. A
// thermocouple's 1800 degrees C, in degrees F and in kelvin. A phase: 360
// degrees. %, %r, %f and THD: the three places before the point of a
// percentage display, 999.9 %. PF: -1 to 1. KF: a crest factor of 100.
// RPM: 10^6. Vs and As: the largest volts or amperes over 10^4 s. The
// lengths of time (s, h, day) and the readings without a unit (a count or a
// ratio) have no largest reading the families tell; they keep the reach of
// the longest recording and of a count.
constexpr Largest kLargest[] = {
    {u"", {1, 9}, {1, 9}},
    {u"V", {11, 5}, {11, 5}},
    {u"A", {11, 3}, {11, 3}},
    {u"W", {121, 8}, {121, 8}},
    {u"VA", {121, 8}, {121, 8}},
    {u"VAR", {121, 8}, {121, 8}},
    {u"Ohm", {55, 7}, {55, 7}},
    {u"Hz", {55, 5}, {11, 7}},
    {u"F", {55, -3}, {55, -3}},
    {u"s", {1, 7}, {1, 7}},
    {u"h", {1, 5}, {1, 5}},
    {u"day", {1, 4}, {1, 4}},
    {u"dBm", {14, 1}, {14, 1}},
    {u"dBV", {14, 1}, {14, 1}},
    {u"dBA", {14, 1}, {14, 1}},
    {u"dBW", {14, 1}, {14, 1}},
    {u"degree C", {18, 2}, {18, 2}},
    {u"degree F", {3272, 0}, {3272, 0}},
    {u"K", {207315, -2}, {207315, -2}},
    {u"degree", {36, 1}, {36, 1}},
    {u"\u00B0", {36, 1}, {36, 1}},
    {u"%", {1, 3}, {1, 3}},
    {u"%r", {1, 3}, {1, 3}},
    {u"%f", {1, 3}, {1, 3}},
    {u"THD", {1, 3}, {1, 3}},
    {u"PF", {1, 0}, {1, 0}},
    {u"KF", {1, 2}, {1, 2}},
    {u"RPM", {1, 6}, {1, 6}},
    {u"Vs", {11, 9}, {11, 9}},
    {u"As", {11, 7}, {11, 7}},
};

// The ranges of their own: a duty cycle 0 to 100 %, a power factor -1 to
// 1, a phase -360 to 360 degrees.
constexpr WavDecimal kDutyCycle{100, 0};
constexpr WavDecimal kPowerFactor{1, 0};
constexpr WavDecimal kPhase{360, 0};

std::optional<WavDecimal> largestOfUnit(ModelFamily family, const QString& unit) {
  const QString u = unit.trimmed();
  for (const Largest& l : kLargest) {
    // The M4x name some units in the user's language.
    const QString named = QString::fromUtf16(l.unit);
    if (u == named || (!named.isEmpty() && u == InstrUnitLocal(named)))
      return family == ModelFamily::kM4x ? l.m4x : l.scopes;
  }
  return std::nullopt;
}

}  // namespace

std::optional<WavDecimal> MetLargestReading(ModelFamily family, const QString& unit, ReadingReach reach) {
  switch (reach) {
    case ReadingReach::kDutyCycle:
      return kDutyCycle;
    case ReadingReach::kPowerFactor:
      return kPowerFactor;
    case ReadingReach::kPhase:
      return kPhase;
    case ReadingReach::kProduct:
      return largestOfUnit(family, QStringLiteral("W"));
    case ReadingReach::kRatio:
      return largestOfUnit(family, QString());
    case ReadingReach::kTwo: {
      std::optional<WavDecimal> one = largestOfUnit(family, unit);
      if (one) one->mantissa *= 2;
      return one;
    }
    case ReadingReach::kOne:
      break;
  }
  return largestOfUnit(family, unit);
}

bool MetBeyondLargestReading(const WavDecimal& value, const ReadingRecord& record) {
  const std::optional<WavDecimal> largest =
      MetLargestReading(ModelFamilyOf(linkState().model), record.unitText, record.reach);
  return largest && MetCompareMagnitudes(value, *largest) > 0;
}

}  // namespace zk
