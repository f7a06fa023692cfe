// How the program itself ends at each point of its start-up: a request to
// end (SIGTERM, SIGHUP, SIGINT) while the start logo shows or while the
// offer to restore a reading log waits keeps the log for the next start and
// says so; a signal the program was started with ignored stays ignored; a
// session bus that goes away under a running program ends a server in order
// with a status of its own, and leaves an interactive copy running without
// automation, each saying why.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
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

#include "files/tests/file_bytes.h"
#include "main/tests/program_process.h"
#include "meter/tests/log_bytes.h"
#include "zktest/private_bus.h"

namespace zk::testing {
namespace {

constexpr char kBusName[] = "zkdesk.Zenkora";
// The log an interrupted run leaves where the program keeps its data.
constexpr char kLogName[] = "ZKD.ZKR";

bool writeKilledRunsLog(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(KilledRunsLog()) == KilledRunsLog().size();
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
    ASSERT_TRUE(writeKilledRunsLog(log));
  }
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
  QProcess program;
  // The name on the bus is taken just before the settings are read; the
  // logo shows for five seconds after that, and the offer comes next.
  ASSERT_TRUE(startServing(program, env, c.server ? QStringList{QStringLiteral("-s")} : QStringList{}))
      << program.readAllStandardError().toStdString();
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
  EXPECT_EQ(bytesOf(log), KilledRunsLog()) << "the log is gone or changed";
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
    ASSERT_TRUE(startServing(program, env, {QStringLiteral("-s")}))
        << program.readAllStandardError().toStdString();

    ASSERT_TRUE(signalTo(program, ignored));
    EXPECT_FALSE(program.waitForFinished(3000)) << "ended by a signal it was started with ignored";
    ASSERT_TRUE(signalTo(program, SIGTERM));
    ASSERT_TRUE(endedBy(program, 15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  }
}

// The session bus goes away (its daemon ends, as at a broken logout) while
// the program serves on it.
struct BusGone {
  const char* name;
  bool server;
  bool withLog;  // a server then waits at the offer to restore it
};
void PrintTo(const BusGone& c, std::ostream* out) { *out << c.name; }

class BusGoneTest : public ::testing::TestWithParam<BusGone> {};

// Nobody can reach a server any more: it says why and ends in order, with
// the settings saved, a waiting log kept, and the status of a server that
// cannot serve. An interactive copy says it runs on without automation.
TEST_P(BusGoneTest, TheProgramSaysSoAndAServerEndsInOrder) {
  const BusGone& c = GetParam();
  QTemporaryDir data;
  QTemporaryDir runtime;
  const QString log = data.filePath(kLogName);
  if (c.withLog) {
    ASSERT_TRUE(writeKilledRunsLog(log));
  }
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  QProcess program;
  const QString said = runtime.filePath("said.txt");
  program.setStandardErrorFile(said);
  ASSERT_TRUE(startServing(program, programEnvironment(data, runtime, bus.address()),
                           c.server ? QStringList{QStringLiteral("-s")} : QStringList{}))
      << bytesOf(said).toStdString();
  // The offer comes a moment after the name is taken.
  if (c.withLog) QThread::msleep(3000);
  ASSERT_EQ(program.state(), QProcess::Running) << bytesOf(said).toStdString();

  ASSERT_EQ(::kill(static_cast<pid_t>(bus.processId()), SIGTERM), 0);
  const QString gone = c.server
                           ? QStringLiteral("Zenkora cannot serve: the session bus has gone.")
                           : QStringLiteral("Zenkora runs without automation: the session bus has gone.");
  if (c.server) {
    ASSERT_TRUE(endedBy(program, 15000)) << "it serves on, unreachable";
  } else {
    ASSERT_TRUE(pollFor([&] { return QString::fromLocal8Bit(bytesOf(said)).contains(gone); }, 15000))
        << bytesOf(said).toStdString();
    QThread::msleep(1000);
    ASSERT_EQ(program.state(), QProcess::Running) << bytesOf(said).toStdString();
    ASSERT_TRUE(signalTo(program, SIGTERM));
    ASSERT_TRUE(endedBy(program, 15000));
  }
  const QStringList lines = QString::fromLocal8Bit(bytesOf(said)).split(u'\n');
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << lines.join(u'\n').toStdString();
  EXPECT_EQ(program.exitCode(), c.server ? 5 : 0) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.count(gone), 1) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(QFileInfo::exists(data.filePath("zkdesk.ini"))) << "the settings were saved";
  EXPECT_FALSE(QFileInfo::exists(runtime.filePath("zkdesk.lock"))) << "the lock goes with the program";
  if (c.withLog) {
    EXPECT_EQ(bytesOf(log), KilledRunsLog()) << "the log is gone or changed";
    EXPECT_TRUE(lines.contains(
        QStringLiteral("The reading log %1 is kept; the next start offers to restore it.").arg(log)))
        << lines.join(u'\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, BusGoneTest,
                         ::testing::Values(BusGone{"AServer", true, false},
                                           BusGone{"AServerAtTheOfferToRestoreALog", true, true},
                                           BusGone{"AnInteractiveCopy", false, false}),
                         [](const ::testing::TestParamInfo<BusGone>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zk::testing
