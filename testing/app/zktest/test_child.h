// This test program run again as a child with one of its disabled tests:
// for what a test may not do to its own process (a kill, a file size limit,
// giving up root's override of the permissions, another system locale).
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

namespace zk::test {

// Starts the child running only `test` ("Suite.DISABLED_Name").
inline void StartTestChild(QProcess& child, const QString& test,
                           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
}

// The child running only `test` passes.
inline void ExpectTestChildPasses(const QString& test,
                                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess child;
  StartTestChild(child, test, env);
  ASSERT_TRUE(child.waitForStarted());
  ASSERT_TRUE(child.waitForFinished(240000));
  const QByteArray said = child.readAllStandardOutput();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
  EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
}

// The child running only `test` passes with the system locale `locale`
// (a name as LC_ALL takes it), which the test main takes from
// ZK_TEST_LOCALE: the toolkit reads the system locale once, as it starts.
inline void ExpectTestChildPassesIn(const QString& locale, const QString& test) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZK_TEST_LOCALE"), locale);
  ExpectTestChildPasses(test, env);
}

// Root without the capabilities that let it write what its permissions
// forbid; for good, so only in a child.
inline bool DropPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
    data[cap / 32].permitted &= ~(1u << (cap % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace zk::test
