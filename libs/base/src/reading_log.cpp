// The buffered stream of the reading log. The log is the data meant to survive
// a crash of the program, so every flush commits to the disk, and a flush that
// stops part way keeps exactly the bytes that did not reach the file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "posix_io.h"
#include "zkbase.h"

namespace {

constexpr int16_t kEndOfFile = ZKR_ERROR_END_OF_FILE;
constexpr int16_t kReadError = ZKR_ERROR_READ;
constexpr int16_t kCannotOpen = ZKR_ERROR_CANNOT_OPEN;

enum class Mode { Read, Write };

struct Stream {
  static constexpr int32_t kSize = 512;
  unsigned char buffer[kSize];
  int32_t fill = 0;    // read: bytes not yet taken; write: bytes waiting
  int32_t cursor = 0;  // next byte to take or to fill
  Mode mode = Mode::Read;
  int32_t descriptor = -1;
};

Stream stream;

// The shared buffer belongs to one file: a call that names another one
// would hand out or write that file's bytes.
bool owns(int32_t descriptor, Mode mode) {
  return descriptor >= 0 && descriptor == stream.descriptor && stream.mode == mode;
}

bool ownsAny(int32_t descriptor) { return descriptor >= 0 && descriptor == stream.descriptor; }

int16_t flush();

int16_t start(const char* path, int32_t* descriptor, int flags, Mode mode) {
  // One buffer serves one stream: the bytes of a stream still open are
  // committed before the buffer is reused. When they cannot be, the new
  // stream is refused and the open one stays as it was, its bytes buffered,
  // to be flushed or closed once the disk takes them.
  if (stream.descriptor >= 0) {
    if (stream.mode == Mode::Write && flush() != 0) {
      *descriptor = -1;
      return kCannotOpen;
    }
    ::close(stream.descriptor);
    stream.descriptor = -1;
  }
  stream.fill = 0;
  stream.cursor = 0;
  stream.mode = mode;
  stream.descriptor = path ? ::open(path, flags | O_CLOEXEC, 0666) : -1;
  *descriptor = stream.descriptor;
  return stream.descriptor < 0 ? kCannotOpen : int16_t{0};
}

int16_t flush() {
  if (stream.mode == Mode::Write && stream.fill > 0) {
    std::size_t written = 0;
    const int failure =
        zk::io::writeAll(stream.descriptor, stream.buffer, static_cast<std::size_t>(stream.fill), written);
    const auto kept = static_cast<int32_t>(static_cast<std::size_t>(stream.fill) - written);
    std::memmove(stream.buffer, stream.buffer + written, static_cast<std::size_t>(kept));
    stream.fill = kept;
    stream.cursor = kept;
    if (failure != 0) return ZKR_FAILED;
  }
  return ::fsync(stream.descriptor) == 0 ? ZKR_OK : ZKR_FAILED;
}

}  // namespace

ZK_API int16_t ZkrOpen(const char* path, int32_t* descriptor) {
  return start(path, descriptor, O_RDONLY, Mode::Read);
}

ZK_API int16_t ZkrCreate(const char* path, int32_t* descriptor) {
  return start(path, descriptor, O_WRONLY | O_CREAT | O_TRUNC, Mode::Write);
}

ZK_API int16_t ZkrGetC(int32_t descriptor, int16_t* error) {
  if (!owns(descriptor, Mode::Read)) return ZKR_FAILED;
  if (stream.fill == 0) {
    std::size_t got = 0;
    if (zk::io::readFull(descriptor, stream.buffer, Stream::kSize, got) != 0) {
      *error = kReadError;
      return ZKR_FAILED;
    }
    if (got == 0) {
      *error = kEndOfFile;
      return ZKR_FAILED;
    }
    stream.fill = static_cast<int32_t>(got);
    stream.cursor = 0;
  }
  --stream.fill;
  return stream.buffer[stream.cursor++];
}

ZK_API int16_t ZkrGetL(int32_t descriptor, int16_t n, int32_t* value, int16_t* error) {
  if (n < 1 || n > 4) return ZKR_FAILED;
  const int16_t first = ZkrGetC(descriptor, error);
  if (first < 0) return ZKR_FAILED;
  uint32_t v = first > 127 ? static_cast<uint32_t>(first - 128) : static_cast<uint32_t>(first);
  for (int i = 1; i < n; ++i) {
    const int16_t b = ZkrGetC(descriptor, error);
    if (b < 0) return ZKR_FAILED;
    v = v * 256 + static_cast<uint32_t>(b);
  }
  *value = first > 127 ? ~static_cast<int32_t>(v) : static_cast<int32_t>(v);
  return ZKR_OK;
}

ZK_API int16_t ZkrPutC(int32_t descriptor, int16_t value, int16_t* error) {
  *error = 0;
  if (!owns(descriptor, Mode::Write)) return ZKR_FAILED;
  if (stream.fill == Stream::kSize && flush() != 0) return ZKR_FAILED;
  stream.buffer[stream.cursor++] = static_cast<unsigned char>(value);
  ++stream.fill;
  return ZKR_OK;
}

ZK_API int16_t ZkrPutL(int32_t descriptor, int32_t value, int16_t n, int16_t* error) {
  if (n < 0 || n > 4) return ZKR_FAILED;
  const bool negative = value < 0;
  const uint32_t m = static_cast<uint32_t>(negative ? ~value : value);
  for (int i = 1; i <= n; ++i) {
    uint32_t byte = (m >> (8 * (n - i))) & 0xFF;
    if (i == 1 && negative) byte += 0x80;
    if (ZkrPutC(descriptor, static_cast<int16_t>(byte & 0xFF), error) != 0) return ZKR_FAILED;
  }
  return ZKR_OK;
}

ZK_API int16_t ZkrFlush(int32_t descriptor) {
  if (!ownsAny(descriptor)) return ZKR_FAILED;
  return flush();
}

ZK_API int16_t ZkrClose(int32_t descriptor) {
  if (!ownsAny(descriptor)) return ZKR_FAILED;
  if (stream.mode == Mode::Write && flush() != 0) return ZKR_FAILED;
  stream.descriptor = -1;
  stream.fill = 0;
  stream.cursor = 0;
  return ::close(descriptor) == 0 ? ZKR_OK : ZKR_FAILED;
}
