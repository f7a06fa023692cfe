/*
 * Offers small stateless text operations that return new strings and leave their arguments alone.
 * The two functions that split a number for alignment share one search for the split point, so
 * their parts fit together. That search and the parenthesizing depend on the current locale values
 * and the text table, so their results can change with the user's settings.
 */
#include "services/core/strings/text_helpers.h"

#include "services/core/locale/locale_values.h"
#include "services/core/strings/unit_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

constexpr QChar kPathSeparator = u'/';

// Where a number text splits for alignment: at the decimal separator, else
// at the second time separator, else nowhere (-1).
qsizetype splitPosition(const QString& text, const QString& separator) {
  const QString decimal = separator.isEmpty() ? QString(localeValues().decimalSep) : separator;
  const qsizetype at = text.indexOf(decimal);
  if (at >= 0) return at;
  const QChar timeSep = localeValues().timeSep;
  const qsizetype firstTime = text.indexOf(timeSep);
  // "12:30:45" splits into "12:30" and ":45", while "12:30" has no second separator and gives -1.
  return firstTime < 0 ? -1 : text.indexOf(timeSep, firstTime + 1);
}

}  // namespace

QString trimBlanks(const QString& text) {
  qsizetype start = 0, end = text.size();
  while (start < end && text[start] == u' ') ++start;
  while (end > start && text[end - 1] == u' ') --end;
  return text.mid(start, end - start);
}

QString StringsAddBackslash(const QString& path) {
  return path.endsWith(kPathSeparator) ? path : path + kPathSeparator;
}

QString StringsDropBackslash(const QString& path) {
  // Only one separator goes: "a//" becomes "a/", and "/" alone becomes empty.
  return path.endsWith(kPathSeparator) ? path.chopped(1) : path;
}

QString StringsPrintable(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    // Only the low byte is tested, and a character that passes keeps its full code.
    const int code = c.unicode() & 0xFF;
    if (code == 181)
      c = u'u';
    else if (code < 32 || code > 126)
      c = u' ';
  }
  return out;
}

QString StringsParenthesize(const QString& text) {
  return LangText(unit_text::kOpenParen) + text + LangText(unit_text::kCloseParen);
}

QString StringsReplace(const QString& text, const QString& find, const QString& replacement) {
  // QString::replace would insert the replacement between all characters for an empty search text,
  // so that case is stopped here.
  if (text.isEmpty() || find.isEmpty()) return text;
  QString out = text;
  return out.replace(find, replacement);
}

int16_t StringsCountParts(const QString& text, QChar separator) {
  if (text.isEmpty()) return 0;
  // Empty parts count, so "a,,b" has 3. The count is capped before the cast to keep it from
  // turning negative.
  return static_cast<int16_t>(std::min<qsizetype>(1 + text.count(separator), INT16_MAX));
}

QString StringsAfterDecimal(const QString& text, const QString& separator) {
  const qsizetype at = splitPosition(text, separator);
  // The separator stays with this part, so StringsBeforeDecimal followed by this result gives the
  // whole text again, also when there is no split.
  return at < 0 ? QString() : text.mid(at);
}

QString StringsBeforeDecimal(const QString& text, const QString& separator) {
  const qsizetype at = splitPosition(text, separator);
  return at < 0 ? text : text.left(at);
}

}  // namespace zk
