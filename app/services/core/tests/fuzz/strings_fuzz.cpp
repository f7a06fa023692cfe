// Fuzz target of the parsers of what the user types and the program reads as
// text: numbers in the user's and the fixed notation, prefixes, clock times,
// values with prefix and unit (and time words), and numeric dates. The first
// input byte picks the notation (bit 0: decimal comma), the date order (bits
// 1-2), whether time words count (bit 3) and the unit expected (bits 4-6);
// the rest is UTF-8 text, whose first line is parsed and whose second is the
// time of a date. Beyond the sanitizers: a parser that fails leaves its
// result as it was (or 0 where it says so), one that succeeds gives a finite
// number, and a prefix is one of the prefixes.
#include <QString>
#include <cmath>
#include <cstdlib>

#include "services/core/strings/number_text.h"
#include "services/core/strings/time_text.h"
#include "services/core/strings/value_text.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr double kUntouched = -7.25;
const char* const kUnits[] = {"", "s", "V", "Hz", "dBm", "\u00B0C", "%", "A"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The dates go through zkbase, bound from the build's program folder.
  static const bool bound = (zk::test::useProgramFolder(), true);
  static const zk::test::FixtureTexts texts(zk::test::unitTexts());
  (void)bound;

  const uint8_t options = data[0];
  zk::LocaleValues notation;
  if (options & 1) notation.thousandSep = u'.', notation.decimalSep = u',';
  notation.dateOrder = (options >> 1) & 3;
  const zk::test::ScopedLocale locale(notation);
  const bool allowTime = (options & 8) != 0;
  const QString unit = QString::fromUtf8(kUnits[(options >> 4) & 7]);

  const QString input =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const qsizetype lineBreak = input.indexOf(u'\n');
  const QString text = lineBreak < 0 ? input : input.left(lineBreak);
  const QString time = lineBreak < 0 ? QString() : input.mid(lineBreak + 1);

  double value = kUntouched;
  check(zk::readLeadingNumber(text, value) ? std::isfinite(value) : value == 0);
  value = kUntouched;
  check(zk::StringsToDouble(text, value) ? std::isfinite(value) : value == 0);
  value = kUntouched;
  check(zk::StringsToDoubleDot(text, value) ? std::isfinite(value) : value == 0);

  const int16_t prefix = zk::StringsPrefixExponent(text);
  check(prefix >= -18 && prefix <= 12 && prefix % 3 == 0);
  for (int16_t mode = 0; mode <= 2; ++mode) zk::StringsDigitExponent(text, mode);

  value = kUntouched;
  check(zk::StatParseHms(text, value) ? std::isfinite(value) : value == kUntouched);
  value = kUntouched;
  check(zk::StringsParseValue(text, value, unit, allowTime) ? std::isfinite(value) : value == kUntouched);

  QString date = text;
  const double day = zk::StringsParseDate(date, time, static_cast<int16_t>(notation.dateOrder));
  check(std::isfinite(day));
  return 0;
}
