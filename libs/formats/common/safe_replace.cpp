#include "safe_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zk::formats {

namespace {

// "<target>.tmp-XXXXXX": recognisable beside the document if a crash leaves
// one behind, and never the name of a document the program writes.
constexpr char kMark[] = ".tmp-";
constexpr std::size_t kMarkLength = sizeof kMark - 1;
constexpr std::size_t kSuffixLength = 6;
constexpr int kAttempts = 100;

std::string randomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[kSuffixLength];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter * 40503u;
    for (std::size_t i = 0; i < kSuffixLength; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string suffix(kSuffixLength, 'x');
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix[i] = kChars[bytes[i] % (sizeof kChars - 1)];
  return suffix;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself lives in the folder: commit it as well.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int createReplacement(const char* target, std::string& name) {
  if (target == nullptr || target[0] == '\0') return -1;
  struct stat old {};
  const bool exists = ::stat(target, &old) == 0;
  // Replacing by rename would go round a file the user made read-only.
  if (exists && ::access(target, W_OK) != 0) return -1;

  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    name = std::string(target) + kMark + randomSuffix();
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) return -1;
  if (exists) ::fchmod(fd, old.st_mode & 07777);
  return fd;
}

bool putReplacementInPlace(const std::string& name, const char* target, bool complete) {
  if (!complete || ::rename(name.c_str(), target) != 0) {
    ::unlink(name.c_str());
    return false;
  }
  syncFolder(target);
  return true;
}

int16_t openReplacement(ZkFile* file, const char* target) {
  std::string name;
  const int fd = createReplacement(target, name);
  if (fd < 0) return -1;
  ::close(fd);
  if (ZkOpen(file, name.c_str(), "wb+") != ZK_FILE_OK) {
    ::unlink(name.c_str());
    return -1;
  }
  return 0;
}

bool holdsReplacementOf(const ZkFile* file, const char* target) {
  if (file->descriptor < 0 || target == nullptr || target[0] == '\0') return false;
  const std::size_t n = std::strlen(target);
  const char* path = static_cast<const char*>(file->path);
  if (SysStrByteLen(path) != n + kMarkLength + kSuffixLength) return false;
  return std::memcmp(path, target, n) == 0 && std::memcmp(path + n, kMark, kMarkLength) == 0;
}

bool closeReplacement(ZkFile* file, const char* target, bool complete) {
  const std::string name = zkBstrToStd(file->path);
  bool ok = complete && ::fsync(file->descriptor) == 0;
  ok = ZkClose(file, name.c_str()) == ZK_FILE_OK && ok;
  return putReplacementInPlace(name, target, ok);
}

}  // namespace zk::formats
