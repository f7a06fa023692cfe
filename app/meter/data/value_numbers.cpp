#include "meter/data/value_numbers.h"

#include "services/core/strings/number_text.h"

namespace zk {

double MetNumberOf(QStringView text) {
  double v = 0;
  return readLeadingNumber(text, v) ? v : 0;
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
