// One running copy of the program per user: a lock file in the user's
// runtime folder. A lock left behind by a process that no longer exists (a
// crash, a kill) is taken over, so a crash never locks the user out.
#pragma once

#include <QLockFile>
#include <QString>

namespace zk {

class InstanceLock {
 public:
  explicit InstanceLock(const QString& folder);
  // True when this process holds the lock now.
  bool tryLock();
  // Lets the lock go before the process ends, for an end that skips the
  // destructors.
  void unlock();
  QString path() const { return path_; }

 private:
  QString path_;
  QLockFile lock_;
};

// The user's runtime folder (XDG_RUNTIME_DIR), where the lock lives.
QString InstanceLockFolder();
// This process's lock in that folder, held from start-up until it ends.
InstanceLock& ProgramInstanceLock();

}  // namespace zk
