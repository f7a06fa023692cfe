#include "services/ui/commands/dde_args.h"

#include <QStringList>
#include <limits>

#include "services/core/strings/text_helpers.h"

namespace zk {
namespace {

const QString kBlank = QStringLiteral(" ");
const QString kErrorWord = QStringLiteral("Error");
const QString kNoClip = QStringLiteral("NoClip");

// Split at commas into at most `limit` parts; the last part keeps the rest,
// commas and all. Each part without surrounding blanks.
QStringList splitParts(const QString& text, qsizetype limit) {
  QStringList parts;
  qsizetype from = 0;
  while (parts.size() < limit - 1) {
    const qsizetype comma = text.indexOf(u',', from);
    if (comma < 0) break;
    parts << trimBlanks(text.mid(from, comma - from));
    from = comma + 1;
  }
  parts << trimBlanks(text.mid(from));
  return parts;
}

// An optional sign and the digits after it, as far as they go; `digits` is
// false when none follow. False on a value outside 16 bits.
bool leadingWholeNumber(const QString& text, qsizetype& end, int16_t& value) {
  qsizetype i = 0;
  const bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  int32_t magnitude = 0;
  const qsizetype firstDigit = i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    if (magnitude > std::numeric_limits<int16_t>::max() + 1) return false;
  }
  const int32_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int16_t>::max()) return false;
  end = i == firstDigit ? 0 : i;
  value = static_cast<int16_t>(signedValue);
  return true;
}

}  // namespace

bool DdeCommandTextAcceptable(const QString& text) {
  if (text.size() > kDdeCommandMaxLength) return false;
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return false;
  return true;
}

DdeCommand DdeSplitCommand(const QString& text) {
  return {trimBlanks(StringsBeforeDecimal(text, kBlank)), trimBlanks(StringsAfterDecimal(text, kBlank))};
}

bool DdeParseWaveformArgs(const QString& argument, int16_t& selection) {
  if (argument.isEmpty()) return false;
  bool a = false, b = false;
  for (const QString& part : splitParts(argument, 2)) {
    if (part == u"A") a = true;
    if (part == u"B") b = true;
  }
  if (!a && !b) return false;
  selection = a && b ? kDdeInputsAB : (a ? kDdeInputA : kDdeInputB);
  return true;
}

bool DdeParseReadingArgs(QString& argument, DdeReadingIds& ids, bool& copy) {
  copy = true;
  ids.fill(0);
  const qsizetype noClip = argument.indexOf(kNoClip);
  if (noClip >= 0) {
    copy = false;
    argument.truncate(noClip);
  }
  if (argument.isEmpty()) return false;
  const QStringList parts = splitParts(argument, kDdeReadingPlaces);
  bool any = false;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts[i] == u"1") ids[i] = kDdeReadingId1;
    if (parts[i] == u"2") ids[i] = kDdeReadingId2;
    any = any || ids[i] != 0;
  }
  return any;
}

bool DdeIsErrorWord(const QString& word) { return word.startsWith(kErrorWord); }

bool DdeErrorNumber(const QString& word, const QString& argument, int16_t& code) {
  qsizetype end = 0;
  if (!argument.isEmpty()) return leadingWholeNumber(argument, end, code) && end == argument.size();
  // Without an argument the number may be glued to the word ("Error12"),
  // and a word without digits asks for code 0.
  code = 0;
  int16_t value = 0;
  if (!leadingWholeNumber(word.mid(kErrorWord.size()), end, value)) return false;
  if (end > 0) code = value;
  return true;
}

}  // namespace zk
