#include "text_lookup.h"

#include <algorithm>

namespace zk::texts {

std::optional<std::string_view> TextTable::load(int32_t id) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const TextEntry& e, int32_t key) { return e.id < key; });
  if (it == entries_.end() || it->id != id || it->text == nullptr) return std::nullopt;
  std::string_view text(it->text);
  if (text.empty()) return std::nullopt;
  return text.substr(0, kMaxTextChars);
}

std::optional<std::string> TextTable::joined(int32_t id) const {
  const auto first = load(id);
  if (!first) return std::nullopt;
  std::string text(*first);
  if (text.size() < 2) return text;

  // Each step moves on to a higher id, so a chain ends at the table's last
  // entry at the latest.
  int32_t next = id;
  while (!text.empty() && text.back() == '_' && next < INT32_MAX) {
    const auto more = load(++next);
    if (!more) break;
    text.pop_back();
    // A one-character entry only carries the chain on to the next id.
    if (more->size() > 1) text.append(*more);
    if (text.size() > kMaxTextChars) {
      // A longer chain would not fit the buffer a translation is loaded into.
      text.resize(kMaxTextChars);
      break;
    }
  }
  return text;
}

}  // namespace zk::texts
