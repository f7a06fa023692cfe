// The program itself: the system's request to end it saves the settings and
// ends it cleanly; a script that follows the README finds it on the bus; a
// second server ends at once and says why.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "zktest/private_bus.h"

namespace {

// The program headless, with folders of the test's own.
QProcessEnvironment programEnvironment(const QTemporaryDir& data, const QTemporaryDir& runtime) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ZK_DATA_DIR", data.path());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  // What the toolkit keeps until the process ends is not the program's leak.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  return env;
}

// The README's lines from the first that holds `first` to the one that is
// `last`, without their indent; empty when they are not there.
QString readmeLines(const QString& first, const QString& last) {
  QFile file(QStringLiteral(ZK_TEST_README));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    const QString code = line.startsWith(QStringLiteral("    ")) ? line.mid(4) : QString();
    if (lines.isEmpty() && !code.contains(first)) continue;
    lines << code;
    if (code == last) return lines.join(u'\n');
  }
  return {};
}

TEST(ProgramTest, AScriptThatWaitsAsTheReadmeSaysFindsTheProgramOnTheBus) {
  const QString start = readmeLines(QStringLiteral("zkdesk -s &"), QStringLiteral("done"));
  ASSERT_TRUE(start.contains(QStringLiteral("NameHasOwner"))) << "the README waits for the bus name";
  QTemporaryDir data;
  QTemporaryDir runtime;
  QProcessEnvironment env = programEnvironment(data, runtime);
  env.insert("PATH", QStringLiteral(ZK_TEST_PROGRAM_DIR ":") + env.value("PATH"));
  // A bus of its own: on the shared one, a test beside it that holds the
  // program's name would answer the wait and take the Exit.
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
  QProcess script;
  script.setProcessEnvironment(env);
  // Right after the wait, a command reaches the program: Exit ends it.
  script.start(
      QStringLiteral("bash"),
      {QStringLiteral("-c"), start + QStringLiteral("\n"
                                                    "dbus-send --session --print-reply --dest=zkdesk.Zenkora "
                                                    "/Zenkora zkdesk.Zenkora.Execute string:Exit\n"
                                                    "wait $!\n")});
  ASSERT_TRUE(script.waitForFinished(120000));
  const QString out = QString::fromUtf8(script.readAllStandardOutput());
  EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("string \" 0\""))) << out.toStdString();
}

TEST(ProgramTest, SigtermEndsTheProgramWithItsSettingsSaved) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  QProcess program;
  program.setProcessEnvironment(programEnvironment(data, runtime));
  program.start(QStringLiteral(ZK_TEST_PROGRAM_DIR "/zkdesk"), {});
  ASSERT_TRUE(program.waitForStarted(60000));

  // The lock is taken just before the settings are read; the margin after
  // it is many times what the rest of start-up takes.
  const QString lock = runtime.filePath("zkdesk.lock");
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(lock) && waited.elapsed() < 60000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(lock)) << program.readAllStandardError().toStdString();
  QThread::sleep(3);

  ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  QFile settings(data.filePath("zkdesk.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  const QByteArray text = settings.readAll();
  EXPECT_TRUE(text.contains("[Window]")) << text.toStdString();
  EXPECT_TRUE(text.contains("Toolbar=1")) << text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock goes with the program";
}

// Nobody is there to answer a box: the second copy says why it ends on its
// standard error, at once, and with a status a script can test.
TEST(ProgramTest, ASecondServerTellsItsRefusalOnStandardErrorAndEndsAtOnce) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  QProcessEnvironment env = programEnvironment(data, runtime);
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(QStringLiteral(ZK_TEST_PROGRAM_DIR "/zkdesk"), {QStringLiteral("-s")});
  ASSERT_TRUE(first.waitForStarted(60000));
  const QString lock = runtime.filePath("zkdesk.lock");
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(lock) && waited.elapsed() < 60000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(lock)) << first.readAllStandardError().toStdString();

  QProcess second;
  second.setProcessEnvironment(env);
  QElapsedTimer ran;
  ran.start();
  second.start(QStringLiteral(ZK_TEST_PROGRAM_DIR "/zkdesk"), {QStringLiteral("-s")});
  ASSERT_TRUE(second.waitForStarted(60000));
  // Start-up up to the refusal takes well under a second; a box that waits
  // for a click never ends.
  const bool ended = second.waitForFinished(30000);
  if (!ended) second.kill();
  ASSERT_TRUE(ended) << "the second copy still runs after " << ran.elapsed() << " ms";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(second.exitCode(), 0);
  const QString said = QString::fromLocal8Bit(second.readAllStandardError());
  EXPECT_TRUE(said.split(u'\n').contains("Zenkora is already running.")) << said.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running) << "the first copy is not touched";

  ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGTERM), 0);
  ASSERT_TRUE(first.waitForFinished(60000));
  EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
