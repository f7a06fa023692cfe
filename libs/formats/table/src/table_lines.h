// Line-level steps shared by the read exports.
#pragma once

#include <cstdint>
#include <string_view>

#include "table_stream.h"

namespace zktable {

// Rewinds and reads up to the first line that is not empty. 0; 201 when a
// line cannot be read; 203 at the end of the file, also when that line is
// the last one and has no line end.
int16_t rewindToFirstLine(TableStream& stream);

// A table of the library's own layout quotes its texts; plain tables of
// other software do not.
inline bool isOwnLayout(std::string_view firstLine) { return firstLine.find('"') != std::string_view::npos; }

// The separator character of an 8-bit text: its first byte, 0 when empty.
inline char separatorOf(const char* text) { return text != nullptr ? text[0] : '\0'; }

}  // namespace zktable
