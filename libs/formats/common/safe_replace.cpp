#include "safe_replace.h"

#include <unistd.h>

#include <string>

namespace zk::formats {

int16_t openReplacement(ZkFile* file, const char* target) {
  std::string name;
  const int fd = zk::replace::createReplacement(target, name);
  if (fd < 0) return -1;
  ::close(fd);
  if (ZkOpen(file, name.c_str(), "wb+") != ZK_FILE_OK) {
    zk::replace::putReplacementInPlace(name, target, false);
    return -1;
  }
  return 0;
}

bool holdsReplacementOf(const ZkFile* file, const char* target) {
  if (file->descriptor < 0 || target == nullptr) return false;
  return zk::replace::isReplacementOf(zkBstrToStd(file->path), target);
}

bool closeReplacement(ZkFile* file, const char* target, bool complete) {
  const std::string name = zkBstrToStd(file->path);
  // Through the file object's own descriptor: a write error the disk
  // reports late reaches the descriptor that wrote. Once is enough.
  bool ok = complete && ::fsync(file->descriptor) == 0;
  ok = ZkClose(file, name.c_str()) == ZK_FILE_OK && ok;
  return zk::replace::putSyncedReplacementInPlace(name, target, ok);
}

}  // namespace zk::formats
