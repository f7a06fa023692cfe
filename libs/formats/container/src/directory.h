// The container's header and directory entries as they stand in the file.
// Every call reads or writes the file again: the library keeps no state.
#pragma once

#include <cstdint>

#include "zkbase.h"

namespace zk::container {

constexpr int32_t kHeaderSize = 28;
constexpr int32_t kEntrySize = 16;
constexpr int16_t kVersion = 1;

struct Entry {
  int32_t offset = 0;
  int32_t length = 0;  // 0: open, up to the end of the file
  int16_t type = 0;
  uint16_t reserved[3] = {0, 0, 0};

  bool blank() const { return offset == 0 && length == 0; }
};

// True when the file begins with a whole container header of a version up
// to 1; `entryCount` then holds the header's count. A short file, another
// magic and a later version all fail alike: no caller tells them apart.
bool headerCheck(ZkFile* file, int16_t& entryCount);

// Writes the header of a new container (true when it was written whole).
bool writeHeader(ZkFile* file, int16_t entryCount);

// Entry `index` (already checked against the count); false on a short transfer.
bool readEntry(ZkFile* file, int32_t index, Entry& entry);
bool writeEntry(ZkFile* file, int32_t index, const Entry& entry);

// Size of the whole file, -1 when it cannot be learnt or lies beyond 2^31 - 1
// (the directory's offsets are signed 32-bit). Leaves the file at its end.
int32_t endOfFile(ZkFile* file);

// Offset of the first byte behind a directory of `entryCount` entries.
inline int32_t directoryEnd(int16_t entryCount) { return kHeaderSize + kEntrySize * int32_t{entryCount}; }

}  // namespace zk::container
