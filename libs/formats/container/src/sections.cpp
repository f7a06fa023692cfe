// The current section: creating, closing and choosing directory entries.
// The file object's section fields change only when an operation succeeds.
#include <cstdint>

#include "directory.h"
#include "zksections.h"

using namespace zk::container;

namespace {

bool indexInRange(int32_t index, int16_t count) { return index >= 0 && index < count; }

// Header check, index check and entry read, as every operation on one entry
// begins: 0, or the code of the step that failed.
int16_t readChecked(ZkFile* file, int32_t index, Entry& entry, int16_t& count, int16_t indexCode,
                    int16_t readCode) {
  if (!headerCheck(file, count)) return ZKF_SECT_HEADER;
  if (!indexInRange(index, count)) return indexCode;
  return readEntry(file, index, entry) ? int16_t{ZKF_OK} : readCode;
}

// A taken section lies behind the directory and inside the file.
bool insideFile(const Entry& entry, int16_t count, int32_t fileEnd) {
  return entry.offset >= directoryEnd(count) && entry.offset <= fileEnd && entry.length >= 0 &&
         int64_t{entry.offset} + entry.length <= fileEnd;
}

// Where a section ends: a closed one after its length. An open one (still
// being written, or left open by a run that failed before the next run was
// appended) reaches to the start of the section after it, else to the end
// of the file.
int64_t sectionEnd(ZkFile* file, int32_t index, const Entry& entry, int16_t count, int32_t fileEnd) {
  if (entry.length > 0) return int64_t{entry.offset} + entry.length;
  Entry next;
  if (index + 1 < count && readEntry(file, index + 1, next) && !next.blank() &&
      insideFile(next, count, fileEnd) && next.offset >= entry.offset)
    return next.offset;
  return fileEnd;
}

// A section must not overlap the sections of the entries beside it (the
// entries are taken in index order and their sections appended in the same
// order). A neighbour that is free, cannot be read or is itself damaged is
// no measure and is left to its own selection.
bool clearOfNeighbours(ZkFile* file, int32_t index, const Entry& entry, int16_t count, int32_t fileEnd) {
  Entry before;
  if (index > 0 && readEntry(file, index - 1, before) && !before.blank() &&
      insideFile(before, count, fileEnd) &&
      sectionEnd(file, index - 1, before, count, fileEnd) > entry.offset)
    return false;
  Entry after;
  if (index + 1 < count && readEntry(file, index + 1, after) && !after.blank() &&
      insideFile(after, count, fileEnd) && after.offset < sectionEnd(file, index, entry, count, fileEnd))
    return false;
  return true;
}

// An open section that holds no byte (its run failed before writing any):
// there is nothing in it to read, so it reads as a free entry.
bool emptyOpen(ZkFile* file, int32_t index, const Entry& entry, int16_t count) {
  if (entry.blank() || entry.length != 0) return false;
  const int32_t end = endOfFile(file);
  return end >= 0 && sectionEnd(file, index, entry, count, end) == entry.offset;
}

}  // namespace

ZK_API int16_t ZkfSectCreate(ZkFile* file, int16_t type) {
  // A section of type 0 would look free and be taken again by the next one.
  if (type != ZKF_TYPE_CURVE && type != ZKF_TYPE_SHEET) return ZKF_SECT_CREATE_BAD_TYPE;
  int16_t count = 0;
  if (!headerCheck(file, count)) return ZKF_SECT_HEADER;
  int32_t index = 0;
  Entry entry;
  for (; index < count; ++index) {
    if (!readEntry(file, index, entry)) return ZKF_SECT_CREATE_READ_ENTRY;
    if (entry.type == ZKF_TYPE_FREE) break;
  }
  if (index >= count) return ZKF_SECT_CREATE_NO_FREE_ENTRY;
  const int32_t end = endOfFile(file);
  if (end < 0) return ZKF_SECT_CREATE_SEEK_END;
  entry.offset = end;
  entry.length = 0;
  entry.type = type;
  if (!writeEntry(file, index, entry)) return ZKF_SECT_CREATE_WRITE_ENTRY;
  file->sectionIndex = static_cast<int16_t>(index);
  file->sectionBase = end;
  file->sectionLength = 0;
  return ZKF_OK;
}

ZK_API int16_t ZkfSectClose(ZkFile* file) {
  int16_t count = 0;
  Entry entry;
  const int16_t status =
      readChecked(file, file->sectionIndex, entry, count, ZKF_SECT_CLOSE_INDEX, ZKF_SECT_CLOSE_READ_ENTRY);
  if (status != ZKF_OK) return status;
  if (entry.offset != file->sectionBase) return ZKF_SECT_CLOSE_NOT_BASE;
  const int32_t end = endOfFile(file);
  if (end < 0) return ZKF_SECT_CLOSE_SEEK_END;
  if (end < file->sectionBase) return ZKF_SECT_CLOSE_BEFORE_BASE;
  entry.length = end - file->sectionBase;
  if (!writeEntry(file, file->sectionIndex, entry)) return ZKF_SECT_CLOSE_WRITE_ENTRY;
  file->sectionLength = entry.length;
  return ZKF_OK;
}

ZK_API int16_t ZkfSectSeek(ZkFile* file, int16_t index) {
  int16_t count = 0;
  Entry entry;
  const int16_t status =
      readChecked(file, index, entry, count, ZKF_SECT_SEEK_INDEX, ZKF_SECT_SEEK_READ_ENTRY);
  if (status != ZKF_OK) return status;
  // A free entry, all zero, selects nothing (base 0, length 0); anything
  // else must be a section inside the file.
  int32_t base = entry.offset;
  int32_t length = entry.length;
  if (!entry.blank()) {
    const int32_t end = endOfFile(file);
    if (end < 0 || !insideFile(entry, count, end) || !clearOfNeighbours(file, index, entry, count, end))
      return ZKF_SECT_SEEK_DAMAGED;
    if (entry.length == 0) {
      // An open section followed by another ends where that one starts; one
      // that holds nothing selects nothing, as a free entry does.
      const int64_t stop = sectionEnd(file, index, entry, count, end);
      if (stop == entry.offset)
        base = 0;
      else if (stop < end)
        length = static_cast<int32_t>(stop - entry.offset);
    }
  }
  file->sectionIndex = index;
  file->sectionBase = base;
  file->sectionLength = length;
  return ZKF_OK;
}

ZK_API int16_t ZkfSectType(ZkFile* file) {
  int16_t count = 0;
  Entry entry;
  const int16_t status =
      readChecked(file, file->sectionIndex, entry, count, ZKF_SECT_SEEK_INDEX, ZKF_SECT_SEEK_READ_ENTRY);
  if (status != ZKF_OK) return status;
  return emptyOpen(file, file->sectionIndex, entry, count) ? int16_t{ZKF_TYPE_FREE} : entry.type;
}
