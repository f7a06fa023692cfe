/*
 * Repeats the POSIX write and read calls until a whole buffer has moved. The running count lives
 * in the caller's variable, so it is right on every return path.
 */
#include "posix_io.h"

#include <unistd.h>

#include <cerrno>

namespace zk::io {

int writeAll(int fd, const void* data, std::size_t n, std::size_t& written) {
  const auto* p = static_cast<const unsigned char*>(data);
  written = 0;
  while (written < n) {
    const ssize_t r = ::write(fd, p + written, n - written);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return EIO;  // no progress and no reason: do not spin
    written += static_cast<std::size_t>(r);
  }
  return 0;
}

int readFull(int fd, void* data, std::size_t n, std::size_t& got) {
  auto* p = static_cast<unsigned char*>(data);
  got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, p + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // The end of the file counts as success, so a caller must compare got with n.
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return 0;
}

}  // namespace zk::io
