/*
 * Turns numeric unit codes into unit texts, and unit texts into their display wording. Both code
 * lookups share the first 20 codes and differ only in the table searched after them, so the caller
 * has to choose the function that fits the instrument. Their result can go on to the display
 * lookup, which works by text and not by code.
 */
#include "link/commands/meter/unit_texts.h"

#include <array>
#include <utility>

#include "link/commands/commands_text_ids.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

using namespace commands_text;

// Codes 0 to 19, the same in both tables.
constexpr std::array<const char16_t*, 20> kCommonUnits{
    u"",   u"V",      u"A",        u"Ohm",      u"W", u"F",   u"K",   u"s",   u"h",   u"day",
    u"Hz", u"degree", u"degree C", u"degree F", u"%", u"dBm", u"dBm", u"dBV", u"dBA", u"dBW"};
constexpr std::array<const char16_t*, 5> kFirstTableMore{u"VAR", u"VA", u"PF", u"As", u"Vs"};
// The position is the code less 20, so an entry inserted in the middle would rename the codes
// after it.
constexpr std::array<const char16_t*, 9> kSecondTableMore{u"PF",  u"VAR",    u"VA", u"RPM", u"KF",
                                                          u"THD", u"\u00B0", u"%r", u"%f"};

template <std::size_t N>
QString unitOf(int16_t code, const std::array<const char16_t*, N>& more) {
  if (code >= 0 && code < int16_t(kCommonUnits.size()))
    return QString::fromUtf16(kCommonUnits[std::size_t(code)]);
  // Code 22 gives k = 2: PF from the first table, VA from the second. A negative code gives a
  // negative k and ends at the question marks.
  const int k = code - int(kCommonUnits.size());
  if (k >= 0 && k < int(N)) return QString::fromUtf16(more[std::size_t(k)]);
  return QStringLiteral("??");
}

// Several spellings may share one text id, such as the three for degree. The first match wins, and
// a unit with no row, such as dBA, is shown as it came.
const std::pair<const char16_t*, TextId> kLocalUnits[] = {
    {u"", kUnitNone},
    {u"s", kUnitSeconds},
    {u"Hz", kUnitHertz},
    {u"V", kUnitVolt},
    {u"dBm", kUnitDbm},
    {u"dBV", kUnitDbv},
    {u"dBW", kUnitDbw},
    {u"D%+", kUnitDutyPlus},
    {u"D%-", kUnitDutyMinus},
    {u"RPM", kUnitRpm},
    {u"A", kUnitAmpere},
    {u"degree", kUnitDegree},
    {u"\u00B0", kUnitDegree},
    {u"deg", kUnitDegree},
    {u"degree C", kUnitCelsius},
    {u"\u00B0C", kUnitCelsius},
    {u"dgC", kUnitCelsius},
    {u"degree F", kUnitFahrenheit},
    {u"\u00B0F", kUnitFahrenheit},
    {u"dgF", kUnitFahrenheit},
    {u"Vs", kUnitVoltSecond},
    {u"VV", kUnitVoltSquared},
    {u"Ohm", kUnitOhm},
    {u"As", kUnitAmpereSecond},
    {u"AA", kUnitAmpereSquared},
    {u"W", kUnitWatt},
    {u"WW", kUnitWattSquared},
    {u"%", kUnitPercent},
    {u"cycles", kUnitCycles},
    {u"events", kUnitEvents},
    {u"dB", kUnitDb},
    {u"J", kUnitJoule},
    {u"degree K", kUnitKelvin},
    {u"Pa", kUnitPascal},
    {u"m", kUnitMetre},
    {u"F", kUnitFarad},
    {u"VAR", kUnitVar},
    {u"VA", kUnitVoltAmpere},
    {u"%r", kUnitPercentReading},
    {u"%f", kUnitPercentFull},
    {u"PF", kUnitPowerFactor},
    {u"KF", kUnitCrestFactor},
    {u"THD", kUnitThd},
};

}  // namespace

QString InstrUnitText(int16_t code) { return unitOf(code, kFirstTableMore); }

QString InstrUnitText2(int16_t code) { return unitOf(code, kSecondTableMore); }

QString InstrUnitLocal(const QString& unit) {
  const QString key = trimBlanks(unit);
  for (const auto& [text, id] : kLocalUnits) {
    // kUnitNone only marks the blank unit; it gives an empty text without a language lookup.
    if (key == QString::fromUtf16(text)) return id == kUnitNone ? QString() : LangText(id);
  }
  return unit;
}

}  // namespace zk
