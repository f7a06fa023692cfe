/*
 * Lays the digits of a number out with zeros to spare, so that a display window can be cut from
 * the text by position alone and its leading zeros then blanked.
 */
#include "meter/format/padded_digits.h"

#include <algorithm>

namespace zk {
namespace {

const QString kLeadingZeros = QStringLiteral("00000");

}  // namespace

PaddedDigits MetPadDigits(const QString& digits, int32_t n) {
  QString text = kLeadingZeros;
  if (n >= 0) {
    text += digits + QString(n, u'0') + u'.';
    const int32_t point = int32_t(text.size());
    return {text + QStringLiteral("000"), point};
  }
  // For n = -3 the digits "5" give before = 0, and two zeros fill the gap behind the point:
  // "00000.005", point 6. "123" with n = -2 gives "000001.23", point 7.
  const qsizetype after = -qsizetype(n);
  const qsizetype before = std::max<qsizetype>(digits.size() - after, 0);
  text += digits.left(before) + u'.';
  const int32_t point = int32_t(text.size());
  text += QString(after - (digits.size() - before), u'0') + digits.mid(before);
  return {text, point};
}

QString MetWindow(const QString& text, int32_t start, int32_t length) {
  const qsizetype from = std::max<qsizetype>(start - 1, 0);
  if (from >= text.size() || length <= 0) return QString();
  return text.mid(from, length);
}

QString MetBlankLeadingZeros(const QString& text) {
  QString out = text;
  // The last digit stays: a window of whole units shows 0, never nothing.
  for (qsizetype i = 0; i + 1 < out.size() && out[i] == u'0'; ++i) {
    if (i + 1 < out.size() && out[i + 1] == u'.') break;
    out[i] = u' ';
  }
  return out;
}

}  // namespace zk
