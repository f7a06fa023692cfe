/*
 * Turns lines into NUL-ended 8-bit bytes and back; packing ignores the width, so refitting happens
 * only on reading, through a carry.
 */
#include "windows/description/descr_packing.h"

#include <string>
#include <string_view>

#include "services/core/texts/ansi_text.h"

namespace zk {

QByteArray DescrPackLines(const QStringList& lines) {
  QByteArray packed;
  for (const QString& line : lines) {
    const std::string bytes = toAnsi(line);
    packed.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    packed.append('\0');
  }
  return packed;
}

QStringList DescrUnpackText(const QByteArray& packed, int width) {
  QStringList lines;
  if (width <= 0) return lines;
  QString carry;
  qsizetype from = 0;
  while (lines.size() < kDescrLines) {
    const qsizetype end = packed.indexOf('\0', from);
    if (end < 0) break;
    QString line =
        carry + fromAnsi(std::string_view(packed.constData() + from, static_cast<size_t>(end - from)));
    carry.clear();
    if (line.size() > width) {
      // At width 3, "abcde" NUL "f" NUL gives "abc" and then, with the carry "de" in front, "def".
      carry = line.mid(width);
      line.truncate(width);
    }
    lines.append(line);
    from = end + 1;
  }
  // A carry left after the last NUL is cut up here: at width 3 "defgh" gives "def" and "gh";
  // beyond ten lines it is dropped.
  while (!carry.isEmpty() && lines.size() < kDescrLines) {
    lines.append(carry.left(width));
    carry = carry.mid(width);
  }
  return lines;
}

}  // namespace zk
