#include "main/tests/fuzz/format_mutations.h"

#include <QList>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zk::fuzz {
namespace {

// A number from 0 to n - 1; n at least 1.
std::size_t below(std::mt19937& random, std::size_t n) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}

template <typename T>
const T& oneOf(std::mt19937& random, const std::vector<T>& values) {
  return values[below(random, values.size())];
}

// -- Tables ------------------------------------------------------------------

// A table as rows of cells, each cell as its bytes stand (quotes and all),
// and each row's end (CR LF or LF) kept, so that what no change touches is
// written back as it was.
struct Table {
  char separator = ';';
  struct Row {
    std::vector<QByteArray> cells;
    bool crlf = false;
  };
  std::vector<Row> rows;
  // Bytes after the last line end.
  QByteArray tail;
};

char separatorOf(std::string_view type, const QByteArray& file) {
  if (type == "txt") return '\t';
  const QByteArray first = file.left(file.indexOf('\n'));
  return first.count(',') > first.count(';') ? ',' : ';';
}

// The cells of a row; a separator inside quotes is text.
std::vector<QByteArray> cellsOf(const QByteArray& row, char separator) {
  std::vector<QByteArray> cells(1);
  bool quoted = false;
  for (const char c : row) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

Table tableOf(std::string_view type, const QByteArray& file) {
  Table table;
  table.separator = separatorOf(type, file);
  QList<QByteArray> lines = file.split('\n');
  table.tail = lines.takeLast();
  for (QByteArray& line : lines) {
    Table::Row row;
    row.crlf = line.endsWith('\r');
    if (row.crlf) line.chop(1);
    row.cells = cellsOf(line, table.separator);
    table.rows.push_back(std::move(row));
  }
  return table;
}

QByteArray bytesOf(const Table& table) {
  QByteArray out;
  for (const Table::Row& row : table.rows) {
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) out += table.separator;
      out += row.cells[i];
    }
    out += row.crlf ? "\r\n" : "\n";
  }
  return out + table.tail;
}

bool isQuoted(const QByteArray& cell) {
  return cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"');
}

QByteArray unquoted(const QByteArray& cell) {
  return isQuoted(cell) ? cell.mid(1, cell.size() - 2).replace("\"\"", "\"") : cell;
}

// A cell as a spreadsheet writes it back: a blank one empty, quotes only
// where the text needs them.
QByteArray asSpreadsheetWrites(const QByteArray& cell, char separator) {
  const QByteArray text = unquoted(cell);
  if (text.trimmed().isEmpty()) return {};
  const bool needsQuotes =
      text.contains(separator) || text.contains('"') || text.contains('\n') || text.contains('\r');
  if (!needsQuotes) return text;
  return '"' + QByteArray(text).replace("\"", "\"\"") + '"';
}

// A row as a spreadsheet writes it back (asSpreadsheetWrites), ended at its
// last text or not; an empty row as `width` empty cells.
void resave(Table::Row& row, char separator, bool endAtLastText, std::size_t width) {
  if (row.cells.size() == 1 && row.cells[0].isEmpty()) {
    row.cells.assign(std::max<std::size_t>(width, 1), QByteArray());
    return;
  }
  for (QByteArray& cell : row.cells) cell = asSpreadsheetWrites(cell, separator);
  while (endAtLastText && row.cells.size() > 1 && row.cells.back().isEmpty()) row.cells.pop_back();
}

const std::vector<QByteArray>& boundaryNumbers() {
  static const std::vector<QByteArray> numbers{
      "0",      "-0",           "1",       "-1",       "2",          "7",          "255",
      "32767",  "32768",        "65535",   "65536",    "2147483647", "2147483648", "-2147483648",
      "1E+308", "-1E+308",      "1E-308",  "4.9E-324", "1E+309",     "NaN",        "inf",
      "0.E+00", "3.000000E+01", "1.0E-12", "12/31/99", "00:00:00",   "x",          " "};
  return numbers;
}

// The header rows of a group and its description rows: where the fields a
// reader takes by row lie, and where most changes go.
constexpr std::size_t kHeadRows = 28;

// A row: of the head three times in four.
std::size_t rowToChange(std::mt19937& random, std::size_t rows) {
  return below(random, 4) != 0 ? below(random, std::min(rows, kHeadRows)) : below(random, rows);
}

// Notes a user types into a table.
const std::vector<QByteArray>& notes() {
  static const std::vector<QByteArray> texts{"x", "note", "\"note\"", "1", "Title", "Waveform", " "};
  return texts;
}

enum class TableChange {
  kDeleteCell,
  kDoubleCell,
  kSwapCells,
  kEmptyCell,
  kCellFromAnotherRow,
  kBoundaryNumber,
  kNoteInEmptyCell,
  kBreakInCell,
  kDropQuotes,
  kAddQuotes,
  kDeleteRow,
  kDoubleRow,
  kSwapRows,
  kSeparatorRow,
  kSpreadsheetRow,
  kSpreadsheetTable,
  kCount
};

QByteArray mutateTable(std::string_view type, const QByteArray& file, std::mt19937& random) {
  Table table = tableOf(type, file);
  if (table.rows.empty()) return file;
  std::vector<Table::Row>& rows = table.rows;
  const std::size_t r = rowToChange(random, rows.size());
  std::vector<QByteArray>& cells = rows[r].cells;
  const std::size_t c = below(random, cells.size());
  const auto change = static_cast<TableChange>(below(random, static_cast<std::size_t>(TableChange::kCount)));
  switch (change) {
    case TableChange::kDeleteCell:
      if (cells.size() > 1) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(c));
      break;
    case TableChange::kDoubleCell:
      cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(c), cells[c]);
      break;
    case TableChange::kSwapCells:
      // A neighbour most often: fields of one group side by side.
      std::swap(cells[c],
                cells[below(random, 2) == 0 ? (c + 1) % cells.size() : below(random, cells.size())]);
      break;
    case TableChange::kEmptyCell:
      cells[c] = below(random, 2) == 0 ? QByteArray() : QByteArray("\"\"");
      break;
    case TableChange::kCellFromAnotherRow: {
      const std::vector<QByteArray>& other = rows[below(random, rows.size())].cells;
      cells[c] = other[std::min(c, other.size() - 1)];
      break;
    }
    case TableChange::kBoundaryNumber:
      cells[c] = oneOf(random, boundaryNumbers());
      break;
    case TableChange::kNoteInEmptyCell: {
      // Into an empty cell where there is one: the gap between two groups,
      // a blank of a group's own.
      std::vector<std::size_t> empty;
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (unquoted(cells[i]).trimmed().isEmpty()) empty.push_back(i);
      cells[empty.empty() ? c : oneOf(random, empty)] = oneOf(random, notes());
      break;
    }
    case TableChange::kBreakInCell: {
      static const std::vector<QByteArray> breaks{"\r", "\n", "\r\n"};
      cells[c].insert(static_cast<qsizetype>(below(random, static_cast<std::size_t>(cells[c].size()) + 1)),
                      oneOf(random, breaks));
      break;
    }
    case TableChange::kDropQuotes:
      cells[c] = unquoted(cells[c]);
      break;
    case TableChange::kAddQuotes:
      cells[c] = '"' + cells[c] + '"';
      break;
    case TableChange::kDeleteRow:
      if (rows.size() > 1) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
      break;
    case TableChange::kDoubleRow:
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r), rows[r]);
      break;
    case TableChange::kSwapRows:
      std::swap(rows[r],
                rows[below(random, 2) == 0 ? (r + 1) % rows.size() : rowToChange(random, rows.size())]);
      break;
    case TableChange::kSeparatorRow: {
      // As wide as a neighbour, or of any width up to it.
      Table::Row empty;
      empty.crlf = rows[r].crlf;
      const std::size_t width = below(random, 2) == 0 ? cells.size() : below(random, cells.size()) + 1;
      empty.cells.assign(width, QByteArray());
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(below(random, rows.size() + 1)), empty);
      break;
    }
    case TableChange::kSpreadsheetRow:
      resave(rows[r], table.separator, below(random, 2) == 0, cells.size());
      break;
    case TableChange::kSpreadsheetTable: {
      // Spreadsheets differ in whether they end a row at its last text and
      // write an empty row as the separators of the table's width.
      const bool endAtLastText = below(random, 2) == 0;
      const bool emptyRowsFilled = below(random, 2) == 0;
      std::size_t width = 0;
      for (const Table::Row& row : rows) width = std::max(width, row.cells.size());
      for (Table::Row& row : rows) resave(row, table.separator, endAtLastText, emptyRowsFilled ? width : 1);
      break;
    }
    case TableChange::kCount:
      break;
  }
  return bytesOf(table);
}

// -- Picture headers ---------------------------------------------------------

struct Field {
  qsizetype offset;
  int bytes;
};

uint32_t fieldAt(const QByteArray& file, Field f) {
  uint32_t value = 0;
  for (int i = f.bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(file[f.offset + i]);
  return value;
}

void putField(QByteArray& file, Field f, uint32_t value) {
  for (int i = 0; i < f.bytes; ++i) file[f.offset + i] = static_cast<char>(value >> (8 * i));
}

// The values a field is set to: the edges of its width, small counts, its
// own value moved a little, and the places and lengths of the file
// (`places`: where its parts begin and end).
uint32_t boundaryValue(std::mt19937& random, const QByteArray& file, Field f,
                       const std::vector<uint32_t>& places) {
  const uint32_t own = fieldAt(file, f);
  const uint32_t largest = f.bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * f.bytes)) - 1;
  const auto size = static_cast<uint32_t>(file.size());
  std::vector<uint32_t> values{0,       1,       2,       3,       4,           8,
                               16,      24,      32,      largest, largest / 2, largest / 2 + 1,
                               own + 1, own - 1, own * 2, own / 2, size,        size - 1,
                               size + 1};
  values.push_back(own + static_cast<uint32_t>(below(random, 64)));
  values.push_back(own - static_cast<uint32_t>(below(random, 64)));
  values.push_back(static_cast<uint32_t>(below(random, static_cast<std::size_t>(size) + 1)));
  values.insert(values.end(), places.begin(), places.end());
  return oneOf(random, values) & largest;
}

QByteArray mutateBmp(const QByteArray& file, std::mt19937& random) {
  constexpr qsizetype kFileHeader = 14;
  if (file.size() < kFileHeader + 4) return file;
  const uint32_t headerSize = qFromLittleEndian<uint32_t>(file.constData() + kFileHeader);
  std::vector<Field> fields{{2, 4}, {10, 4}, {14, 4}};
  if (headerSize == 12) {
    fields.insert(fields.end(), {{18, 2}, {20, 2}, {22, 2}, {24, 2}});
  } else {
    // Sizes, planes, bits, coding, image size, resolutions, colours used and
    // important, then the colour masks of the longer headers.
    fields.insert(fields.end(), {{18, 4},
                                 {22, 4},
                                 {26, 2},
                                 {28, 2},
                                 {30, 4},
                                 {34, 4},
                                 {38, 4},
                                 {46, 4},
                                 {50, 4},
                                 {54, 4},
                                 {58, 4},
                                 {62, 4},
                                 {66, 4}});
  }
  std::erase_if(fields, [&](const Field& f) { return f.offset + f.bytes > file.size(); });
  const Field f = oneOf(random, fields);
  QByteArray out = file;
  // The bit count and the coding have few meaningful values.
  if (headerSize != 12 && f.offset == 28) {
    putField(out, f, oneOf(random, std::vector<uint32_t>{0, 1, 2, 4, 8, 15, 16, 24, 32, 48, 64}));
  } else if (headerSize != 12 && f.offset == 30) {
    putField(out, f, static_cast<uint32_t>(below(random, 8)));
  } else {
    // Where the headers, the masks and the palette end.
    const uint32_t infoEnd = kFileHeader + headerSize;
    const uint32_t colours = file.size() >= 50 ? qFromLittleEndian<uint32_t>(file.constData() + 46) : 0;
    const std::vector<uint32_t> places{
        kFileHeader,     kFileHeader + 12, kFileHeader + 40,  infoEnd - 1,
        infoEnd,         infoEnd + 1,      infoEnd + 12,      infoEnd + 4 * colours,
        infoEnd + 4 * 2, infoEnd + 4 * 16, infoEnd + 4 * 256, fieldAt(file, {10, 4})};
    putField(out, f, boundaryValue(random, file, f, places));
  }
  return out;
}

QByteArray mutatePcx(const QByteArray& file, std::mt19937& random) {
  constexpr qsizetype kHeader = 128;
  if (file.size() < kHeader) return file;
  // Maker, version, coding, bits, the window's edges, resolutions, planes,
  // bytes a line, palette kind, screen size.
  const std::vector<Field> fields{{0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {6, 2},  {8, 2},
                                  {10, 2}, {12, 2}, {14, 2}, {65, 1}, {66, 2}, {68, 2}, {70, 2}};
  const Field f = oneOf(random, fields);
  QByteArray out = file;
  const auto size = static_cast<uint32_t>(file.size());
  putField(out, f, boundaryValue(random, file, f, {kHeader, size - 769, size - 768}));
  // The marker of the 256-colour palette at the end, now and then.
  if (below(random, 8) == 0 && file.size() > kHeader + 769)
    out[file.size() - 769] = static_cast<char>(below(random, 2) == 0 ? 0x0C : 0);
  return out;
}

}  // namespace

bool HasFormatMutations(std::string_view type) {
  return type == "csv" || type == "txt" || type == "bmp" || type == "pcx";
}

QByteArray MutateAsFormat(std::string_view type, const QByteArray& file, std::mt19937& random) {
  if (type == "csv" || type == "txt") return mutateTable(type, file, random);
  if (type == "bmp") return mutateBmp(file, random);
  if (type == "pcx") return mutatePcx(file, random);
  return file;
}

}  // namespace zk::fuzz
