// Opening, creating and closing a container. A new container is written
// under a name of its own and replaces the old file only when it is closed
// with every run written whole, so that a failed save never damages what
// was there.
#include <vector>

#include "directory.h"
#include "safe_replace.h"
#include "zksections.h"

using namespace zk::container;

namespace {

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// The sections of a new container as its writer left them, before it is
// put in place.
struct Layout {
  std::vector<Entry> entries;
  int32_t end = 0;
  int failed = 0;  // sections left open by a run that failed
};

// Reads the directory of a new container and checks that it is as the
// writer leaves it: every taken entry's section follows the one before it
// (a section left open reaches to the next one, or to the end of the file),
// the last one ends at the end of the file, entries left free are untouched.
bool readLayout(ZkFile* file, Layout& layout) {
  int16_t count = 0;
  if (!headerCheck(file, count) || count < 0) return false;
  layout.end = endOfFile(file);
  if (layout.end < 0) return false;
  layout.entries.resize(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    if (!readEntry(file, i, layout.entries[static_cast<std::size_t>(i)])) return false;
  int64_t next = directoryEnd(count);
  bool open = false;  // the section before was left open: its bytes reach to this one
  for (const Entry& entry : layout.entries) {
    if (entry.type == ZKF_TYPE_FREE) {
      if (!entry.blank()) return false;
      continue;
    }
    if (entry.length < 0 || entry.offset < next || (entry.offset > next && !open)) return false;
    open = entry.length == 0;
    if (open) {
      next = entry.offset;
      ++layout.failed;
    } else {
      next = int64_t{entry.offset} + entry.length;
    }
  }
  return open ? next <= layout.end : next == layout.end;
}

}  // namespace

ZK_API int16_t ZkfFileOpen(ZkFile* file, const char* path) {
  if (ZkOpen(file, path, "rb") != ZK_FILE_OK) return ZKF_OPEN_FAILED;
  int16_t count = 0;
  if (!headerCheck(file, count)) {
    ZkClose(file, path);
    return ZKF_OPEN_NOT_ZKF;
  }
  return ZKF_OK;
}

ZK_API int16_t ZkfFileCreate(ZkFile* file, const char* path, int16_t entryCount) {
  // A negative count would be stored but no entry written: refuse it.
  if (entryCount < 0 || isEmpty(path)) return ZKF_CREATE_FAILED;
  if (zk::formats::openReplacement(file, path) != 0) return ZKF_CREATE_FAILED;
  if (!writeHeader(file, entryCount)) {
    zk::formats::closeReplacement(file, path, false);
    return ZKF_CREATE_HEADER;
  }
  const std::vector<unsigned char> directory(static_cast<std::size_t>(kEntrySize) * entryCount, 0);
  if (WriteBytes(file, directory.data(), static_cast<int32_t>(directory.size())) != ZK_FILE_OK) {
    zk::formats::closeReplacement(file, path, false);
    return ZKF_CREATE_ENTRY;
  }
  return ZKF_OK;
}

ZK_API int16_t ZkfFileClose(ZkFile* file, const char* path) {
  if (isEmpty(path) || !zk::formats::holdsReplacement(file)) return ZkClose(file, path);
  Layout layout;
  // A container without one of its runs would cost the user the windows
  // the old file held: it never takes the old file's place.
  const bool whole = readLayout(file, layout) && layout.failed == 0;
  if (!zk::formats::closeReplacement(file, path, whole))
    return whole ? ZKF_CLOSE_FAILED : ZKF_CLOSE_INCOMPLETE;
  return ZKF_OK;
}
