// The program started from the command line on an X display: a display it
// cannot reach ends it with a line of its own and its own status, never an
// abort; cut containers named on the command line, opened by several copies
// at once on a display with no window manager while the machine is busy,
// each wait with their message and end cleanly when asked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "files/tests/file_bytes.h"
#include "files/tests/workspace_fixture.h"
#include "main/display_check.h"
#include "main/startup.h"
#include "main/tests/bare_display.h"
#include "main/tests/program_process.h"

namespace zk::testing {
namespace {

// The line says what the program knows, the display's name or the platform
// asked for, never the toolkit's advice to reinstall nor its list of
// plugins; the toolkit's own warnings before it stay.
TEST(StartDisplayTest, ADisplayThatCannotBeReachedEndsTheProgramWithItsOwnLineAndStatus) {
  const QString display = unservedDisplay();
  struct Case {
    const char* name;
    QStringList arguments;
    QString display;   // empty: DISPLAY not set
    QString platform;  // QT_QPA_PLATFORM
    QString said;
  };
  const std::vector<Case> cases{
      {"interactive",
       {},
       display,
       QStringLiteral("xcb"),
       QStringLiteral("Zenkora cannot open the display %1.").arg(display)},
      {"a server",
       {QStringLiteral("-s")},
       display,
       QStringLiteral("xcb"),
       QStringLiteral("Zenkora cannot open the display %1.").arg(display)},
      {"no display set",
       {},
       QString(),
       QStringLiteral("xcb"),
       QStringLiteral("Zenkora cannot open a display: DISPLAY is not set.")},
      {"the default platform",
       {},
       display,
       QString(),
       QStringLiteral("Zenkora cannot open the display %1.").arg(display)},
      {"a platform that is not installed",
       {},
       display,
       QStringLiteral("nosuch"),
       QStringLiteral(
           "Zenkora cannot start: the platform \"nosuch\" that QT_QPA_PLATFORM names is not installed.")},
      {"a platform the command line names",
       {QStringLiteral("-platform"), QStringLiteral("nosuch")},
       display,
       QStringLiteral("xcb"),
       QStringLiteral(
           "Zenkora cannot start: the platform \"nosuch\" that -platform names is not installed.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir data;
    QTemporaryDir runtime;
    QProcessEnvironment env = onX(data, runtime);
    if (c.display.isEmpty())
      env.remove("DISPLAY");
    else
      env.insert("DISPLAY", c.display);
    if (c.platform.isEmpty())
      env.remove("QT_QPA_PLATFORM");
    else
      env.insert("QT_QPA_PLATFORM", c.platform);
    QProcess program;
    ASSERT_TRUE(startProgram(program, env, c.arguments));
    if (!program.waitForFinished(60000)) {
      program.kill();
      program.waitForFinished(30000);
      FAIL() << "still runs";
    }
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(program.exitCode(), kExitNoDisplay) << said.toStdString();
    EXPECT_TRUE(said.split(u'\n').contains(c.said)) << said.toStdString();
    for (const char* toolkits : {"Reinstalling", "Available platform plugins"})
      EXPECT_FALSE(said.contains(QString::fromUtf8(toolkits))) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(runtime.filePath("zkdesk.lock"))) << "nothing of the program ran";
  }
}

// Run as a child: the catch of the display check held once the application
// stands, as if start-up had never let it go.
TEST(StartDisplayTest, DISABLED_ChildMeetsAFatalErrorWithTheCatchHeld) {
  char name[] = "zkdesk";
  char* argv[] = {name, nullptr};
  const DisplayRefusalCatch refusal(1, argv);
  qFatal("a fatal error of the running program");
}

// A fatal error of the running program is no display's refusal: it keeps
// the toolkit's abort (and its core), not the display's line and status.
TEST(StartDisplayTest, AFatalErrorAfterStartUpKeepsItsAbort) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  child.setProcessEnvironment(env);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_also_run_disabled_tests"),
       QStringLiteral("--gtest_filter=StartDisplayTest.DISABLED_ChildMeetsAFatalErrorWithTheCatchHeld")});
  ASSERT_TRUE(child.waitForStarted(60000));
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString said = QString::fromLocal8Bit(child.readAllStandardError());
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "status " << child.exitCode() << "\n"
                                                     << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("Zenkora cannot"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("a fatal error of the running program"))) << said.toStdString();
}

// Threads that keep processors busy while they live.
class Load {
 public:
  explicit Load(int threads) {
    for (int i = 0; i < threads; ++i)
      threads_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~Load() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

class CutAtStartTest : public WorkspaceTest {
 protected:
  // A window of every kind in one container, as the program writes it.
  QByteArray everyKind() {
    const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200)});
    std::vector<int16_t> all{wave, spectrumOf(wave)};
    for (const int16_t n : screens(waveformWindow({rampTrace(50)}))) all.push_back(n);
    all.push_back(describedSetup());
    all.push_back(trendWindow());
    QString path = pathOf("every.zkf");
    const bool written =
        std::find(all.begin(), all.end(), 0) == all.end() && FileSaveByExt(path, 0, listOf(all), false);
    WindowModifiedSet(false, 0);
    closeAll();
    return written ? bytesOf(path) : QByteArray();
  }
};

// Each copy shows the start logo for its five seconds and then the box that
// tells the container is cut, which waits for a click: a copy still running
// after that has shown it; one that died has not.
TEST_F(CutAtStartTest, CutContainersOpenFromTheCommandLineOfCopiesStartedTogetherOnABusyBareDisplay) {
  if (!xvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (tools/setup-debian.sh installs it)";
  const QByteArray every = everyKind();
  ASSERT_FALSE(every.isEmpty());
  BareDisplay display;
  ASSERT_TRUE(display.ready()) << "Xvfb did not start on " << display.name().toStdString();

  struct Copy {
    QString name;
    std::unique_ptr<QTemporaryDir> data = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QTemporaryDir> runtime = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> program = std::make_unique<QProcess>();
  };
  std::vector<Copy> copies;
  const Load load(2);
  for (const int percent : {10, 30, 50, 70, 70, 70, 90, 99}) {
    Copy copy;
    copy.name = QStringLiteral("cut%1-%2.zkf").arg(percent).arg(copies.size());
    const QString file = pathOf(copy.name);
    writeFile(copy.name, every.left(every.size() * percent / 100));
    QProcessEnvironment env = onX(*copy.data, *copy.runtime);
    env.insert("DISPLAY", display.name());
    copy.program->setProcessEnvironment(env);
    copy.program->start(QString::fromUtf8(kProgramPath), {file});
    ASSERT_TRUE(copy.program->waitForStarted(60000)) << copy.name.toStdString();
    copies.push_back(std::move(copy));
  }
  // The logo's five seconds, the open and the box, with some to spare on a
  // loaded machine.
  QThread::msleep(12000);
  for (Copy& copy : copies) {
    SCOPED_TRACE(copy.name.toStdString());
    QProcess& program = *copy.program;
    EXPECT_EQ(program.state(), QProcess::Running)
        << "ended before its message: status " << program.exitCode() << ", "
        << (program.exitStatus() == QProcess::CrashExit ? "by a signal" : "by itself") << "\n"
        << program.readAllStandardError().toStdString();
    program.terminate();
  }
  for (Copy& copy : copies) {
    SCOPED_TRACE(copy.name.toStdString());
    QProcess& program = *copy.program;
    if (!program.waitForFinished(20000)) {
      program.kill();
      program.waitForFinished(5000);
      ADD_FAILURE() << "a request to end left it running";
      continue;
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
  }
}

}  // namespace
}  // namespace zk::testing
