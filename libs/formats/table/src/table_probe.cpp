// What the program asks of a table before reading it: its separator, which
// column groups it holds and how many samples each brings.
#include <algorithm>
#include <cmath>

#include "table_groups.h"
#include "table_lines.h"
#include "table_syntax.h"
#include "table_times.h"
#include "zktable.h"

namespace zktable {

int16_t rewindToFirstLine(TableStream& stream) {
  if (!stream.rewind()) return CSV_ERR_HEADER;
  for (;;) {
    if (stream.readLine() != TableStream::LineResult::Ok) return CSV_ERR_HEADER;
    if (stream.atEnd()) return CSV_ERR_END_OF_FILE;
    if (!holdsNoField(stream.line())) return CSV_OK;
  }
}

bool holdsNoField(std::string_view line) {
  char separator = '\0';
  for (const char c : line) {
    if (isBlank(c)) continue;
    if (isNumberChar(c) || isLetter(c) || c == '"' || (separator != '\0' && c != separator)) return false;
    separator = c;
  }
  return true;
}

bool isOwnLayoutTable(TableStream& stream) {
  if (rewindToFirstLine(stream) != CSV_OK) return false;
  if (isOwnLayout(stream.line())) {
    // Numbers in quotes, or a quoted line of column names above numbers,
    // as a spreadsheet quotes every cell.
    if (isNumericLine(stream.line())) return false;
    return stream.atEnd() || stream.readLine() != TableStream::LineResult::Ok ||
           !isNumericLine(stream.line());
  }
  for (int row = 1;; ++row) {
    const std::string_view line = stream.line();
    if (line.empty() || isNumericLine(line)) return false;
    if (row == kOwnHeaderRows) return true;
    if (stream.atEnd() || stream.readLine() != TableStream::LineResult::Ok) return false;
  }
}

bool isEmptyRow(std::string_view line, char separator) {
  return std::all_of(line.begin(), line.end(), [separator](char c) { return c == separator || isBlank(c); });
}

}  // namespace zktable

using namespace zktable;

namespace {

// The separator of a table of our own layout: what follows the first quoted
// text, blanks skipped, unless it could belong to a number or a text.
char separatorAfterCaption(std::string_view line) {
  const std::size_t open = line.find('"');
  const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos || line.find('"', close + 1) == std::string_view::npos) return '\0';
  std::size_t pos = close + 1;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  if (pos == line.size()) return '\0';
  const char c = line[pos];
  return isNumberChar(c) || c == '"' ? '\0' : c;
}

// The separator of a table of our own layout saved back without quotes:
// what ends the first caption, a word of letters and blanks.
char separatorAfterWord(std::string_view line) {
  for (const char c : line) {
    if (!isLetter(c) && !isDigit(c) && !isBlank(c)) return c;
  }
  return '\0';
}

// The separator of a numeric line: of the first two characters that belong
// to no number, the second when the first is a decimal comma (a comma
// between digits), else the first; a blank where the only others are
// decimal commas; a first column of sample numbers has no
// decimal comma before the separator, and the marks that join the parts
// of a time stamp in the first column are none.
char separatorOfNumbers(std::string_view line) {
  char candidates[2] = {};
  bool decimalComma = false;
  int found = 0;
  for (std::size_t i = timeStampLength(line); i < line.size() && found < 2; ++i) {
    if (isNumberChar(line[i]) || isBlank(line[i])) continue;
    if (found == 0)
      decimalComma =
          line[i] == ',' && i > 0 && isDigit(line[i - 1]) && i + 1 < line.size() && isDigit(line[i + 1]);
    candidates[found++] = line[i];
  }
  // Numbers with decimal commas parted by blanks ("0,000 1,25 2,50"): the
  // commas are all decimal ones, and the blanks part the cells.
  if (decimalComma && (found == 1 || candidates[1] == ',') &&
      trimBlanks(line.substr(std::min(timeStampLength(line), line.size()))).find(' ') !=
          std::string_view::npos)
    return ' ';
  return found == 2 && decimalComma ? candidates[1] : candidates[0];
}

}  // namespace

ZK_API int16_t CsvGetSep(uint32_t handle, int16_t* separator, const char* defaultSeparator) {
  TableStream* stream = findStream(handle);
  if (stream == nullptr || separator == nullptr || rewindToFirstLine(*stream) != CSV_OK)
    return CSV_ERR_SEPARATOR;
  char found;
  if (isOwnLayout(stream->line())) {
    found = separatorAfterCaption(stream->line());
  } else if (isOwnLayoutTable(*stream)) {
    if (rewindToFirstLine(*stream) != CSV_OK) return CSV_ERR_SEPARATOR;
    found = separatorAfterWord(stream->line());
  } else {
    if (rewindToFirstLine(*stream) != CSV_OK) return CSV_ERR_SEPARATOR;
    while (!isNumericLine(stream->line())) {
      if (stream->readLine() != TableStream::LineResult::Ok) return CSV_ERR_SEPARATOR;
      if (stream->line().empty() && stream->atEnd()) return CSV_ERR_SEPARATOR;
    }
    found = separatorOfNumbers(stream->line());
  }
  const char fallback = separatorOf(defaultSeparator);
  if (found == '\0' && fallback != '\0' && stream->line().find(fallback) != std::string_view::npos)
    found = fallback;
  *separator = static_cast<int16_t>(static_cast<unsigned char>(found));
  return CSV_OK;
}

ZK_API int16_t CsvWvExist(uint32_t handle, int16_t* column, const char* typeName, const char* separator) {
  TableStream* stream = findStream(handle);
  if (stream == nullptr || column == nullptr) return CSV_ERR_HEADER;
  const char sep = separatorOf(separator);
  const TableGroups groups = TableGroups::of(*stream, sep);
  if (const int16_t code = groups.rewindToFirstLine(*stream)) return code;
  if (!groups.exists(stream->line(), *column)) {
    *column = CSV_COLUMN_NONE;
    return CSV_OK;
  }
  if (*column <= 0 || !groups.ownLayout()) return CSV_OK;
  // The Type row is the third line of the header.
  for (int row = 0; row < 2; ++row) {
    if (stream->readLine() != TableStream::LineResult::Ok) return CSV_ERR_HEADER;
    if (stream->atEnd() && stream->line().empty()) return CSV_ERR_END_OF_FILE;
  }
  const Field type = valueField(groups.fields(stream->line(), *column));
  // A Type is a word: a row of numbers or a date here is another row, moved
  // into its place by a line end lost or added above it.
  if (!type.found() || std::none_of(type.text.begin(), type.text.end(), isLetter)) return CSV_ERR_HEADER;
  const std::string_view name = typeName != nullptr ? std::string_view(typeName) : std::string_view();
  if (type.text.find(name) == std::string_view::npos) *column = CSV_COLUMN_OTHER_TYPE;
  return CSV_OK;
}

namespace {

// X Size of a group of our own layout, the ninth header row.
int32_t ownLayoutSampleCount(TableStream& stream, const TableGroups& groups, int column) {
  for (int row = 1; row < 9; ++row) {
    if (stream.readLine() != TableStream::LineResult::Ok) return 0;
  }
  const Field size = valueField(groups.fields(stream.line(), column));
  if (!size.found()) return 0;
  const double value = parseNumber(size.text);
  if (!(value >= 0.0)) return 0;
  return value >= CSV_MAX_SAMPLES ? CSV_MAX_SAMPLES : static_cast<int32_t>(value);
}

// Rows of a plain table, empty lines inside it skipped.
int32_t plainTableSampleCount(TableStream& stream, const TableGroups& groups, int16_t* column) {
  if (const int16_t code = groups.rewindToFirstLine(stream)) return code;
  const auto missing = [column] {
    *column = CSV_COLUMN_MISSING;
    return int32_t{CSV_ERR_LINE};
  };
  const Field first = groups.fields(stream.line(), *column).at(0);
  if (first.state == Field::State::Missing) return missing();
  if (first.blank()) return CSV_ERR_LINE;
  int32_t count = 1;
  while (count <= CSV_MAX_SAMPLES) {
    if (stream.readLine() != TableStream::LineResult::Ok) return CSV_ERR_LINE;
    // An empty line inside the table ends nothing, as the reader reads it.
    if (isEmptyRow(stream.line(), groups.separator())) {
      if (stream.atEnd()) break;
      continue;
    }
    const Field x = groups.fields(stream.line(), *column).at(0);
    if (x.state == Field::State::Missing) return missing();
    if (x.blank()) break;
    ++count;
  }
  return count;
}

}  // namespace

ZK_API int32_t CsvWvSmps(uint32_t handle, int16_t* column, const char* separator) {
  TableStream* stream = findStream(handle);
  if (stream == nullptr || column == nullptr) return 0;
  const char sep = separatorOf(separator);
  const TableGroups groups = TableGroups::of(*stream, sep);
  if (const int16_t code = groups.rewindToFirstLine(*stream)) return code;
  if (*column <= 0 || !groups.exists(stream->line(), *column)) return 0;
  if (groups.ownLayout()) return ownLayoutSampleCount(*stream, groups, *column);
  return plainTableSampleCount(*stream, groups, column);
}
