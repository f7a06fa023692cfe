#include "table_groups.h"

#include <algorithm>

#include "table_lines.h"
#include "zktable.h"

namespace zktable {
namespace {

// The sample rows that tell how many curves the last group holds.
constexpr int kSampleRowsLooked = 17;

// Moves the stream from the last header row to the first sample row: past
// the description rows and the empty line after them. False when no empty
// line follows where the description rows end.
bool skipToSamples(TableStream& stream, char separator) {
  for (int row = 0; row <= WINDOW_DESCRIPTION_LINES; ++row) {
    if (stream.atEnd() || stream.readLine() != TableStream::LineResult::Ok) return false;
    if (isEmptyRow(stream.line(), separator))
      return !stream.atEnd() && stream.readLine() == TableStream::LineResult::Ok;
  }
  return false;
}

// How many fields the last group takes on the sample rows that hold its X:
// its header run widened by the columns that hold text on most of them, up
// to an X and the most curves a group takes.
int sampleRowsWidth(TableStream& stream, char separator, const GroupSpan& span) {
  constexpr int kMaxWidth = 1 + CSV_MAX_CURVES;
  if (!skipToSamples(stream, separator)) return span.width;
  int rows = 0;
  std::vector<int> holding(kMaxWidth);
  while (!isEmptyRow(stream.line(), separator)) {
    const std::vector<bool> fields = fieldsHoldingText(stream.line(), separator);
    const auto at = [&fields, &span](int c) {
      const std::size_t column = static_cast<std::size_t>(span.first + c);
      return column < fields.size() && fields[column];
    };
    if (at(0)) {
      ++rows;
      for (int c = span.width; c < kMaxWidth; ++c) holding[c] += at(c) ? 1 : 0;
    }
    if (rows == kSampleRowsLooked || stream.atEnd()) break;
    if (stream.readLine() != TableStream::LineResult::Ok) break;
  }
  int width = span.width;
  while (width < kMaxWidth && 2 * holding[width] > rows) ++width;
  return width;
}

}  // namespace

TableGroups TableGroups::of(TableStream& stream, char separator) {
  TableGroups groups;
  groups.separator_ = separator;
  if (!isOwnLayoutTable(stream)) {
    groups.findNames(stream);
    return groups;
  }
  if (zktable::rewindToFirstLine(stream) != CSV_OK) return groups;
  groups.ownLayout_ = true;
  // Per column, the header rows on which it holds a character.
  std::vector<int> holding;
  int rows = 0;
  for (;;) {
    const std::vector<bool> fields = fieldsHoldingText(stream.line(), separator);
    if (holding.size() < fields.size()) holding.resize(fields.size());
    for (std::size_t c = 0; c < fields.size(); ++c) holding[c] += fields[c] ? 1 : 0;
    if (++rows == kOwnHeaderRows || stream.atEnd()) break;
    if (stream.readLine() != TableStream::LineResult::Ok || stream.line().empty()) break;
  }
  for (std::size_t c = 0; c < holding.size(); ++c) {
    if (2 * holding[c] <= rows) continue;
    const int column = static_cast<int>(c);
    if (!groups.spans_.empty() && groups.spans_.back().first + groups.spans_.back().width == column) {
      ++groups.spans_.back().width;
    } else {
      groups.spans_.push_back({column, 1});
    }
  }
  // A spreadsheet that saves cells holding only blanks as empty ones leaves
  // a header run of just caption and value; the curves it held beyond them
  // lie before the gap that ends the group, and in the last group as far as
  // its sample rows hold values.
  std::vector<GroupSpan>& spans = groups.spans_;
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) spans[i].width = spans[i + 1].first - 1 - spans[i].first;
  if (!spans.empty() && spans.back().width == 2 && rows == kOwnHeaderRows)
    spans.back().width = sampleRowsWidth(stream, separator, spans.back());
  return groups;
}

void TableGroups::findNames(TableStream& stream) {
  if (zktable::rewindToFirstLine(stream) != CSV_OK || isNumericLine(stream.line())) return;
  // A data frame's index column has no name: its first cell is empty, or
  // two quotes where every cell is quoted.
  std::string_view names = trimBlanks(stream.line());
  if (names.starts_with("\"\"")) names = trimBlanks(names.substr(2));
  const bool firstUnnamed = !names.empty() && names.front() == separator_;
  const int64_t next = stream.tell();
  if (stream.atEnd() || stream.readLine() != TableStream::LineResult::Ok || !isNumericLine(stream.line()))
    return;
  named_ = true;
  numbersStart_ = next;
  rowNumbers_ = firstUnnamed;
}

int16_t TableGroups::rewindToFirstLine(TableStream& stream) const {
  const int16_t code = zktable::rewindToFirstLine(stream);
  if (code != CSV_OK || !named_) return code;
  if (!stream.seek(numbersStart_) || stream.readLine() != TableStream::LineResult::Ok) return CSV_ERR_HEADER;
  return stream.atEnd() && stream.line().empty() ? int16_t{CSV_ERR_END_OF_FILE} : int16_t{CSV_OK};
}

bool TableGroups::rewindPastNames(TableStream& stream) const {
  return stream.seek(named_ ? numbersStart_ : 0);
}

std::string_view TableGroups::groupsPart(std::string_view line) const {
  if (!rowNumbers_) return line;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && line[i] == separator_) {
      return line.substr(i + 1);
    }
  }
  return std::string_view();
}

const GroupSpan* TableGroups::span(int group) const {
  const std::size_t index = static_cast<std::size_t>(std::max(group, 1) - 1);
  return index < spans_.size() ? &spans_[index] : nullptr;
}

bool TableGroups::exists(std::string_view line, int group) const {
  if (ownLayout_) return span(group) != nullptr;
  return GroupFields(groupsPart(line), separator_, group).at(0).state != Field::State::Missing;
}

GroupFields TableGroups::fields(std::string_view line, int group) const {
  if (!ownLayout_) return GroupFields(groupsPart(line), separator_, group);
  const GroupSpan* s = span(group);
  return GroupFields(line, separator_, s != nullptr ? *s : GroupSpan{});
}

int TableGroups::width(int group) const {
  const GroupSpan* s = ownLayout_ ? span(group) : nullptr;
  return s != nullptr ? s->width : 0;
}

}  // namespace zktable
