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

bool MetBelowPrefixes(QStringView text) {
  if (!MetIsNumberText(text)) return false;
  const double v = std::fabs(MetNumberOf(text));
  if (v != 0) return v < scaleByPowerOfTen(1, kSmallestPrefixExponent);
  for (QChar c : text) {
    if (c == u'E' || c == u'e') break;
    if (isAsciiDigit(c) && c != u'0') return true;
  }
  return false;
}

bool MetBeyondPrefixes(QStringView text) {
  // 1000 of the largest prefix would take the next one.
  return MetIsNumberText(text) &&
         std::fabs(MetNumberOf(text)) >= scaleByPowerOfTen(1, kLargestPrefixExponent + 3);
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
