// Finding sections and records by walking the chains of tagged blocks, and
// making room for a record at the end of the last section.
#pragma once

#include <cstdint>

#include "sheet_state.h"

namespace zk::sheet {

// Makes section n current (kLastSection: the last one); 0, or 600 and no
// section current, or 20 and none when the chain of sections breaks off
// before section n.
int16_t selectSection(Sheet& sheet, int32_t n);

// Occurrence `occurrence` of `tag` (the first one for tags that are not
// counted) in the current section: 0 with the content's position and
// length; 600 when absent; 20 when the section or a record runs past the
// section or the data.
int16_t findRecord(Sheet& sheet, unsigned char tag, int32_t occurrence, int64_t& content, uint32_t& length);

// Makes room for a record of `length` content bytes: the record in place
// when it exists with that length (602 with another), else appended at the
// end of the current section, which must be the last. 0 with the content's
// position.
int16_t reserveRecord(Sheet& sheet, unsigned char tag, uint32_t length, int64_t& content);

// Adds `bytes` to the current section's length field (used when a record's
// length is only known after its content was written).
int16_t growSectionLength(Sheet& sheet, int64_t bytes);

// Reads a record's content whole into `bytes` (which holds `length`).
inline int16_t readContent(Sheet& sheet, int64_t content, void* bytes, uint32_t length) {
  return sheet.read(content, bytes, static_cast<int32_t>(length));
}

}  // namespace zk::sheet
