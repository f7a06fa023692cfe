// Opening, creating and closing a container. A new container is written
// under a name of its own and replaces the old file only when it is closed
// complete, so that a failed save never damages what was there.
#include <vector>

#include "directory.h"
#include "safe_replace.h"
#include "zksections.h"

using namespace zk::container;

namespace {

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// A finished container: every taken entry closed, the sections following one
// another from the end of the directory up to the end of the file, and the
// entries left free untouched. A section writer that failed leaves its
// section open, which is how a failure of a run shows here.
bool complete(ZkFile* file) {
  int16_t count = 0;
  if (headerCheck(file, count) != 0 || count < 0) return false;
  const int32_t end = endOfFile(file);
  if (end < 0) return false;
  int64_t next = directoryEnd(count);
  for (int32_t i = 0; i < count; ++i) {
    Entry entry;
    if (!readEntry(file, i, entry)) return false;
    if (entry.type == ZKF_TYPE_FREE) {
      if (!entry.blank()) return false;
      continue;
    }
    if (entry.length <= 0 || entry.offset != next) return false;
    next += entry.length;
  }
  return next == end;
}

}  // namespace

ZK_API int16_t ZkfFileOpen(ZkFile* file, const char* path) {
  if (ZkOpen(file, path, "rb") != ZK_FILE_OK) return ZKF_OPEN_FAILED;
  int16_t count = 0;
  if (headerCheck(file, count) != 0) {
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
  if (!zk::formats::holdsReplacementOf(file, path)) return ZkClose(file, path);
  const bool done = complete(file);
  if (!zk::formats::closeReplacement(file, path, done)) return done ? ZKF_CLOSE_FAILED : ZKF_CLOSE_INCOMPLETE;
  return ZKF_OK;
}
