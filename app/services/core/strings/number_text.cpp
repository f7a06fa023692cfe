/*
 * Converts between numbers and text without consulting the process locale. Reading collects the
 * sign, digits and exponent by hand, rebuilds a plain number from them and leaves the conversion
 * to from_chars. Writing lets to_chars do the rounding, then edits the text for padding, separator
 * and sign. The functions share no state, so each call stands alone.
 */
#include "services/core/strings/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace zk {
namespace {

// Decimal position of the first significant digit relative to the point,
// shifted by the exponent; only its sign matters, so it saturates.
long long magnitudeOf(const std::string& integerDigits, const std::string& fractionDigits,
                      long long exponent) {
  // Leading zeros do not count: "0012" gives position 2, while "0.05" gives -1.
  const auto firstNonZero = integerDigits.find_first_not_of('0');
  long long position;
  if (firstNonZero != std::string::npos) {
    position = static_cast<long long>(integerDigits.size() - firstNonZero);
  } else {
    const auto inFraction = fractionDigits.find_first_not_of('0');
    if (inFraction == std::string::npos) return 0;
    position = -static_cast<long long>(inFraction);
  }
  return position + exponent;
}

}  // namespace

bool readLeadingNumber(QStringView text, double& value) {
  // Set before any return, so a refused number and a text without a number both leave 0 behind.
  value = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::string integerDigits, fractionDigits;
  while (i < n && isAsciiDigit(text[i])) integerDigits.push_back(static_cast<char>(text[i++].unicode()));
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && isAsciiDigit(text[i])) fractionDigits.push_back(static_cast<char>(text[i++].unicode()));
  }
  if (integerDigits.empty() && fractionDigits.empty()) return true;

  long long exponent = 0;
  std::string exponentText;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    qsizetype j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == u'+' || text[j] == u'-')) negativeExponent = text[j++] == u'-';
    // An "e" without digits after it is no exponent: "5e" and "5e+" both read as 5.
    if (j < n && isAsciiDigit(text[j])) {
      for (; j < n && isAsciiDigit(text[j]); ++j) {
        // The cap keeps a very long exponent from overflowing, here and in the sum made by
        // magnitudeOf.
        exponent = std::min<long long>(exponent * 10 + (text[j].unicode() - u'0'), 1'000'000'000);
      }
      if (negativeExponent) exponent = -exponent;
      exponentText = "e" + std::to_string(exponent);
    }
  }

  // Rebuilt so that from_chars sees only a plain unsigned number: "-.5E+3x" becomes "0.5e3", and
  // the sign is applied at the end to give -500.
  std::string number = integerDigits.empty() ? std::string("0") : integerDigits;
  if (!fractionDigits.empty()) number += "." + fractionDigits;
  number += exponentText;
  double parsed = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
  // The sign of the magnitude tells the two cases apart: "1e-999" gives -998 and reads as 0,
  // "1e999" gives 1000 and is refused.
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars reports underflow and overflow alike.
    if (magnitudeOf(integerDigits, fractionDigits, exponent) <= 0) return true;
    return false;
  }
  if (result.ec != std::errc() || !std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

QString formatFixed(double value, int decimals, QChar decimalSep, int minIntegerDigits) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // The largest double has 309 integer digits; with a sign, a point and 20 decimals that makes 331
  // characters, so the cap on decimals must stay in step with this size.
  std::array<char, 400> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  QString text = result.ec == std::errc() ? QString::fromLatin1(buffer.data(), result.ptr - buffer.data())
                                          : QString::number(value, 'g', 17);
  // Infinity and NaN leave here, before zeros could be put in front of their words.
  if (!std::isfinite(value)) return text;

  // The sign is set aside so that padding lands between it and the digits: -5 at two integer
  // digits becomes "-05".
  const bool negative = text.startsWith(u'-');
  if (negative) text.remove(0, 1);
  qsizetype point = text.indexOf(u'.');
  if (point < 0) point = text.size();
  if (point < minIntegerDigits) text.prepend(QString(minIntegerDigits - point, u'0'));
  text.replace(u'.', decimalSep);
  // Judged on the rounded text, not the value: -0.004 at two decimals shows as "0.00", without a
  // sign.
  const bool allZero =
      std::all_of(text.begin(), text.end(), [&](QChar c) { return c == u'0' || c == decimalSep; });
  if (negative && !allZero) text.prepend(u'-');
  return text;
}

}  // namespace zk
