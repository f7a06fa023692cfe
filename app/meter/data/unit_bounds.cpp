#include "meter/data/unit_bounds.h"

#include <cmath>

#include "meter/data/value_numbers.h"
#include "services/core/strings/value_text.h"

namespace zk {
namespace {

// The largest range of a unit on these instruments, and the bound three
// decades beyond it as a power of ten (app/meter/README.md lists them).
struct UnitBound {
  const char16_t* unit;
  int exponent;
};

// V: 1000 V through a 1000:1 probe, 1 MV. A: 10 A through a clamp of
// factor 1000, 10 kA; W, VA and VAR their product. Ohm: 500 MOhm. Hz:
// 100 MHz. F: 50 mF. s: a time of some days, 10^6 s. dB: 100 dB.
// Temperatures: a thermocouple's 1800 degrees. A phase: 360 degrees. %: a
// duty cycle or a share of up to 1000 %.
constexpr UnitBound kBounds[] = {
    {u"V", 9},        {u"A", 7}, {u"W", 13},     {u"VA", 13},    {u"VAR", 13}, {u"Ohm", 12}, {u"Hz", 11},
    {u"F", 2},        {u"s", 9}, {u"dBm", 5},    {u"dBV", 5},    {u"dBA", 5},  {u"dBW", 5},  {u"degree C", 7},
    {u"degree F", 7}, {u"K", 7}, {u"degree", 6}, {u"\u00B0", 6}, {u"%", 6},
};

}  // namespace

bool MetBeyondUnitBound(QStringView number, const QString& unit) {
  if (!MetIsNumberText(number)) return false;
  const QString u = unit.trimmed();
  for (const UnitBound& b : kBounds) {
    if (u == QStringView(b.unit))
      return std::fabs(MetNumberOf(number)) >= scaleByPowerOfTen(1, int16_t(b.exponent));
  }
  return false;
}

}  // namespace zk
