// One running copy per user, and no lock left behind by a dead process.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "main/instance_lock.h"

namespace {

using zk::InstanceLock;

TEST(InstanceLockTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  auto first = std::make_unique<InstanceLock>(dir.path());
  ASSERT_TRUE(first->tryLock());
  EXPECT_TRUE(first->tryLock()) << "asking again keeps the lock";
  InstanceLock second(dir.path());
  EXPECT_FALSE(second.tryLock());
  first.reset();
  EXPECT_TRUE(second.tryLock());
}

TEST(InstanceLockTest, TheLockOfAProcessThatNoLongerExistsIsTakenOver) {
  QTemporaryDir dir;
  // A process that has ended: its number names no running program.
  QProcess gone;
  gone.start("true", {});
  ASSERT_TRUE(gone.waitForFinished());
  const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 0x7ffffff0;

  InstanceLock lock(dir.path());
  QFile stale(lock.path());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write(QByteArray::number(deadPid) + "\nzkdesk\n\n");
  stale.close();
  EXPECT_TRUE(lock.tryLock());
}

}  // namespace
