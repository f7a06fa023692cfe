// A session bus that takes the connection and never answers (a socket that
// says nothing, a stopped daemon) on an X display, as a user meets it. The
// toolkit reaches the bus on its own there and would wait for it without
// end; the program's wait is bounded: a server says why it cannot serve and
// ends with its status, an interactive copy shows its window and says it
// runs without automation, and a request to end during the wait ends the
// program at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>

#include "main/tests/bare_display.h"
#include "main/tests/program_process.h"
#include "main/tests/silent_bus.h"
#include "zktest/private_bus.h"

namespace zk::testing {
namespace {

enum class Quiet {
  kSocket,  // a socket that takes the connection and says nothing
  kDaemon,  // a message bus daemon, stopped (SIGSTOP)
};

// The bus of a case at its address, silent for the test's time.
class QuietBus {
 public:
  QuietBus(Quiet kind, const QTemporaryDir& folder) {
    if (kind == Quiet::kSocket) {
      socket_ = std::make_unique<SilentBus>(folder.filePath("bus"));
      if (socket_->listening()) address_ = socket_->address();
      return;
    }
    daemon_ = std::make_unique<zk::test::PrivateBus>();
    stopped_ = static_cast<pid_t>(daemon_->processId());
    if (daemon_->address().isEmpty() || stopped_ <= 0 || ::kill(stopped_, SIGSTOP) != 0) return;
    address_ = daemon_->address();
  }
  ~QuietBus() {
    // A stopped daemon would not hear the request to end.
    if (stopped_ > 0) ::kill(stopped_, SIGCONT);
  }
  QuietBus(const QuietBus&) = delete;
  QuietBus& operator=(const QuietBus&) = delete;
  // Empty when it could not be made silent.
  const QString& address() const { return address_; }
  const SilentBus* socket() const { return socket_.get(); }

 private:
  std::unique_ptr<SilentBus> socket_;
  std::unique_ptr<zk::test::PrivateBus> daemon_;
  pid_t stopped_ = 0;
  QString address_;
};

QString textOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The program on a display of its own with the quiet bus, and `settings` as
// its settings file when given; what it says on standard error goes to a
// file, read while it runs.
class OnXWithAQuietBus {
 public:
  OnXWithAQuietBus(Quiet kind, bool server, const QByteArray& settings = {}) : bus_(kind, runtime_) {
    if (!display_.ready() || bus_.address().isEmpty()) return;
    if (!settings.isEmpty()) {
      QFile file(settingsFile());
      if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size()) return;
    }
    QProcessEnvironment env = onX(data_, runtime_);
    env.insert("DISPLAY", display_.name());
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    program_.setStandardErrorFile(said_.filePath("said.txt"));
    started_ = startProgram(program_, env, server ? QStringList{QStringLiteral("-s")} : QStringList{});
  }
  ~OnXWithAQuietBus() { endedBy(program_, 0); }
  OnXWithAQuietBus(const OnXWithAQuietBus&) = delete;
  OnXWithAQuietBus& operator=(const OnXWithAQuietBus&) = delete;

  bool started() const { return started_; }
  QProcess& program() { return program_; }
  const QuietBus& bus() const { return bus_; }
  const BareDisplay& display() const { return display_; }
  QString said() const { return textOf(said_.filePath("said.txt")); }
  QString settingsFile() const { return data_.filePath("zkdesk.ini"); }
  bool lockLeft() const { return QFileInfo::exists(runtime_.filePath("zkdesk.lock")); }

 private:
  BareDisplay display_;
  QTemporaryDir data_;
  QTemporaryDir runtime_;
  QTemporaryDir said_;
  QuietBus bus_;
  QProcess program_;
  bool started_ = false;
};

bool showsMainWindow(const QString& display) {
  const QStringList shown = shownWindows(display);
  return std::any_of(shown.begin(), shown.end(),
                     [](const QString& name) { return name.startsWith(QStringLiteral("Zenkora")); });
}

struct QuietCase {
  const char* name;
  Quiet bus;
  bool server;
};
void PrintTo(const QuietCase& c, std::ostream* out) { *out << c.name; }

class QuietBusOnXTest : public ::testing::TestWithParam<QuietCase> {};

// Within the bound (10 seconds, as the README says) and some start-up after
// it: a server ends with its status and its line; an interactive copy shows
// its window, says that it runs without automation, and ends in order when
// asked.
TEST_P(QuietBusOnXTest, TheWaitIsBoundedAndTheProgramGoesOnWithoutTheBus) {
  const QuietCase& c = GetParam();
  if (!xvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (tools/setup-debian.sh installs it)";
  OnXWithAQuietBus run(c.bus, c.server);
  ASSERT_TRUE(run.display().ready()) << "Xvfb did not start on " << run.display().name().toStdString();
  ASSERT_FALSE(run.bus().address().isEmpty()) << "the bus could not be made quiet";
  ASSERT_TRUE(run.started());
  QProcess& program = run.program();

  if (c.server) {
    ASSERT_TRUE(endedBy(program, 40000)) << "it waits for the bus without end\n" << run.said().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << run.said().toStdString();
    EXPECT_EQ(program.exitCode(), 5) << run.said().toStdString();
    EXPECT_TRUE(run.said().split(u'\n').contains(
        QStringLiteral("Zenkora cannot serve: the session bus did not answer within 10 seconds.")))
        << run.said().toStdString();
  } else {
    // The start logo's five seconds come after the bus's ten.
    ASSERT_TRUE(pollFor([&] { return showsMainWindow(run.display().name()); }, 60000))
        << "no window shows: " << shownWindows(run.display().name()).join(u',').toStdString() << "\n"
        << run.said().toStdString();
    EXPECT_TRUE(run.said().split(u'\n').contains(
        QStringLiteral("Zenkora runs without automation: the session bus did not answer within 10 seconds.")))
        << run.said().toStdString();
    ASSERT_TRUE(signalTo(program, SIGTERM));
    ASSERT_TRUE(endedBy(program, 15000)) << "a request to end left it running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << run.said().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << run.said().toStdString();
    EXPECT_TRUE(textOf(run.settingsFile()).contains(QStringLiteral("[Window]"))) << "the settings were saved";
  }
  EXPECT_FALSE(run.lockLeft()) << "the lock goes with the program";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Copies, QuietBusOnXTest,
    ::testing::Values(
        QuietCase{"AServerOnASilentSocket",              Quiet::kSocket, true},
        QuietCase{"AServerOnAStoppedBus",                Quiet::kDaemon, true},
        QuietCase{"AnInteractiveCopyOnASilentSocket",    Quiet::kSocket, false},
        QuietCase{"AnInteractiveCopyOnAStoppedBus",      Quiet::kDaemon, false}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });
// clang-format on

class SigtermWhileTheBusIsAwaitedTest : public ::testing::TestWithParam<bool> {};

// The request to end is heard from the first moment: it ends the wait at
// once with status 0. Nothing had been read yet, so the user's settings
// stay as they were (written now, they would be the defaults).
TEST_P(SigtermWhileTheBusIsAwaitedTest, TheProgramEndsAtOnceAndLeavesTheSettingsAsTheyWere) {
  const bool server = GetParam();
  if (!xvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (tools/setup-debian.sh installs it)";
  const QByteArray settings = "[Window]\nToolbar=0\nStatusbar=0\n";
  OnXWithAQuietBus run(Quiet::kSocket, server, settings);
  ASSERT_TRUE(run.display().ready()) << "Xvfb did not start on " << run.display().name().toStdString();
  ASSERT_TRUE(run.started());
  QProcess& program = run.program();
  ASSERT_TRUE(pollFor([&] { return run.bus().socket()->connectionWaits(); })) << "it never reached the bus\n"
                                                                              << run.said().toStdString();
  ASSERT_EQ(program.state(), QProcess::Running) << run.said().toStdString();

  ASSERT_TRUE(signalTo(program, SIGTERM));
  ASSERT_TRUE(endedBy(program, 5000)) << "SIGTERM did not end the wait for the bus";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << run.said().toStdString();
  EXPECT_EQ(program.exitCode(), 0) << run.said().toStdString();
  QFile file(run.settingsFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), settings);
  EXPECT_FALSE(run.lockLeft()) << "the lock goes with the program";
}

INSTANTIATE_TEST_SUITE_P(Copies, SigtermWhileTheBusIsAwaitedTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AServer" : "AnInteractiveCopy");
                         });

}  // namespace
}  // namespace zk::testing
