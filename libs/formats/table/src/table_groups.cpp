#include "table_groups.h"

#include <algorithm>

#include "table_lines.h"
#include "zktable.h"

namespace zktable {
namespace {

// The header rows of a group of our own layout, Title to Y Label.
constexpr int kHeaderRows = 17;

}  // namespace

TableGroups TableGroups::of(TableStream& stream, char separator) {
  TableGroups groups;
  groups.separator_ = separator;
  if (rewindToFirstLine(stream) != CSV_OK || !isOwnLayout(stream.line())) return groups;
  groups.ownLayout_ = true;
  // Per column, the header rows on which it holds a character.
  std::vector<int> holding;
  int rows = 0;
  for (;;) {
    const std::vector<bool> fields = fieldsHoldingText(stream.line(), separator);
    if (holding.size() < fields.size()) holding.resize(fields.size());
    for (std::size_t c = 0; c < fields.size(); ++c) holding[c] += fields[c] ? 1 : 0;
    if (++rows == kHeaderRows || stream.atEnd()) break;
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
  return groups;
}

const GroupSpan* TableGroups::span(int group) const {
  const std::size_t index = static_cast<std::size_t>(std::max(group, 1) - 1);
  return index < spans_.size() ? &spans_[index] : nullptr;
}

bool TableGroups::exists(std::string_view line, int group) const {
  if (ownLayout_) return span(group) != nullptr;
  return GroupFields(line, separator_, group).at(0).state != Field::State::Missing;
}

GroupFields TableGroups::fields(std::string_view line, int group) const {
  if (!ownLayout_) return GroupFields(line, separator_, group);
  const GroupSpan* s = span(group);
  return GroupFields(line, separator_, s != nullptr ? *s : GroupSpan{});
}

int TableGroups::width(int group) const {
  const GroupSpan* s = ownLayout_ ? span(group) : nullptr;
  return s != nullptr ? s->width : 0;
}

}  // namespace zktable
