#include "files/paths/write_beside.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace zk {
namespace {

bool syncToDisk(const QByteArray& name) {
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

bool FileWriteBeside(const QString& path, const std::function<bool(const QString& temporary)>& writer) {
  const QFileInfo target(path);
  // A file that may not be written is not replaced either, as the format
  // libraries' writers refuse it.
  if (target.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0) return false;
  QTemporaryFile temporary(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
  if (!temporary.open()) return false;
  const QString name = temporary.fileName();
  temporary.close();
  const QByteArray from = QFile::encodeName(name);
  const QByteArray to = QFile::encodeName(path);
  if (!writer(name) || !syncToDisk(from) || std::rename(from.constData(), to.constData()) != 0) return false;
  // The temporary name is gone: nothing is left to remove.
  temporary.setAutoRemove(false);
  return true;
}

}  // namespace zk
