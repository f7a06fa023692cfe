// The file object of the format libraries: a POSIX descriptor plus a current
// section, so that relative positions are measured from the section's base.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "posix_io.h"
#include "zkbase.h"

namespace {

// Wraps a descriptor and a section, given by base and length, in open, seek, tell, read and write
// calls. ZkSeek and ZkTell count from the section's base, while ZkSeekFile and ZkTellFile count
// from the start of the file. Reads and writes go on from the descriptor's current position, so
// callers seek first. ReadBytes and WriteBytes turn the counts of ZkReadBytes and ZkWriteBytes
// into a plain status, and the small integer calls build on them.
constexpr int32_t kSlice = 16384;  // no single system call moves more

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// The match is exact: "r" or "r+b" gives -1, which ZkOpen reports as a failure. "wb+" empties an
// existing file.
int flagsOf(const char* mode) {
  if (std::strcmp(mode, "rb") == 0) return O_RDONLY;
  if (std::strcmp(mode, "rb+") == 0) return O_RDWR;
  if (std::strcmp(mode, "wb+") == 0) return O_RDWR | O_CREAT | O_TRUNC;
  return -1;
}

int16_t seekTo(int fd, int64_t offset, int whence) {
  return ::lseek(fd, static_cast<off_t>(offset), whence) < 0 ? int16_t{ZK_FILE_FAILED} : int16_t{ZK_FILE_OK};
}

// Gives -1 both on failure and when the offset does not fit in 32 bits.
int32_t position(int fd) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at < 0 || at > INT32_MAX ? -1 : static_cast<int32_t>(at);
}

}  // namespace

ZK_API int16_t ZkOpen(ZkFile* file, const char* path, const char* mode) {
  if (isEmpty(path)) {
    // The current section of the container that is already open.
    if (file->descriptor < 0) return ZK_FILE_FAILED;
    seekTo(file->descriptor, file->sectionBase, SEEK_SET);
    return ZK_FILE_OK;
  }
  // The section is reset before the mode is checked, so a failed open also leaves the object
  // without one.
  file->sectionIndex = 0;
  file->sectionBase = 0;
  file->sectionLength = 0;
  const int flags = mode ? flagsOf(mode) : -1;
  if (flags < 0) return ZK_FILE_FAILED;
  file->descriptor = ::open(path, flags | O_CLOEXEC, 0666);
  if (file->descriptor < 0) return ZK_FILE_FAILED;
  // The stored path changes after a successful open, not before.
  CtoBstr(path, &file->path, 0);
  return ZK_FILE_OK;
}

// An empty path closes nothing, which matches ZkOpen, where an empty path reuses the descriptor
// already open.
ZK_API int16_t ZkClose(ZkFile* file, const char* path) {
  if (isEmpty(path) || file->descriptor < 0) return ZK_FILE_OK;
  const int fd = file->descriptor;
  // Cleared before the close, so a second call finds nothing to do even if this one fails.
  file->descriptor = -1;
  return ::close(fd) == 0 ? ZK_FILE_OK : ZK_FILE_FAILED;
}

ZK_API int16_t ZkSeek(ZkFile* file, int32_t offset, int32_t origin) {
  // Widened before the sum, since base plus offset can exceed 32 bits.
  if (origin == 0) return seekTo(file->descriptor, int64_t{file->sectionBase} + offset, SEEK_SET);
  // With base 1000 and length 500 the end is 1500; the offset plays no part here. Without a
  // section length, the end is that of the file.
  if (origin == 2 && file->sectionLength > 0)
    return seekTo(file->descriptor, int64_t{file->sectionBase} + file->sectionLength, SEEK_SET);
  // Moves from the current position need no base, so they pass straight through.
  return ZkSeekFile(file, offset, origin);
}

ZK_API int16_t ZkSeekFile(ZkFile* file, int32_t offset, int32_t origin) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // Keeps the index inside the table above.
  if (origin < 0 || origin > 2) return ZK_FILE_FAILED;
  return seekTo(file->descriptor, offset, kWhence[origin]);
}

ZK_API int32_t ZkTell(ZkFile* file) {
  // In 64 bits as ZkSeek goes there: a section far into the file (or a base
  // that is no offset at all) must not overflow, and a position past 2 GiB
  // is still near its section.
  const off_t at = ::lseek(file->descriptor, 0, SEEK_CUR);
  if (at < 0) return -1;
  const int64_t relative = int64_t{at} - file->sectionBase;
  return relative < INT32_MIN || relative > INT32_MAX ? -1 : static_cast<int32_t>(relative);
}

ZK_API int32_t ZkTellFile(ZkFile* file) { return position(file->descriptor); }

// Reaching the end of the file is no error here: the result is then smaller than the count. A
// request for 40000 bytes goes out as 16384, 16384 and 7232. A negative count reads nothing and
// gives 0.
ZK_API int32_t ZkReadBytes(ZkFile* file, void* buffer, int32_t count, int16_t* error) {
  auto* p = static_cast<unsigned char*>(buffer);
  int32_t done = 0;
  while (done < count) {
    const int32_t slice = count - done < kSlice ? count - done : kSlice;
    std::size_t got = 0;
    if (zk::io::readFull(file->descriptor, p + done, static_cast<std::size_t>(slice), got) != 0) {
      *error = ZK_FILE_READ_ERROR;
      return ZK_FILE_FAILED;
    }
    done += static_cast<int32_t>(got);
    if (static_cast<int32_t>(got) < slice) break;  // the end of the file
  }
  *error = ZK_FILE_OK;
  return done;
}

ZK_API int32_t ZkWriteBytes(ZkFile* file, const void* buffer, int32_t count, int16_t* error) {
  const auto* p = static_cast<const unsigned char*>(buffer);
  int32_t done = 0;
  while (done < count) {
    const int32_t slice = count - done < kSlice ? count - done : kSlice;
    std::size_t written = 0;
    const int failure =
        zk::io::writeAll(file->descriptor, p + done, static_cast<std::size_t>(slice), written);
    if (failure != 0) {
      *error = failure == ENOSPC ? ZK_FILE_DISK_FULL : ZK_FILE_WRITE_ERROR;
      return ZK_FILE_FAILED;
    }
    done += slice;
  }
  *error = ZK_FILE_OK;
  return count < 0 ? 0 : count;
}

ZK_API int16_t ReadBytes(ZkFile* file, void* buffer, int32_t count) {
  int16_t error = 0;
  const int32_t got = ZkReadBytes(file, buffer, count, &error);
  // Here a short read does count as an error, unlike in ZkReadBytes.
  return got == (count < 0 ? 0 : count) ? int16_t{ZK_FILE_OK} : int16_t{ZK_FILE_READ_ERROR};
}

ZK_API int16_t WriteBytes(ZkFile* file, const void* buffer, int32_t count) {
  int16_t error = 0;
  if (ZkWriteBytes(file, buffer, count, &error) >= 0) return ZK_FILE_OK;
  // Makes sure a failed write is not reported as ZK_FILE_OK.
  return error != ZK_FILE_OK ? error : int16_t{ZK_FILE_WRITE_ERROR};
}

ZK_API int16_t ReadOneByteInt(ZkFile* file, int32_t* value) {
  unsigned char byte;
  const int16_t status = ReadBytes(file, &byte, 1);
  // On failure the caller's value stays as it was.
  if (status == 0) *value = byte;
  return status;
}

ZK_API int16_t ReadTwoByteInt(ZkFile* file, int32_t* value) {
  unsigned char bytes[2];
  const int16_t status = ReadBytes(file, bytes, 2);
  // The low byte comes first: 0x34 0x12 gives 0x1234, or 4660. The result is never negative.
  if (status == 0) *value = bytes[0] | (bytes[1] << 8);
  return status;
}

ZK_API int16_t WriteOneByteInt(ZkFile* file, int32_t value) {
  // Keeps the low 8 bits, so 261 is written as 5 and -1 as 255.
  const unsigned char byte = static_cast<unsigned char>(value);
  return WriteBytes(file, &byte, 1);
}
