#include "meter/data/unit_bounds.h"

#include <cmath>

#include "link/comm/link_state.h"
#include "link/commands/meter/unit_texts.h"
#include "meter/data/value_numbers.h"
#include "services/core/strings/value_text.h"

namespace zk {
namespace {

// By unit, the power of ten from which a value is no measurement on the M4x
// (multimeters), on the P5x and on the R3x (and the older models), a
// decade beyond the largest reading of their ranges (app/meter/README.md
// lists them).
struct UnitBound {
  const char16_t* unit;
  int m4x;
  int scopes;
};

// V: 1000 V through a 1000:1 probe. A: 10 A through a clamp of factor 1000;
// W, VA and VAR their product. Ohm: 500 MOhm. Hz: 5 MHz on the
// multimeters, 100 MHz on the scopes. F: 50 mF. s: some days; h and day
// the hours and days of a long recording. dB: 100 dB. Temperatures: a
// thermocouple's 1800 degrees. A phase: 360 degrees. %, %r, %f and THD:
// up to 1000 %. PF: -1 to 1. KF: a crest factor up to 100. RPM: 10^6. Vs
// and As: a reading's largest volts or amperes over 10^4 s. A reading
// without a unit is a count or a ratio: up to 10^8.
constexpr UnitBound kBounds[] = {
    {u"", 9, 9},       {u"V", 7, 7},        {u"A", 5, 5},        {u"W", 12, 12},  {u"VA", 12, 12},
    {u"VAR", 12, 12},  {u"Ohm", 9, 9},      {u"Hz", 7, 9},       {u"F", 0, 0},    {u"s", 7, 7},
    {u"h", 5, 5},      {u"day", 4, 4},      {u"dBm", 3, 3},      {u"dBV", 3, 3},  {u"dBA", 3, 3},
    {u"dBW", 3, 3},    {u"degree C", 4, 4}, {u"degree F", 4, 4}, {u"K", 4, 4},    {u"degree", 3, 3},
    {u"\u00B0", 3, 3}, {u"%", 4, 4},        {u"%r", 4, 4},       {u"%f", 4, 4},   {u"THD", 4, 4},
    {u"PF", 1, 1},     {u"KF", 3, 3},       {u"RPM", 7, 7},      {u"Vs", 11, 11}, {u"As", 9, 9},
};

}  // namespace

std::optional<int> MetUnitBoundExponent(ModelFamily family, const QString& unit) {
  const QString u = unit.trimmed();
  for (const UnitBound& b : kBounds) {
    // The M4x name some units in the user's language.
    const QString named = QString::fromUtf16(b.unit);
    if (u == named || (!named.isEmpty() && u == InstrUnitLocal(named)))
      return family == ModelFamily::kM4x ? b.m4x : b.scopes;
  }
  return std::nullopt;
}

bool MetBeyondUnitBound(QStringView number, const QString& unit) {
  if (!MetIsNumberText(number)) return false;
  const std::optional<int> e = MetUnitBoundExponent(ModelFamilyOf(linkState().model), unit);
  return e && std::fabs(MetNumberOf(number)) >= scaleByPowerOfTen(1, *e);
}

}  // namespace zk
