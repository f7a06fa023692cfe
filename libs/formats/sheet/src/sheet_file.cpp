// Opening, creating, ending and closing sheet files, and their sections. A
// file created with a path is written under a name of its own and replaces
// the old file only when it is closed complete.
#include <cstring>

#include "le_bytes.h"
#include "safe_replace.h"
#include "sheet_walk.h"
#include "zksheet.h"

using namespace zk::sheet;

namespace {

bool isEmpty(const char* path) { return path == nullptr || path[0] == '\0'; }

// Frees the state with a picture read and never drawn.
void dropState(ZkFile* file) {
  // A block that cannot be locked is still freed; only its picture goes undestructed, as it can't
  // be reached.
  if (void* p = MemLock(file->state); p != nullptr) {
    PCX_Destruct(&static_cast<ZksState*>(p)->picture);
    MemUnlock(file->state);
  }
  MemFree(file->state);
  // ZksFileClose takes a zero handle to mean there is no state, so a freed one must not stay here.
  file->state = 0;
}

// Magic and header record; the version and where the first block starts.
int16_t checkHeader(Sheet& sheet) {
  unsigned char magic[kMagicSize];
  // A file shorter than the magic returns the read's own code; one that holds other bytes returns
  // ZKS_ERR_FORMAT.
  const int16_t status = sheet.read(0, magic, kMagicSize);
  if (status != 0) return status;
  if (std::memcmp(magic, kMagic, kMagicSize) != 0) return ZKS_ERR_FORMAT;
  // Tag, u16 length, u16 version. The length field here is 16 bits wide in every version, so it is
  // read without frame(), which needs the version this record is about to give.
  unsigned char header[5];
  if (sheet.read(kMagicSize, header, sizeof header) != 0) return ZKS_ERR_FORMAT;
  const uint16_t length = zk::le::u16(header + 1);
  const uint16_t version = zk::le::u16(header + 3);
  // The header record must hold its version.
  if (header[0] != kTagFileHeader || length < kHeaderRecordLength || version > kLatestVersion)
    return ZKS_ERR_FORMAT;
  sheet.state().version = static_cast<int16_t>(version);
  // The length field, not the five bytes read, decides where the blocks start, so a longer header
  // is stepped over. With length 2 this gives 7 + 3 + 2 = 12, the same as kFirstBlockOfNewFiles.
  sheet.state().firstPosition = kMagicSize + 3 + uint32_t{length};
  return 0;
}

int16_t writeHeader(Sheet& sheet) {
  zk::le::Writer w;
  w.raw(kMagic, kMagicSize).u8(kTagFileHeader).u16(kHeaderRecordLength).u16(kVersionWritten);
  return sheet.write(0, w.bytes().data(), static_cast<int32_t>(w.bytes().size()));
}

}  // namespace

ZK_API int16_t ZksFileOpen(ZkFile* file, const char* path) {
  if (ZkOpen(file, path, "rb") != ZK_FILE_OK) return ZKS_ERR_OPEN;
  file->state = allocateState();
  if (file->state == 0) {
    ZkClose(file, path);
    return ZKS_ERR_MEMORY;
  }
  int16_t status;
  {
    // The inner scope unlocks the state before dropState below frees it.
    Sheet sheet(file);
    status = sheet.ok() ? checkHeader(sheet) : int16_t{ZKS_ERR_MEMORY};
    if (status == 0) {
      // The block starts zero-filled, which would read as section 0 being current at position 0,
      // and selectSection would return at once without looking for it.
      sheet.state().currentSection = -1;
      // The result is dropped on purpose of the flow: a file with no section, or a damaged first
      // one, still opens, with no section current.
      selectSection(sheet, 0);
      return 0;
    }
  }
  dropState(file);
  ZkClose(file, path);
  return status;
}

ZK_API int16_t ZksFileCreate(ZkFile* file, const char* path) {
  const bool replacing = !isEmpty(path);
  if ((replacing ? zk::formats::openReplacement(file, path) : ZkOpen(file, path, "wb+")) != ZK_FILE_OK)
    return ZKS_ERR_OPEN;
  file->state = allocateState();
  int16_t status = ZKS_ERR_MEMORY;
  if (file->state != 0) {
    Sheet sheet(file);
    if (sheet.ok()) {
      ZksState& st = sheet.state();
      st.version = kVersionWritten;
      // Kept for ZksFileClose, which counts a file as complete only when this is set.
      st.replacing = replacing;
      st.firstPosition = kFirstBlockOfNewFiles;
      st.currentSection = -1;
      status = writeHeader(sheet);
    }
  }
  if (status == 0) return 0;
  dropState(file);
  if (replacing) zk::formats::closeReplacement(file, path, false);
  return status;
}

// Appends the end byte once; a second call returns 0 and writes nothing. A failed write leaves
// `ended` clear, so the call can be repeated, but writeFailed stays set and the close still counts
// the file as incomplete.
ZK_API int16_t ZksEofCreate(ZkFile* file) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  if (sheet.state().ended) return 0;
  const int16_t status = sheet.write(-1, &kTagEnd, 1);
  if (status == 0) sheet.state().ended = 1;
  return status;
}

ZK_API int16_t ZksFileClose(ZkFile* file, const char* path) {
  bool complete = false;
  if (file->state != 0) {
    {
      Sheet sheet(file);
      if (sheet.ok()) {
        const ZksState& st = sheet.state();
        // Must be worked out before dropState frees the flags. A replacement closed without
        // ZksEofCreate, or after one failed write, is not complete; nor is one whose state cannot
        // be locked.
        complete = st.replacing && !st.writeFailed && st.ended;
      }
    }
    dropState(file);
  }
  if (isEmpty(path) || !zk::formats::holdsReplacement(file)) return ZkClose(file, path);
  return zk::formats::closeReplacement(file, path, complete) ? 0 : -1;
}

ZK_API int16_t ZksSectCreate(ZkFile* file, int16_t type) {
  // Indexed by type - 1, so the order must follow the ZKS_SECT constants.
  static constexpr unsigned char kTags[] = {kTagScreen, kTagPicture, kTagSetup};
  if (type < ZKS_SECT_SCREEN || type > ZKS_SECT_SETUP) return ZKS_ERR_INVALID;
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  // Nothing may follow the end byte: the chain of sections stops there.
  if (sheet.state().ended) return ZKS_ERR_CANNOT_ADD;
  // The position is needed, not just an append, because the length goes right behind the tag. In a
  // new file the end is 12: tag at 12, four length bytes at 13 to 16, and the first record will
  // start at 17.
  const int64_t end = sheet.end();
  if (end < 0) return ZKS_ERR_SEEK;
  int16_t status = sheet.write(end, &kTags[type - 1], 1);
  if (status == 0) status = sheet.writeLength(end + 1, 0);
  if (status != 0) return status;
  // Walking the chain gives the new section its index as well as its position.
  return selectSection(sheet, ZKS_LAST_SECTION);
}

// The index counts from 0 and leaves out step-over blocks. Seeking backwards walks again from the
// first block, since blocks link only forwards. A failed seek leaves no section current.
ZK_API int16_t ZksSectSeek(ZkFile* file, int16_t index) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  return selectSection(sheet, index);
}

// No current section, a failed read and an unknown tag all give ZKS_SECT_NONE; the caller cannot
// tell them apart.
ZK_API int16_t ZksSectType(ZkFile* file) {
  Sheet sheet(file);
  if (!sheet.ok() || sheet.state().currentSection < 0) return ZKS_SECT_NONE;
  unsigned char tag;
  if (sheet.read(sheet.state().currentPosition, &tag, 1) != 0) return ZKS_SECT_NONE;
  switch (tag) {
    case kTagScreen:
      return ZKS_SECT_SCREEN;
    case kTagPicture:
      return ZKS_SECT_PICTURE;
    case kTagSetup:
      return ZKS_SECT_SETUP;
    default:
      return ZKS_SECT_NONE;
  }
}
