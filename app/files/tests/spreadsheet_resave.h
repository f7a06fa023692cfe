// A table the program wrote as a spreadsheet saves it back, in each of its
// manners, made from the program's own file by changing its text: numbers
// in the General format (1.000E-03 becomes 0.001, 2.000E-06 2E-06,
// -4.975E+00 -4.975), as plain decimals (0.000002), with three-digit
// exponents (1.000E-003), with a decimal comma between ";" separators, and
// with the cells that held only an empty text ("") or blanks emptied and
// the quotes dropped that no separator needs.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zk::testing {

enum class SheetManner { kGeneral, kPlainDecimals, kThreeDigitExponents, kDecimalComma, kEmptiedCells };

inline const char* nameOf(SheetManner manner) {
  switch (manner) {
    case SheetManner::kGeneral:
      return "General";
    case SheetManner::kPlainDecimals:
      return "plain decimals";
    case SheetManner::kThreeDigitExponents:
      return "three-digit exponents";
    case SheetManner::kDecimalComma:
      return "decimal comma";
    case SheetManner::kEmptiedCells:
      return "emptied cells";
  }
  return "";
}

namespace sheet_detail {

// The fields of a row, quotes kept, separators inside them not counted.
inline QStringList fieldsOf(const QString& row, QChar separator) {
  QStringList fields{QString()};
  bool quoted = false;
  for (const QChar c : row) {
    if (c == u'"') quoted = !quoted;
    if (c == separator && !quoted) {
      fields.append(QString());
    } else {
      fields.back().append(c);
    }
  }
  return fields;
}

// A number as the program writes it: digits, a point, digits, an exponent.
struct Written {
  bool negative = false;
  QString digits;  // every digit, the point left out
  int point = 0;   // where the point stands in `digits` after the exponent
};

inline bool writtenOf(const QString& cell, Written& w) {
  static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d+)\\.(\\d*)E([+-]\\d+)$"));
  const QRegularExpressionMatch m = number.match(cell.trimmed());
  if (!m.hasMatch()) return false;
  w.negative = m.captured(1) == u"-";
  w.digits = m.captured(2) + m.captured(3);
  w.point = static_cast<int>(m.captured(2).size()) + m.captured(4).toInt();
  return true;
}

// The number as plain decimals, trailing zeros dropped.
inline QString plain(const Written& w) {
  QString digits = w.digits;
  int point = w.point;
  while (digits.size() > 1 && digits.startsWith(u'0')) {
    digits.remove(0, 1);
    --point;
  }
  QString text;
  if (point <= 0) {
    text = QStringLiteral("0.") + QString(-point, u'0') + digits;
  } else if (point >= digits.size()) {
    text = digits + QString(point - digits.size(), u'0');
  } else {
    text = digits.left(point) + u'.' + digits.mid(point);
  }
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  if (text.toDouble() == 0) return QStringLiteral("0");
  return (w.negative ? QStringLiteral("-") : QString()) + text;
}

// As a spreadsheet's General format shows it: plain decimals from 1E-05
// up to 1E+11, else the significant digits and a two-digit exponent.
inline QString general(const Written& w) {
  QString significant = w.digits;
  int first = w.point - 1;  // the exponent of the first digit
  while (!significant.isEmpty() && significant.startsWith(u'0')) {
    significant.remove(0, 1);
    --first;
  }
  while (significant.endsWith(u'0')) significant.chop(1);
  if (significant.isEmpty()) return QStringLiteral("0");
  if (first > -5 && first < 11) return plain(w);
  QString text = significant.left(1);
  if (significant.size() > 1) text += u'.' + significant.mid(1);
  text += QStringLiteral("E") + (first < 0 ? u'-' : u'+') +
          QStringLiteral("%1").arg(std::abs(first), 2, 10, QChar(u'0'));
  return (w.negative ? QStringLiteral("-") : QString()) + text;
}

inline QString threeDigitExponent(const QString& cell) {
  static const QRegularExpression exponent(QStringLiteral("E([+-])(\\d\\d)$"));
  QString out = cell.trimmed();
  return out.replace(exponent, QStringLiteral("E\\10\\2"));
}

}  // namespace sheet_detail

// The table `text` (rows ended by CR LF, fields by `separator`) saved back
// in `manner`; the decimal comma also separates its fields with ";".
inline QString resavedAsSheet(const QString& text, QChar separator, SheetManner manner) {
  using namespace sheet_detail;
  const QChar outSeparator = manner == SheetManner::kDecimalComma && separator != u'\t' ? u';' : separator;
  QStringList rows = text.split(QStringLiteral("\r\n"));
  for (QString& row : rows) {
    QStringList fields = fieldsOf(row, separator);
    for (QString& field : fields) {
      Written w;
      const bool number = writtenOf(field, w);
      switch (manner) {
        case SheetManner::kGeneral:
          if (number) field = general(w);
          break;
        case SheetManner::kPlainDecimals:
          if (number) field = plain(w);
          break;
        case SheetManner::kThreeDigitExponents:
          if (number) field = threeDigitExponent(field);
          break;
        case SheetManner::kDecimalComma:
          if (number) field = field.trimmed().replace(u'.', u',');
          break;
        case SheetManner::kEmptiedCells:
          if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"') &&
              !field.contains(separator))
            field = field.mid(1, field.size() - 2);
          if (field.trimmed().isEmpty()) field.clear();
          break;
      }
    }
    row = fields.join(outSeparator);
  }
  return rows.join(QStringLiteral("\r\n"));
}

}  // namespace zk::testing
