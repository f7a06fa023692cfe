#include "main/tests/fuzz/table_groups.h"

#include <QList>

namespace zk::fuzz {
namespace {

// The Type row is the third of a group's header.
constexpr int kTypeRow = 2;

// The lines of the table: they end at CR, LF or CR LF.
QList<QByteArray> linesOf(const QByteArray& table) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < table.size(); ++i) {
    if (table[i] != '\r' && table[i] != '\n') continue;
    lines.append(table.mid(start, i - start));
    if (table[i] == '\r' && i + 1 < table.size() && table[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

// The separator of the layout: the first character after the first quoted
// text that is not a blank, 0 when that is a quote, a number's or none.
char separatorOf(const QByteArray& line) {
  const qsizetype open = line.indexOf('"');
  const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
  if (close < 0) return '\0';
  qsizetype at = close + 1;
  while (at < line.size() && line[at] == ' ') ++at;
  if (at >= line.size()) return '\0';
  const char c = line[at];
  const bool numberChar = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
  return c == '"' || numberChar ? '\0' : c;
}

// The texts of the row's groups, each its fields joined.
QList<QByteArray> groupsOf(const QByteArray& row, char separator) {
  QList<QByteArray> groups{QByteArray()};
  bool quoted = false;
  for (qsizetype i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == separator && i > 0 && row[i - 1] == separator)
      groups.append(QByteArray());
    else
      groups.back().append(c);
  }
  return groups;
}

}  // namespace

std::optional<int> WaveformGroupsOf(const QByteArray& table, const QStringList& waveformTypes) {
  QList<QByteArray> lines = linesOf(table);
  while (!lines.isEmpty() && lines.front().isEmpty()) lines.pop_front();
  if (lines.size() <= kTypeRow || !lines.front().contains('"')) return std::nullopt;
  const char separator = separatorOf(lines.front());
  if (separator == '\0') return std::nullopt;
  int waveforms = 0;
  for (const QByteArray& group : groupsOf(lines[kTypeRow], separator)) {
    for (const QString& type : waveformTypes) {
      if (!type.isEmpty() && group.contains(type.toLatin1())) {
        ++waveforms;
        break;
      }
    }
  }
  return waveforms;
}

}  // namespace zk::fuzz
