// Loading and joining entries of a text table.
#ifndef ZKTEXTS_TEXT_LOOKUP_H
#define ZKTEXTS_TEXT_LOOKUP_H

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text_table.h"

namespace zk::texts {

// The most characters one loaded entry, or one joined text, may hold.
inline constexpr std::size_t kMaxTextChars = 2047;

class TextTable {
 public:
  explicit TextTable(std::span<const TextEntry> entries) : entries_(entries) {}

  // The entry of id, cut to kMaxTextChars; an empty entry counts as missing.
  std::optional<std::string_view> load(int32_t id) const;

  // The entry of id with its continuation entries appended ("_" at the end
  // continues with the next id); never longer than kMaxTextChars.
  std::optional<std::string> joined(int32_t id) const;

 private:
  std::span<const TextEntry> entries_;
};

}  // namespace zk::texts

#endif
