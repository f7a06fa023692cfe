// How the program itself ends at each point of its start-up: a request to
// end (SIGTERM, SIGHUP, SIGINT) while the start logo shows or while the
// offer to restore a reading log waits keeps the log for the next start and
// says so; a signal the program was started with ignored stays ignored; a
// session bus that takes the connection and never answers is waited for a
// bounded time, and a request to end ends the wait at once.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "main/tests/program_process.h"
#include "meter/tests/log_bytes.h"
#include "zktest/private_bus.h"

namespace zk::testing {
namespace {

constexpr char kBusName[] = "zkdesk.Zenkora";
// The log an interrupted run leaves where the program keeps its data.
constexpr char kLogName[] = "ZKD.ZKR";

QByteArray killedRunsLog() {
  return LogBytes().header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3).bytes();
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where in its start-up the program is when the request to end comes.
enum class At {
  kOffer,  // the offer to restore the log waits for an answer
  kLogo,   // the start logo shows (an interactive copy, five seconds)
};

struct RequestToEnd {
  const char* name;
  bool server;
  At at;
  int signal;
  bool withLog;
};
void PrintTo(const RequestToEnd& c, std::ostream* out) { *out << c.name; }

class StartUpEndingTest : public ::testing::TestWithParam<RequestToEnd> {};

// The readings of a killed run are in its log only: ended before a person
// answered the offer, the program keeps the log, says so, and leaves it for
// the next start as it found it. Without a log it says nothing of one.
TEST_P(StartUpEndingTest, ARequestToEndBeforeTheOfferIsAnsweredKeepsTheLog) {
  const RequestToEnd& c = GetParam();
  QTemporaryDir data;
  QTemporaryDir runtime;
  const QString log = data.filePath(kLogName);
  if (c.withLog) {
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(killedRunsLog());
  }
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
  QProcess program;
  ASSERT_TRUE(startProgram(program, env, c.server ? QStringList{QStringLiteral("-s")} : QStringList{}));

  // The name on the bus is taken just before the settings are read; the
  // logo shows for five seconds after that, and the offer comes next.
  const QString connection = QStringLiteral("endings-watcher-%1").arg(c.name);
  {
    QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), connection);
    ASSERT_TRUE(pollFor([&] { return watcher.interface()->isServiceRegistered(kBusName).value(); }))
        << program.readAllStandardError().toStdString();
  }
  QDBusConnection::disconnectFromBus(connection);
  QThread::msleep(c.at == At::kLogo ? 1000 : c.server ? 3000 : 9000);
  ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

  ASSERT_TRUE(signalTo(program, c.signal));
  ASSERT_TRUE(endedBy(program, 15000)) << "the request to end left it running";
  const QString said = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
  EXPECT_TRUE(QFileInfo::exists(data.filePath("zkdesk.ini"))) << "the settings were saved";
  if (!c.withLog) {
    EXPECT_FALSE(said.contains(kLogName)) << said.toStdString();
    return;
  }
  EXPECT_EQ(bytesOf(log), killedRunsLog()) << "the log is gone or changed";
  EXPECT_TRUE(said.contains(
      QStringLiteral("The reading log %1 is kept; the next start offers to restore it.").arg(log)))
      << said.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Endings, StartUpEndingTest,
    ::testing::Values(
        //            name                        server  at           signal   log
        RequestToEnd{"ServerSigtermAtTheOffer",   true,   At::kOffer,  SIGTERM, true},
        RequestToEnd{"ServerSighupAtTheOffer",    true,   At::kOffer,  SIGHUP,  true},
        RequestToEnd{"ServerSigintAtTheOffer",    true,   At::kOffer,  SIGINT,  true},
        RequestToEnd{"SigtermAtTheOffer",         false,  At::kOffer,  SIGTERM, true},
        RequestToEnd{"SigtermWhileTheLogoShows",  false,  At::kLogo,   SIGTERM, true},
        RequestToEnd{"ServerSigtermWithoutALog",  true,   At::kOffer,  SIGTERM, false}),
    [](const ::testing::TestParamInfo<RequestToEnd>& info) { return std::string(info.param.name); });
// clang-format on

// nohup, or a script's background job, starts the program with a signal
// ignored: it stays ignored, and the program serves on. The signals it was
// not started with ignored still end it.
TEST(IgnoredSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
  for (const int ignored : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(ignored));
    QTemporaryDir data;
    QTemporaryDir runtime;
    zk::test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
    const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
    QProcess program;
    program.setChildProcessModifier([ignored] { ::signal(ignored, SIG_IGN); });
    ASSERT_TRUE(startProgram(program, env, {QStringLiteral("-s")}));
    const QString connection = QStringLiteral("ignored-watcher-%1").arg(ignored);
    {
      QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), connection);
      ASSERT_TRUE(pollFor([&] { return watcher.interface()->isServiceRegistered(kBusName).value(); }))
          << program.readAllStandardError().toStdString();
    }
    QDBusConnection::disconnectFromBus(connection);

    ASSERT_TRUE(signalTo(program, ignored));
    EXPECT_FALSE(program.waitForFinished(3000)) << "ended by a signal it was started with ignored";
    ASSERT_TRUE(signalTo(program, SIGTERM));
    ASSERT_TRUE(endedBy(program, 15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  }
}

// A socket that takes every connection and never says a word: a session bus
// that has stopped.
class SilentBus {
 public:
  explicit SilentBus(const QString& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd_ < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 16) == 0;
  }
  ~SilentBus() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;
  bool listening() const { return listening_; }
  QString address() const { return QStringLiteral("unix:path=") + path_; }

 private:
  QString path_;
  int fd_ = -1;
  bool listening_ = false;
};

struct SilentCase {
  const char* name;
  bool server;
  int signalAfterMs;  // 0: no request to end
  int exitCode;       // -1: still runs when the wait is over
  const char* said;
};
void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }

class SilentBusTest : public ::testing::TestWithParam<SilentCase> {};

// The wait for the bus is bounded: a server says why it cannot serve and
// ends with its status, an interactive copy says it runs without automation
// and runs on; SIGTERM ends either at once while it waits.
TEST_P(SilentBusTest, TheWaitForTheBusIsBoundedAndARequestToEndEndsIt) {
  const SilentCase& c = GetParam();
  QTemporaryDir data;
  QTemporaryDir runtime;
  SilentBus silent(runtime.filePath("bus"));
  ASSERT_TRUE(silent.listening());
  const QProcessEnvironment env = programEnvironment(data, runtime, silent.address());
  QProcess program;
  ASSERT_TRUE(startProgram(program, env, c.server ? QStringList{QStringLiteral("-s")} : QStringList{}));
  QElapsedTimer running;
  running.start();
  const QString lock = runtime.filePath("zkdesk.lock");

  if (c.signalAfterMs > 0) {
    ASSERT_TRUE(pollFor([&] { return QFileInfo::exists(lock); }))
        << program.readAllStandardError().toStdString();
    QThread::msleep(static_cast<unsigned long>(c.signalAfterMs));
    ASSERT_EQ(program.state(), QProcess::Running);
    running.restart();
    ASSERT_TRUE(signalTo(program, SIGTERM));
    ASSERT_TRUE(endedBy(program, 5000)) << "SIGTERM did not end the wait for the bus";
  } else if (c.exitCode >= 0) {
    ASSERT_TRUE(endedBy(program, 40000)) << "it waits for the bus without end";
  } else {
    // The wait is over well before this, and the copy runs on.
    QThread::msleep(20000);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ASSERT_TRUE(signalTo(program, SIGTERM));
    ASSERT_TRUE(endedBy(program, 15000)) << "a request to end left it running";
    EXPECT_TRUE(QFileInfo::exists(data.filePath("zkdesk.ini"))) << "the settings were saved";
  }
  const QStringList said = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n');
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.join(u'\n').toStdString();
  EXPECT_EQ(program.exitCode(), c.exitCode < 0 ? 0 : c.exitCode) << said.join(u'\n').toStdString();
  if (c.said[0] != '\0') {
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.join(u'\n').toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock goes with the program";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Copies, SilentBusTest,
    ::testing::Values(
        SilentCase{"AServerEndsWithItsStatus", true, 0, 5,
                   "Zenkora cannot serve: the session bus did not answer within 10 seconds."},
        SilentCase{"SigtermEndsAServerAtOnce", true, 2000, 0, ""},
        SilentCase{"AnInteractiveCopyRunsWithoutAutomation", false, 0, -1,
                   "Zenkora runs without automation: the session bus did not answer within 10 seconds."},
        SilentCase{"SigtermEndsAnInteractiveCopyAtOnce", false, 2000, 0, ""}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zk::testing
