// The text table compiled into the library: one language, sorted by id.
#ifndef ZKTEXTS_TEXT_TABLE_H
#define ZKTEXTS_TEXT_TABLE_H

#include <cstdint>
#include <span>

namespace zk::texts {

struct TextEntry {
  int32_t id;
  const char* text;  // Windows-1252 bytes, zero-terminated
};

// The language this library carries. Sorted by id, ids unique.
std::span<const TextEntry> languageTable();

}  // namespace zk::texts

#endif
