#include "zktest/failing_sync.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Set before the switch is turned on, read only while it is: fsync may be
// called from any thread of the program.
char gFolder[PATH_MAX];
std::atomic<bool> gFailing{false};
std::atomic<int> gFailures{0};

bool underFolder(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  const std::size_t length = std::strlen(gFolder);
  return std::strncmp(path, gFolder, length) == 0 && path[length] == '/';
}

}  // namespace

extern "C" int fsync(int fd) {
  if (gFailing.load() && underFolder(fd)) {
    gFailures.fetch_add(1);
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace zk::test {

FailingSync::FailingSync(const std::string& folder) {
  // The kernel names open files by their real path.
  if (::realpath(folder.c_str(), gFolder) == nullptr)
    std::snprintf(gFolder, sizeof gFolder, "%s", folder.c_str());
  gFailures.store(0);
  gFailing.store(true);
}

FailingSync::~FailingSync() { gFailing.store(false); }

int FailingSync::failures() const { return gFailures.load(); }

}  // namespace zk::test
