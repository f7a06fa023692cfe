// Where the column groups of a table lie. A table of our own layout puts an
// empty field (no character at all: a field without a value holds a blank)
// between two groups on every line, so its groups are found once from its
// header rows: a column is a gap when it holds nothing on most of them,
// and a note typed into a gap on a few rows moves no group. Other tables
// begin a group after each pair of adjacent separators, line by line.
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
  // Whether group `group` (from 1; below 1 reads group 1) lies on the line
  // at all: in our own layout, whether the table has that many groups.
  bool exists(std::string_view line, int group) const;
  // The fields of group `group` on `line`.
  GroupFields fields(std::string_view line, int group) const;
  // Fields the group takes on every line of our own layout; 0 for another
  // table, whose groups are as wide as each line makes them.
  int width(int group) const;

 private:
  const GroupSpan* span(int group) const;

  char separator_ = '\0';
  bool ownLayout_ = false;
  std::vector<GroupSpan> spans_;
};

}  // namespace zktable
