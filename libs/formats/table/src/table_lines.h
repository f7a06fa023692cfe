// Line-level steps shared by the read exports.
#pragma once

#include <cstdint>
#include <string_view>

#include "table_stream.h"

namespace zktable {

// Rewinds and reads up to the first line that holds a field. 0; 201 when a
// line cannot be read; 203 at the end of the file, also when that line is
// the last one and has no line end.
int16_t rewindToFirstLine(TableStream& stream);

// A line that holds no field, whichever its separator: nothing but blanks
// and one character that belongs to no number, word or text, as a
// spreadsheet writes an empty row (";;;").
bool holdsNoField(std::string_view line);

// A table of the library's own layout quotes its texts; plain tables of
// other software do not.
inline bool isOwnLayout(std::string_view firstLine) { return firstLine.find('"') != std::string_view::npos; }

// The header rows of our own layout, Title to Y Label.
inline constexpr int kOwnHeaderRows = 17;

// Whether the table is of our own layout: its first line quotes a text or,
// as a spreadsheet saves it back with quotes only where a text needs them,
// each of its first kOwnHeaderRows lines holds text that is no number. A
// plain table has numbers by its second line, below one line of column
// names at most. The stream's position is left anywhere.
bool isOwnLayoutTable(TableStream& stream);

// A line that holds no field at all: empty, or only separators and blanks,
// as a spreadsheet writes the empty line after the description rows.
bool isEmptyRow(std::string_view line, char separator);

// The separator character of an 8-bit text: its first byte, 0 when empty.
inline char separatorOf(const char* text) { return text != nullptr ? text[0] : '\0'; }

}  // namespace zktable
