/*
 * Converts a setup name between its stored form, lines ended by NUL, and the text of the edit box,
 * and keeps typed text inside a grid of `lines` by `width`. SetReflowName() does the main work:
 * one pass breaks full lines, then the result is cut or padded to the grid. SetFlowNameIntoGrid()
 * chains box text, reflow and name text, while SetNameTakesChar() decides whether a key may go in
 * at all.
 */
#include "setup/data/setup_names.h"

#include <QStringList>
#include <algorithm>

#include "link/commands/setup/setup_items.h"
#include "services/core/strings/text_helpers.h"

namespace zk {
namespace {

constexpr QChar kNul(u'\0');
constexpr QChar kCr(u'\r');
const QString kLineBreak = QStringLiteral("\r\n");
constexpr char16_t kFirstPrintable = 32;
constexpr char16_t kLastPrintable = 126;
constexpr int16_t kShortLines = 9;
constexpr int16_t kLongLines = 16;

}  // namespace

int16_t SetNameWidth(InstrumentModel type) {
  if (SetNameLines(type) == 0) return 0;
  return type == InstrumentModel::kM41 || type == InstrumentModel::kM42 ? kShortLines : kLongLines;
}

int16_t SetCaretLine(const QString& text, int32_t caret) {
  if (caret <= 0 || caret > text.size()) return 0;
  return static_cast<int16_t>(1 + QStringView(text).left(caret).count(kCr));
}

int16_t SetLineLength(const QString& text, int16_t n) {
  return static_cast<int16_t>(SetSplitField(n, text, kCr).size());
}

QString SetClipboardTextOf(const QString& clipboard) {
  QString out;
  out.reserve(clipboard.size());
  for (qsizetype i = 0; i < clipboard.size(); ++i) {
    out += clipboard[i];
    if (clipboard[i] == kCr) ++i;
  }
  return out;
}

QString SetNameBoxText(const QString& name, int16_t lines) {
  if (!name.contains(kNul)) return StringsPrintable(name);
  QStringList out;
  for (int16_t i = 1; i <= lines; ++i) out << StringsPrintable(SetSplitField(i, name, kNul));
  return out.join(kLineBreak);
}

QString SetNameFromBoxText(const QString& boxText, int16_t lines) {
  QString name;
  for (int16_t i = 1; i <= lines; ++i) name += SetSplitField(i, boxText, kCr) + kNul;
  return name;
}

// With width 9, "abcdefghij" and caret 10 become "abcdefghi\r\nj" and caret 12: the break goes in
// as soon as the ninth character is out, and the caret moves by the two characters added.
ReflowedName SetReflowName(const QString& boxText, int32_t caret, int16_t lines, int16_t width) {
  QString out;
  int32_t column = 1;
  bool autoBreak = false;
  for (qsizetype i = 0; i < boxText.size(); ++i) {
    const QChar c = boxText[i];
    if (c == kCr) {
      ++i;  // its LF
      // A line of exactly `width` characters has already got its break, so its own CR LF is
      // swallowed here; otherwise an empty line would follow it.
      if (autoBreak) {
        // What an automatic break moved down joins the following line.
        autoBreak = false;
      } else {
        out += kLineBreak;
        column = 1;
      }
    } else {
      out += c;
      ++column;
    }
    if (column > width) {
      out += kLineBreak;
      column = 1;
      autoBreak = true;
      // A caret behind the character the break moved down stays behind it.
      if (caret == i + 2) caret += 2;
    }
  }
  // The grid ends with its last line.
  qsizetype cut = -1;
  for (int16_t line = 0; line < lines; ++line) {
    // With 2 lines the cut falls on the second CR, which also removes a break added behind a full
    // last line.
    cut = out.indexOf(kCr, cut + 1);
    if (cut < 0) break;
  }
  if (cut >= 0) out.truncate(cut);
  // An empty text counts no lines.
  int32_t have = out.isEmpty() ? 0 : 1 + static_cast<int32_t>(out.count(kCr));
  for (; have < lines; ++have) out += kLineBreak;
  return {out, std::min<int32_t>(caret, static_cast<int32_t>(out.size()))};
}

QString SetFlowNameIntoGrid(const QString& name, int16_t lines, int16_t width) {
  if (name.contains(kNul) || lines <= 0) return name;
  const ReflowedName flowed = SetReflowName(SetNameBoxText(name, lines), 0, lines, width);
  return SetNameFromBoxText(flowed.text, lines);
}

bool SetNameTakesChar(const QString& boxText, int32_t caret, bool hasSelection, QChar c, int16_t lines,
                      int16_t width) {
  if (c.unicode() < kFirstPrintable || c.unicode() > kLastPrintable) return false;
  if (hasSelection) return true;
  int16_t first = SetCaretLine(boxText, caret);
  if (first < 1) first = 1;
  // Room on a later line is enough, since the reflow moves the overflow of a full line down.
  for (int16_t line = first; line <= lines; ++line) {
    if (SetLineLength(boxText, line) < width) return true;
  }
  return false;
}

}  // namespace zk
