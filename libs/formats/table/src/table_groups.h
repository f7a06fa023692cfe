// Where the column groups of a table lie. A table of our own layout puts an
// empty field (no character at all: a field without a value holds a blank)
// between two groups on every line, so its groups are found once from its
// header rows: a column is a gap when it holds nothing on most of them,
// and a note typed into a gap on a few rows moves no group. A group reaches
// up to the gap before the next one, and the last as far as most of its
// sample rows hold values: a spreadsheet that saves the blanks as empty
// fields leaves only a group's caption and value on its header rows. Other
// tables begin a group after each pair of adjacent separators, line by
// line.
#pragma once

#include <string_view>
#include <vector>

#include "table_stream.h"
#include "table_syntax.h"

namespace zktable {

class TableGroups {
 public:
  // Reads the table's header rows when it is of our own layout; the
  // stream's position is left anywhere.
  static TableGroups of(TableStream& stream, char separator);

  bool ownLayout() const { return ownLayout_; }
  char separator() const { return separator_; }
  // Whether group `group` (from 1; below 1 reads group 1) lies on the line
  // at all: in our own layout, whether the table has that many groups.
  bool exists(std::string_view line, int group) const;
  // The fields of group `group` on `line`.
  GroupFields fields(std::string_view line, int group) const;
  // Fields the group takes on every line of our own layout; 0 for another
  // table, whose groups are as wide as each line makes them.
  int width(int group) const;
  // Rewinds to the first line that holds a field and, in a table with a
  // line of column names, past it; the codes of rewindToFirstLine.
  int16_t rewindToFirstLine(TableStream& stream) const;
  // Rewinds to where the line after the column names starts (the start of
  // the file without them).
  bool rewindPastNames(TableStream& stream) const;

 private:
  const GroupSpan* span(int group) const;
  // Finds a plain table's line of column names: a first line that holds
  // no numbers, above one that does.
  void findNames(TableStream& stream);
  // The line without a first column of row numbers.
  std::string_view groupsPart(std::string_view line) const;

  char separator_ = '\0';
  bool ownLayout_ = false;
  // Where a plain table's numbers start, past its line of column names,
  // and whether its first column holds row numbers.
  int64_t numbersStart_ = 0;
  bool named_ = false;
  bool rowNumbers_ = false;
  std::vector<GroupSpan> spans_;
};

}  // namespace zktable
