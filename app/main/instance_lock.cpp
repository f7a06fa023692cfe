#include "main/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace zk {

InstanceLock::InstanceLock(const QString& folder)
    : path_(QDir(folder).filePath(QStringLiteral("zkdesk.lock"))), lock_(path_) {
  // Only a dead owner makes a lock stale: a copy that has run for days still
  // holds it.
  lock_.setStaleLockTime(0);
}

bool InstanceLock::tryLock() { return lock_.isLocked() || lock_.tryLock(0); }

void InstanceLock::unlock() { lock_.unlock(); }

InstanceLock& ProgramInstanceLock() {
  static InstanceLock lock(InstanceLockFolder());
  return lock;
}

QString InstanceLockFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QDir::tempPath() : folder;
}

}  // namespace zk
