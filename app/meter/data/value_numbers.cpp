#include "meter/data/value_numbers.h"

#include <cmath>

#include "services/core/strings/number_text.h"
#include "services/core/strings/value_text.h"

namespace zk {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Moves `at` past a run of digits; how many there were.
qsizetype skipDigits(QStringView text, qsizetype& at) {
  const qsizetype from = at;
  while (at < text.size() && isAsciiDigit(text[at])) ++at;
  return at - from;
}

}  // namespace

bool MetIsNumberText(QStringView text) {
  qsizetype at = 0;
  const qsizetype n = text.size();
  while (at < n && isBlank(text[at])) ++at;
  const qsizetype start = at;
  if (at < n && (text[at] == u'+' || text[at] == u'-')) ++at;
  qsizetype digits = skipDigits(text, at);
  if (at < n && text[at] == u'.') {
    ++at;
    digits += skipDigits(text, at);
  }
  if (digits == 0) return false;
  if (at < n && (text[at] == u'E' || text[at] == u'e')) {
    ++at;
    if (at < n && (text[at] == u'+' || text[at] == u'-')) ++at;
    if (skipDigits(text, at) == 0) return false;
  }
  const qsizetype end = at;
  while (at < n && isBlank(text[at])) ++at;
  if (at != n || end - start > kNumberTextRoom) return false;
  double v = 0;
  return readLeadingNumber(text.mid(start, end - start), v) && std::isfinite(v);
}

double MetNumberOf(QStringView text) {
  double v = 0;
  return readLeadingNumber(text, v) ? v : 0;
}

namespace {

// A decimal's mantissa without the zeros that end it, and the exponent of
// its last digit then.
struct Digits {
  uint64_t mantissa = 0;
  int32_t exponent = 0;
};

Digits digitsOf(const WavDecimal& d) {
  Digits out{static_cast<uint64_t>(d.mantissa < 0 ? -d.mantissa : d.mantissa), d.exponent};
  while (out.mantissa != 0 && out.mantissa % 10 == 0) {
    out.mantissa /= 10;
    ++out.exponent;
  }
  return out;
}

int32_t digitCount(uint64_t m) {
  int32_t n = 1;
  for (; m >= 10; m /= 10) ++n;
  return n;
}

// The exponent of the leading digit of a decimal that is not 0.
int32_t leadOf(const Digits& d) { return digitCount(d.mantissa) - 1 + d.exponent; }

}  // namespace

bool MetBelowPrefixes(const WavDecimal& d) {
  const Digits digits = digitsOf(d);
  return digits.mantissa != 0 && leadOf(digits) < kSmallestPrefixExponent;
}

bool MetBeyondPrefixes(const WavDecimal& d) {
  const Digits digits = digitsOf(d);
  return digits.mantissa != 0 && leadOf(digits) >= kLargestPrefixExponent + 3;
}

int MetCompareMagnitudes(const WavDecimal& a, const WavDecimal& b) {
  Digits x = digitsOf(a);
  Digits y = digitsOf(b);
  if (x.mantissa == 0 || y.mantissa == 0) return (x.mantissa != 0) - (y.mantissa != 0);
  const int32_t lx = leadOf(x);
  const int32_t ly = leadOf(y);
  if (lx != ly) return lx < ly ? -1 : 1;
  // With their leading digits in one decade and no zeros at their ends, the
  // one with the later last digit has the fewer digits: moved down to the
  // other's last digit it takes the other's count, and both fit.
  for (; x.exponent > y.exponent; --x.exponent) x.mantissa *= 10;
  for (; y.exponent > x.exponent; --y.exponent) y.mantissa *= 10;
  return (x.mantissa > y.mantissa) - (x.mantissa < y.mantissa);
}

int32_t MetBoundedInteger(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  int32_t value = 0;
  for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
    value = value * 10 + (text[i].unicode() - u'0');
    if (value > kExponentBound) value = kExponentBound;
  }
  return negative ? -value : value;
}

}  // namespace zk
