// Whole-file loading into a movable block, path splitting and file dates.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "posix_io.h"
#include "zkbase.h"

// Fills an existing memory block from a file, cuts a path into its parts and reads a file's
// modification time. GenLdFile reads no more than the block holds: a count of 500 with a block of
// 256 bytes asks for 256. A file shorter than the wanted size gives GEN_LD_SHORT_READ, though
// bytes may already have been stored.
ZK_API int16_t GenLdFile(uint32_t block, const char* path, int32_t count) {
  const uint32_t size = MemSize(block);
  if (size == 0) return GEN_LD_NO_BLOCK;
  const std::size_t wanted =
      count <= 0 ? 0 : (static_cast<uint32_t>(count) < size ? static_cast<uint32_t>(count) : size);
  ZkLockedBlock locked(block);
  if (!locked) return GEN_LD_NO_BLOCK;
  const int fd = path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) return GEN_LD_CANNOT_OPEN;
  std::size_t got = 0;
  const int failure = zk::io::readFull(fd, locked.data(), wanted, got);
  ::close(fd);
  return failure == 0 && got == wanted ? GEN_LD_OK : GEN_LD_SHORT_READ;
}

ZK_API void GenSplitPath(const char* path, void** drive, void** folder, void** name, void** extension) {
  const std::string whole = path ? path : "";
  const std::size_t slash = whole.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = whole.rfind('.');
  // A dot inside a folder name starts no extension: "/a.b/c" has the name "c" and an empty
  // extension.
  const std::size_t nameEnd = dot == std::string::npos || dot < nameStart ? whole.size() : dot;
  // The drive is set to an empty text. "/data/scan.txt" gives "/data/", "scan" and ".txt", so the
  // parts join back into the path.
  if (drive) zkStdToBstr(drive, std::string());
  if (folder) zkStdToBstr(folder, whole.substr(0, nameStart));
  if (name) zkStdToBstr(name, whole.substr(nameStart, nameEnd - nameStart));
  if (extension) zkStdToBstr(extension, whole.substr(nameEnd));
}

ZK_API int16_t GenFileDateAndTime(const char* path, int16_t* year, int16_t* month, int16_t* day,
                                  int16_t* hour, int16_t* minute, int16_t* second) {
  struct stat st {};
  // Both failure returns come before the outputs are written.
  if (path == nullptr || ::stat(path, &st) != 0) return -1;
  std::tm local{};
  if (::localtime_r(&st.st_mtime, &local) == nullptr) return -1;
  *year = static_cast<int16_t>(local.tm_year + 1900);
  *month = static_cast<int16_t>(local.tm_mon + 1);
  *day = static_cast<int16_t>(local.tm_mday);
  *hour = static_cast<int16_t>(local.tm_hour);
  *minute = static_cast<int16_t>(local.tm_min);
  *second = static_cast<int16_t>(local.tm_sec);
  return 0;
}
