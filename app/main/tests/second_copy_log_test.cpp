// Two copies of the program on one data folder, each with a runtime folder
// and a session bus of its own, as a second login or a `su` shell has them:
// the one-copy check lets both run, and a reading log belongs to the copy
// that offers it or holds its readings. The second copy neither offers it
// nor takes it for its own, and the first keeps it and says so at its end.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <ostream>
#include <string>

#include "files/tests/file_bytes.h"
#include "main/tests/program_process.h"
#include "meter/tests/log_bytes.h"
#include "zktest/private_bus.h"

namespace zk::testing {
namespace {

constexpr char kBusName[] = "zkdesk.Zenkora";

// The answer to a script's command, or the error's name when none came
// within `ms`.
QString execute(QDBusConnection& client, const QString& command, int ms) {
  QDBusMessage m = QDBusMessage::createMethodCall(kBusName, "/Zenkora", kBusName, "Execute");
  m << command;
  const QDBusMessage reply = client.call(m, QDBus::Block, ms);
  return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                    : reply.errorName();
}

// A copy of the program with its own runtime folder and bus.
struct Copy {
  QTemporaryDir runtime;
  zk::test::PrivateBus bus;
  QProcess program;
  QString connection;

  // Starts it and waits until it serves.
  bool start(const QTemporaryDir& data, const QStringList& arguments, const QString& name) {
    connection = name;
    return !bus.address().isEmpty() &&
           startServing(program, programEnvironment(data, runtime, bus.address()), arguments);
  }
  QDBusConnection client() { return QDBusConnection::connectToBus(bus.address(), connection); }
  // What a command of no meaning gets: " 6" while a box waits for a
  // person, " 25" once start-up has ended and nothing waits.
  bool answersSoon(const QString& status) {
    QDBusConnection c = client();
    return pollFor([&] { return execute(c, QStringLiteral("Probe"), 2000) == status; });
  }
  ~Copy() {
    QDBusConnection::disconnectFromBus(connection);
    endedBy(program, 0);
  }
};

struct FirstCopy {
  const char* name;
  // Else a server that waits at the offer to restore it.
  bool restoresItFromTheCommandLine;
  const char* said;
};
void PrintTo(const FirstCopy& c, std::ostream* out) { *out << c.name; }

class SecondCopyTest : public ::testing::TestWithParam<FirstCopy> {};

TEST_P(SecondCopyTest, ASecondCopyLeavesTheLogTheFirstHolds) {
  const FirstCopy& c = GetParam();
  QTemporaryDir data;
  const QString log = data.filePath(QStringLiteral("ZKD.ZKR"));
  {
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(KilledRunsLog());
  }
  Copy first;
  ASSERT_TRUE(
      first.start(data, c.restoresItFromTheCommandLine ? QStringList{log} : QStringList{QStringLiteral("-s")},
                  QStringLiteral("first-%1").arg(c.name)))
      << first.program.readAllStandardError().toStdString();
  const QString waits = c.restoresItFromTheCommandLine ? QStringLiteral(" 25") : QStringLiteral(" 6");
  ASSERT_TRUE(first.answersSoon(waits)) << first.program.readAllStandardError().toStdString();

  // The second copy starts, serves, and ends at a script's Exit without
  // having asked anybody anything.
  Copy second;
  ASSERT_TRUE(second.start(data, {QStringLiteral("-s")}, QStringLiteral("second-%1").arg(c.name)))
      << second.program.readAllStandardError().toStdString();
  QDBusConnection secondClient = second.client();
  EXPECT_EQ(execute(secondClient, QStringLiteral("Exit"), 30000).toStdString(), " 0")
      << "the second copy waits at an offer";
  ASSERT_TRUE(endedBy(second.program, 15000));
  const QString secondSaid = QString::fromLocal8Bit(second.program.readAllStandardError());
  EXPECT_FALSE(secondSaid.contains(log)) << secondSaid.toStdString();
  EXPECT_EQ(bytesOf(log), KilledRunsLog());

  // The first copy still waits where it did, and at its end keeps the log.
  EXPECT_TRUE(first.answersSoon(waits));
  ASSERT_TRUE(signalTo(first.program, SIGTERM));
  ASSERT_TRUE(endedBy(first.program, 15000));
  const QString firstSaid = QString::fromLocal8Bit(first.program.readAllStandardError());
  EXPECT_TRUE(firstSaid.contains(QString::fromUtf8(c.said).arg(QDir::toNativeSeparators(log))))
      << firstSaid.toStdString();
  EXPECT_EQ(bytesOf(log), KilledRunsLog());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Copies, SecondCopyTest,
    ::testing::Values(
        FirstCopy{"TheFirstOffersIt", false,
                  "The reading log %1 is kept; the next start offers to restore it."},
        FirstCopy{"TheFirstRestoredIt", true,
                  "The readings were not saved; their reading log %1 is kept for the next start."}),
    [](const ::testing::TestParamInfo<FirstCopy>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zk::testing
