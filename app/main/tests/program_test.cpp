// The program itself: the system's request to end it saves the settings and
// ends it cleanly.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

TEST(ProgramTest, SigtermEndsTheProgramWithItsSettingsSaved) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ZK_DATA_DIR", data.path());
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  // What the toolkit keeps until the process ends is not the program's leak.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  QProcess program;
  program.setProcessEnvironment(env);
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

}  // namespace
