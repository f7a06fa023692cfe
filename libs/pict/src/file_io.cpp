/*
 * Repeats read() and write() from where the last transfer stopped, until the count is met, the
 * file ends or an error comes.
 */
#include "file_io.h"

#include <unistd.h>
#include <cerrno>

namespace zk::pict {

int64_t readFully(int fd, void* buffer, size_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // An error discards the count of bytes already read.
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return int64_t(done);
}

size_t writeFully(int fd, const void* data, size_t count) {
  const auto* in = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes also ends the loop, which could otherwise spin forever.
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

}  // namespace zk::pict
