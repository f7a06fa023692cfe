#include "safe_replace.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace zk::formats {
namespace {

// A replacement a file object holds: what it was opened for and where it
// goes, as decided then.
struct Held {
  const ZkFile* file;
  std::string target;
  zk::replace::Replacement replacement;
};

std::mutex& heldLock() {
  static std::mutex lock;
  return lock;
}

std::vector<Held>& held() {
  static std::vector<Held> list;
  return list;
}

// The entry of the file object while it still holds the file opened for
// it: an object opened again by other means holds nothing.
std::vector<Held>::iterator find(const ZkFile* file) {
  std::vector<Held>& list = held();
  return std::find_if(list.begin(), list.end(), [file](const Held& h) {
    return h.file == file && file->descriptor >= 0 && file->path != nullptr &&
           zkBstrToStd(file->path) == h.replacement.name;
  });
}

// Forgets whatever an earlier open left for this object.
void forget(const ZkFile* file) {
  std::vector<Held>& list = held();
  list.erase(std::remove_if(list.begin(), list.end(), [file](const Held& h) { return h.file == file; }),
             list.end());
}

}  // namespace

int16_t openReplacement(ZkFile* file, const char* target) {
  zk::replace::Replacement replacement;
  const int fd = zk::replace::createReplacement(target, replacement);
  if (fd < 0) return -1;
  ::close(fd);
  if (ZkOpen(file, replacement.name.c_str(), "wb+") != ZK_FILE_OK) {
    zk::replace::putReplacementInPlace(replacement, false);
    return -1;
  }
  const std::lock_guard guard(heldLock());
  forget(file);
  held().push_back({file, target, std::move(replacement)});
  return 0;
}

bool holdsReplacement(const ZkFile* file) {
  const std::lock_guard guard(heldLock());
  return file != nullptr && find(file) != held().end();
}

bool closeReplacement(ZkFile* file, const char* target, bool complete) {
  zk::replace::Replacement replacement;
  {
    const std::lock_guard guard(heldLock());
    const auto entry = find(file);
    if (entry != held().end()) {
      // A close given another target than the open: the new file goes
      // nowhere rather than somewhere the caller did not mean.
      complete = complete && target != nullptr && entry->target == target;
      replacement = std::move(entry->replacement);
    } else {
      complete = false;
    }
    forget(file);
  }
  // Through the file object's own descriptor: a write error the disk
  // reports late reaches the descriptor that wrote. Once is enough.
  bool ok = complete && ::fsync(file->descriptor) == 0;
  const std::string opened = zkBstrToStd(file->path);
  ok = ZkClose(file, opened.c_str()) == ZK_FILE_OK && ok;
  return zk::replace::putSyncedReplacementInPlace(replacement, ok);
}

}  // namespace zk::formats
