// The hold of a reading log as two copies on one data folder meet it: what
// one holds the other finds held, and a log that is not there is made only
// when asked for, never by a copy that only looks for it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "meter/log/log_hold.h"

namespace {

using zk::LogHold;

TEST(LogHoldTest, AMissingLogIsMadeOnlyWhenAskedForAndThenHeldAgainstOthers) {
  QTemporaryDir folder;
  const QString log = folder.filePath("ZKD2.ZKR");
  LogHold looking;
  EXPECT_EQ(LogHold::take(log, false, looking), LogHold::Outcome::kNoFile);
  EXPECT_FALSE(QFileInfo::exists(log)) << "looking for a log made it";
  EXPECT_TRUE(looking.empty());

  LogHold making;
  EXPECT_EQ(LogHold::take(log, true, making), LogHold::Outcome::kHeld);
  EXPECT_TRUE(QFileInfo::exists(log));
  EXPECT_TRUE(making.holds(log));
  LogHold other;
  EXPECT_EQ(LogHold::take(log, false, other), LogHold::Outcome::kHeldElsewhere);
  EXPECT_EQ(LogHold::take(log, true, other), LogHold::Outcome::kHeldElsewhere);
  making.release();
  EXPECT_EQ(LogHold::take(log, false, other), LogHold::Outcome::kHeld);
}

}  // namespace
