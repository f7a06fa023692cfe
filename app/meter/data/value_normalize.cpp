#include "meter/data/value_normalize.h"

#include <algorithm>

#include "meter/data/reading_format.h"
#include "meter/data/unit_bounds.h"
#include "meter/data/value_kinds.h"
#include "meter/data/value_numbers.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/value_text.h"

namespace zk {

QString MetStripLeadingZeros(const QString& text) {
  if (text.isEmpty()) return text;
  qsizetype at = 0;
  QString sign;
  if (text[0] == u'+' || text[0] == u'-') {
    sign = text[0];
    at = 1;
  }
  const qsizetype zeros = at;
  while (at < text.size() && text[at] == u'0') ++at;
  // A "0" is put back only for those taken away: a text without a digit
  // ("+", ".", "E-03") must stay one, never become a measured 0. Where no
  // digit follows the zeros ("+000", "+000 ", "000E+3", "-000.50") one
  // stays, or the zeros' value would go with them.
  if (at == zeros) return text;
  const QString rest = text.mid(at);
  if (rest.isEmpty() || !isAsciiDigit(rest[0])) return sign + u'0' + rest;
  return sign + rest;
}

QString MetShiftPointToExponent(const QString& text) {
  // What follows the first "," is cut off after the shift: a point there
  // moves nothing that is kept, and no check may judge the value by it.
  const qsizetype comma = text.indexOf(u',');
  const qsizetype n = comma < 0 ? text.size() : comma;
  const qsizetype point = text.indexOf(u'.');
  if (point < 0 || point >= n) return text;
  // Only digits and a whole exponent may follow the point: a missing or
  // garbled exponent must not read as 0 and make a number of a text that is
  // none.
  qsizetype at = point + 1;
  while (at < n && isAsciiDigit(text[at])) ++at;
  const QString after = text.mid(point + 1, at - point - 1);
  int32_t exponent = 0;
  if (at < n && (text[at] == u'E' || text[at] == u'e')) {
    const qsizetype from = at + 1;
    at = from;
    if (at < n && (text[at] == u'+' || text[at] == u'-')) ++at;
    const qsizetype firstDigit = at;
    while (at < n && isAsciiDigit(text[at])) ++at;
    if (at == firstDigit) return QString();
    exponent = MetBoundedInteger(QStringView(text).mid(from, at - from));
  }
  while (at < n && (text[at] == u' ' || text[at] == u'\t')) ++at;
  if (at < n) return QString();
  const int32_t shifted = exponent - int32_t(after.size());
  QString digits = QString::number(shifted < 0 ? -shifted : shifted).rightJustified(2, u'0');
  if (shifted < 0) digits.prepend(u'-');
  return text.left(point) + after + u'E' + digits;
}

namespace {

// 0 written to the resolution exponent r, in the engineering exponent at or
// above it: r = -4 gives "0.0E-03", r = 0 "0E+00"; and its decimal.
struct Zero {
  QString text;
  WavDecimal value;
};

Zero zeroAtResolution(int16_t r) {
  const int32_t p = r >= 0 ? 3 * ((r + 2) / 3) : -3 * (-r / 3);
  const int32_t places = p - r;
  QString text = QStringLiteral("0");
  if (places > 0) text += u'.' + QString(places, u'0');
  text += (p < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
          QString::number(p < 0 ? -p : p).rightJustified(2, u'0');
  WavDecimal value;
  value.exponent = r;
  return {text, value};
}

QString normalizedByKind(const ReadingRecord& record, const QString& text) {
  if (MetValueKind(record) == kValueNumber) return MetStripLeadingZeros(text);
  QString out = MetShiftPointToExponent(text);
  if (!record.label.isEmpty() && out.contains(record.label)) out.remove(0, record.label.size());
  const qsizetype comma = out.indexOf(u',');
  if (comma >= 0) out.truncate(comma);
  return out;
}

// Whether the digits before the exponent hold one other than 0: a text
// whose decimal is 0 for all that lay far below every prefix.
bool hasDigitButZero(const QString& text) {
  for (const QChar c : text) {
    if (c == u'E' || c == u'e') return false;
    if (isAsciiDigit(c) && c != u'0') return true;
  }
  return false;
}

// The last digit a display shows lies between these decades.
constexpr int32_t kFinestShownDigit = -18;
constexpr int32_t kCoarsestShownDigit = 18;

// The number the digits of an M4x main reading show: its last digit is
// the display's.
WavDecimal shownDigits(const ReadingRecord& record, const QString& text, const WavDecimal& written) {
  // A zero too keeps the digits it was written with: 00000E-02 is 0.00.
  int32_t e = kFinestShownDigit;
  if (text.contains(u'E', Qt::CaseInsensitive)) e = written.exponent;
  e = std::clamp<int32_t>(std::max<int32_t>(e, MetFormatMinExponent(record.displayFormat)), kFinestShownDigit,
                          kCoarsestShownDigit);
  return WavDecimalAt(written, static_cast<int16_t>(e));
}

}  // namespace

ReadingDecimal MetReadingDecimal(const ReadingRecord& record, const QString& piece) {
  const QString text = normalizedByKind(record, piece);
  const std::optional<WavDecimal> written = WavDecimalOf(text);
  // A text that is no number was not measured: it must neither read as 0
  // downstream nor reach the display as the instrument typed it. Nor was
  // one longer than any the instrument writes, which no line has room for.
  if (!written || QStringView(text).trimmed().size() > kNumberTextRoom) return {};
  // The instrument's marks are numbers beyond every prefix and keep their
  // meaning.
  if (const TextId mark = MetSpecialMark(*written); mark != 0) return {text, std::nullopt, mark};
  const bool number = MetValueKind(record) == kValueNumber;
  // A value below every prefix reads as 0 wherever it goes, as the digits
  // of the M4x main readings past every display window show as its zeros;
  // its mantissa and exponent, shown as sent, would say otherwise.
  if (number && (MetBelowPrefixes(*written) || (written->mantissa == 0 && hasDigitButZero(text)))) {
    const Zero zero = zeroAtResolution(record.resolutionExp);
    return {zero.text, zero.value, 0};
  }
  // Nor was a value beyond every prefix measured, which no display can
  // show: taken as measured it would rescale its trend until every other
  // value read 0. Nor one beyond what the model shows for the reading: a
  // reply whose exponent the line garbled would stand as a reading.
  if (MetBeyondPrefixes(*written) || MetBeyondLargestReading(*written, record)) return {};
  return {text, number ? *written : shownDigits(record, text, *written), 0};
}

QString MetNormalizeValue(const ReadingRecord& record, const QString& text) {
  return MetReadingDecimal(record, text).text;
}

void MetTakeValue(ReadingRecord& record, const QString& piece) {
  ReadingDecimal d = MetReadingDecimal(record, piece);
  // The digits a number is written with follow the instrument's range, so
  // each value brings its own resolution; a mark has none to give.
  if (d.value && MetValueKind(record) == kValueNumber) record.resolutionExp = d.value->exponent;
  record.valueText = std::move(d.text);
  record.value = d.value;
  record.mark = d.mark;
}

}  // namespace zk
