#include "meter/log/log_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <utility>

namespace zk {
namespace {

bool sameFile(int descriptor, const QString& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The lock of the open file description, which no other open of the file
// shares, in this process or another. A file system that keeps no such
// locks leaves the copies to the one-copy check, as if this one held it.
bool lock(int descriptor) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
  return errno != EWOULDBLOCK && errno != EINTR;
}

}  // namespace

LogHold::~LogHold() { release(); }

LogHold::LogHold(LogHold&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

LogHold& LogHold::operator=(LogHold&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

void LogHold::release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

bool LogHold::holds(const QString& path) const { return descriptor_ >= 0 && sameFile(descriptor_, path); }

LogHold LogHold::ofNewFile(int descriptor) {
  LogHold hold;
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return hold;
  hold.descriptor_ = own;
  if (!lock(own)) hold.release();
  return hold;
}

LogHold::Outcome LogHold::take(const QString& path, bool create, LogHold& hold) {
  hold.release();
  const QByteArray name = QFile::encodeName(path);
  // A file that is replaced or deleted while the lock is taken is tried
  // again under the name, a few times.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT && create)
      descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
      // Made meanwhile by another copy, which holds it.
      if (errno == EEXIST) return Outcome::kHeldElsewhere;
      if (errno == ENOENT) return Outcome::kNoFile;
      // A file this copy may not even read is none of its logs.
      return Outcome::kHeldElsewhere;
    }
    LogHold taken;
    taken.descriptor_ = descriptor;
    if (!lock(descriptor)) return Outcome::kHeldElsewhere;
    if (taken.holds(path)) {
      hold = std::move(taken);
      return Outcome::kHeld;
    }
  }
  return Outcome::kHeldElsewhere;
}

}  // namespace zk
