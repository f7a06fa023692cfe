#include "file_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace zk::replace {
namespace {

// Recognisable beside the document if a crash leaves one behind, and never
// the name of a document the program writes.
constexpr std::string_view kMark = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr int kAttempts = 100;
// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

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

std::string folderOf(std::string_view p) {
  const std::size_t slash = p.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return std::string(slash == 0 ? p.substr(0, 1) : p.substr(0, slash));
}

// The longest name the folder takes; the system's usual limit when it
// does not say (a folder yet to be made, say).
std::size_t nameLimit(const std::string& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX};
}

// Where a replacement of `file` stands: beside it, under its name and the
// mark. A name too long to take the mark as well is cut short, never inside
// a character (a name is UTF-8 text to every program that shows it), so
// that any name the folder takes can be replaced.
std::string replacementStem(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t added = kMark.size() + kSuffixLength;
  const std::size_t limit = nameLimit(folderOf(file));
  std::size_t keep = file.size() - start;
  if (keep + added > limit) {
    keep = limit > added ? limit - added : 0;
    while (keep > 0 && (static_cast<unsigned char>(file[start + keep]) & 0xC0) == 0x80) --keep;
  }
  return file.substr(0, start + keep).append(kMark);
}

// fsync through a descriptor of our own: the writer may have closed its
// own, and the call commits the file's pages whoever wrote them.
bool syncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool linkedFile(const char* target, std::string& file) {
  if (target == nullptr || target[0] == '\0') {
    errno = ENOENT;
    return false;
  }
  file = target;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
      // A name that is no link is the file itself, whether it exists or
      // not; a link that leads nowhere has no file to replace.
      return hop == 0;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    char text[PATH_MAX];
    const ssize_t n = ::readlink(file.c_str(), text, sizeof text);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) >= sizeof text) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string_view next(text, static_cast<std::size_t>(n));
    if (next.starts_with('/')) {
      file = next;
    } else {
      const std::string folder = folderOf(file);
      file = folder == "/" ? "/" + std::string(next) : folder + "/" + std::string(next);
    }
  }
  errno = ELOOP;
  return false;
}

int createReplacement(const char* target, Replacement& replacement) {
  replacement = Replacement();
  // A link stays a link: the file it names is the one replaced.
  std::string file;
  if (!linkedFile(target, file)) return -1;
  struct stat old {};
  const bool exists = ::stat(file.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    // A pipe, a device or a socket would be swapped for a plain file, and
    // any open of it for writing may wait for a reader.
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  if (exists && ::access(file.c_str(), W_OK) != 0) return -1;

  const std::string stem = replacementStem(file);
  std::string name;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    name = stem + randomSuffix();
    // 0666: the umask decides a new file's mode, as for any file created.
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) return -1;
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) {
    const int reason = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = reason;
    return -1;
  }
  replacement.name = std::move(name);
  replacement.file = std::move(file);
  return fd;
}

namespace {

bool putInPlace(const Replacement& r, bool complete, bool synced) {
  if (r.name.empty() || r.file.empty()) {
    complete = false;
    errno = EINVAL;
  }
  if (!complete || (!synced && !syncPath(r.name, O_RDONLY)) ||
      ::rename(r.name.c_str(), r.file.c_str()) != 0) {
    const int reason = errno;
    if (!r.name.empty()) ::unlink(r.name.c_str());
    errno = reason;
    return false;
  }
  // The rename lives in the folder: commit it as well. The file is in
  // place by now, so a folder that cannot be synced fails nothing.
  syncPath(folderOf(r.file), O_RDONLY | O_DIRECTORY);
  return true;
}

}  // namespace

bool putReplacementInPlace(const Replacement& replacement, bool complete) {
  return putInPlace(replacement, complete, false);
}

bool putSyncedReplacementInPlace(const Replacement& replacement, bool complete) {
  return putInPlace(replacement, complete, true);
}

bool replaceFileContent(const char* target, std::string_view bytes) {
  Replacement replacement;
  const int fd = createReplacement(target, replacement);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes);
  written = ::close(fd) == 0 && written;
  return putReplacementInPlace(replacement, written);
}

}  // namespace zk::replace
