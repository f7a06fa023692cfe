// The program itself: the system's request to end it saves the settings and
// ends it cleanly; a script that follows the README finds it on the bus; a
// second server ends at once and says why, as does a server that cannot
// start; a server tells on its standard error what a box would have told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <vector>

#include "main/tests/program_process.h"
#include "zktest/private_bus.h"

namespace {

using zk::testing::endedBy;
using zk::testing::kProgramPath;
using zk::testing::pollFor;
using zk::testing::programEnvironment;
using zk::testing::signalTo;
using zk::testing::startProgram;
using zk::testing::startServing;

constexpr char kBusName[] = "zkdesk.Zenkora";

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

// The status item as a client reads it; empty when there is no answer.
QString statusItem(QDBusConnection& client) {
  QDBusMessage m = QDBusMessage::createMethodCall(kBusName, "/Zenkora", kBusName, "Request");
  m << QStringLiteral("DDEStatus");
  const QDBusMessage reply = client.call(m, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
}

// A script that sends "Exit" without waiting for its answer, the ordinary
// way from a shell, a logout hook or cron, ends the program, however soon
// its own end reaches the bus: dbus-send without --print-reply, and a
// client that sends with no answer expected and leaves the bus at once.
// Whether the program is idle or its start-up still holds the command.
TEST(ProgramTest, AnExitSentWithoutWaitingForItsAnswerEndsTheProgram) {
  struct Case {
    const char* what;
    bool dbusSend;  // else a client of the test's own
    bool idle;      // else sent while start-up holds it
  };
  const Case cases[] = {
      {"dbus-send to an idle server", true, true},
      {"dbus-send while it starts", true, false},
      {"a client that expects no answer, to an idle server", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir data;
    QTemporaryDir runtime;
    zk::test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
    const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
    QProcess program;
    ASSERT_TRUE(startServing(program, env, {QStringLiteral("-s")}))
        << program.readAllStandardError().toStdString();
    const QString name = QStringLiteral("exit-sender-%1").arg(c.what);
    {
      QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), name);
      if (c.idle) {
        ASSERT_TRUE(pollFor([&] {
          const QString status = statusItem(watcher);
          return !status.isEmpty() && status != QStringLiteral(" 26");
        })) << "start-up did not finish";
      }
      if (!c.dbusSend) {
        QDBusMessage exit = QDBusMessage::createMethodCall(kBusName, "/Zenkora", kBusName, "Execute");
        exit << QStringLiteral("Exit");
        ASSERT_TRUE(watcher.send(exit));
      }
    }
    // The client leaves the bus as soon as the command is on its way.
    QDBusConnection::disconnectFromBus(name);
    if (c.dbusSend) {
      QProcess send;
      send.setProcessEnvironment(env);
      send.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                  QStringLiteral("--dest=zkdesk.Zenkora"), QStringLiteral("/Zenkora"),
                  QStringLiteral("zkdesk.Zenkora.Execute"), QStringLiteral("string:Exit")});
      ASSERT_TRUE(send.waitForFinished(30000));
      ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
    }
    ASSERT_TRUE(endedBy(program, 30000)) << "the Exit was not run";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(data.filePath("zkdesk.ini"))) << "the settings were saved";
  }
}

TEST(ProgramTest, SigtermEndsTheProgramWithItsSettingsSaved) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  QProcess program;
  ASSERT_TRUE(startProgram(program, programEnvironment(data, runtime)));

  // The lock is taken just before the settings are read; the margin after
  // it is many times what the rest of start-up takes.
  const QString lock = runtime.filePath("zkdesk.lock");
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(lock) && waited.elapsed() < 60000) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(lock)) << program.readAllStandardError().toStdString();
  QThread::sleep(3);

  ASSERT_TRUE(signalTo(program, SIGTERM));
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

// A command sent with its answer awaited for at most `ms`: the answer, or
// the error's name, and how long it took to come.
struct Answer {
  QString text;
  qint64 ms = 0;
};
Answer executeWithin(QDBusConnection& client, const QString& command, int ms) {
  QDBusMessage m = QDBusMessage::createMethodCall(kBusName, "/Zenkora", kBusName, "Execute");
  m << command;
  QElapsedTimer took;
  took.start();
  const QDBusMessage reply = client.call(m, QDBus::Block, ms);
  const QString text =
      reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : reply.errorName();
  return {text, took.elapsed()};
}

// An interactive copy that was not connected when it last ended shows the
// port dialog at the end of its start-up and waits there for the user. A
// script's command that came during the start logo hears that the program
// is busy once the dialog is up, and one sent while the dialog waits hears
// it at once.
TEST(ProgramTest, WhileTheStartUpPortDialogWaitsAScriptHearsAtOnceThatTheProgramIsBusy) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
  QProcess program;
  ASSERT_TRUE(startServing(program, env)) << program.readAllStandardError().toStdString();
  QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("port-dialog-client"));

  // The logo's five seconds and the rest of start-up, many times over.
  const Answer early = executeWithin(client, QStringLiteral("Connect"), 30000);
  EXPECT_EQ(early.text, " 6");
  const Answer meanwhile = executeWithin(client, QStringLiteral("Screen"), 10000);
  EXPECT_EQ(meanwhile.text, " 6");
  EXPECT_LT(meanwhile.ms, 2000) << "answered, but not at once";
  QDBusMessage status = QDBusMessage::createMethodCall(kBusName, "/Zenkora", kBusName, "Request");
  status << QStringLiteral("DDEStatus");
  const QDBusMessage item = client.call(status, QDBus::Block, 10000);
  EXPECT_EQ(item.arguments().value(0).toString(), " 6");
  QDBusConnection::disconnectFromBus(QStringLiteral("port-dialog-client"));

  EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
  signalTo(program, SIGTERM);
  endedBy(program, 30000);
}

// Runs the program in server mode until it ends by itself, which start-up up
// to a refusal does well under a second after it has begun; a box that
// waits for a click never ends.
struct Ended {
  bool ended = false;
  int exitCode = -1;
  QStringList said;  // the lines of its standard error
  qint64 ms = -1;    // from its start to its end
};
Ended runToItsEnd(const QString& program, const QProcessEnvironment& env) {
  QProcess copy;
  copy.setProcessEnvironment(env);
  copy.start(program, {QStringLiteral("-s")});
  Ended out;
  if (!copy.waitForStarted(60000)) return out;
  QElapsedTimer running;
  running.start();
  out.ended = copy.waitForFinished(30000);
  out.ms = running.elapsed();
  if (!out.ended) {
    copy.kill();
    copy.waitForFinished(30000);
  }
  out.exitCode = copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
  out.said = QString::fromLocal8Bit(copy.readAllStandardError()).split(u'\n');
  return out;
}

// A second server started beside `first` ends at once with the status of a
// refused second copy and says why; the first runs on.
void expectRefusedBeside(const QProcess& first, const QProcessEnvironment& env) {
  const Ended second = runToItsEnd(QString::fromUtf8(kProgramPath), env);
  ASSERT_TRUE(second.ended) << "the second copy still runs";
  EXPECT_EQ(second.exitCode, 3);
  EXPECT_TRUE(second.said.contains("Zenkora is already running.")) << second.said.join('\n').toStdString();
  EXPECT_EQ(first.state(), QProcess::Running) << "the first copy is not touched";
}

// Nobody is there to answer a box: a second copy says why it ends on its
// standard error, at once, and with the status of a refused second copy,
// whether the lock in its runtime folder refused it or, with another runtime
// folder or none (as under cron), the first copy's name on the bus.
TEST(ProgramTest, ASecondServerTellsItsRefusalOnStandardErrorAndEndsAtOnce) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
  QProcess first;
  ASSERT_TRUE(startServing(first, env, {QStringLiteral("-s")})) << first.readAllStandardError().toStdString();
  ASSERT_TRUE(QFileInfo::exists(runtime.filePath("zkdesk.lock")));

  QTemporaryDir otherRuntime;
  QTemporaryDir otherTemp;
  QProcessEnvironment other = env;
  other.insert("XDG_RUNTIME_DIR", otherRuntime.path());
  QProcessEnvironment none = env;
  none.remove("XDG_RUNTIME_DIR");
  none.insert("TMPDIR", otherTemp.path());
  struct Case {
    const char* what;
    QProcessEnvironment env;
  };
  const Case cases[] = {{"the same runtime folder", env}, {"another runtime folder", other}, {"none", none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectRefusedBeside(first, c.env);
  }

  ASSERT_TRUE(signalTo(first, SIGTERM));
  ASSERT_TRUE(first.waitForFinished(60000));
  EXPECT_EQ(first.exitCode(), 0);
}

// The two ways a session has no bus for the program: no address at all (a
// service, cron) and an address where nobody answers. Neither has a display
// either, from which a bus could be started.
struct NoBus {
  const char* what;
  QProcessEnvironment env;
};
std::vector<NoBus> withoutABus(const QProcessEnvironment& env) {
  QProcessEnvironment gone = env;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) gone.remove(name);
  QProcessEnvironment none = gone;
  none.remove("DBUS_SESSION_BUS_ADDRESS");
  return {{"no bus address", none}, {"an address nobody answers", gone}};
}

// A server that nobody can reach says so and ends, as a refused second copy
// does, instead of waiting for commands that cannot come.
TEST(ProgramTest, AServerWithoutASessionBusSaysSoOnStandardErrorAndEndsAtOnce) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  for (const NoBus& c : withoutABus(programEnvironment(data, runtime))) {
    SCOPED_TRACE(c.what);
    const Ended server = runToItsEnd(QString::fromUtf8(kProgramPath), c.env);
    ASSERT_TRUE(server.ended) << "the server still runs";
    EXPECT_EQ(server.exitCode, 5);
    EXPECT_TRUE(server.said.contains("Zenkora cannot serve: it cannot take its name on the session bus."))
        << server.said.join('\n').toStdString();
    EXPECT_LT(server.ms, 10000) << "it ended, but only after waiting for a bus";
    EXPECT_FALSE(QFileInfo::exists(runtime.filePath("zkdesk.lock"))) << "the lock goes with the program";
  }
}

// Without a bus only the lock in the runtime folder keeps a second copy from
// sharing the first one's settings and reading log. The first copy, a
// user's, runs without automation; a second copy with the same runtime
// folder is refused by the lock before it looks for a bus.
TEST(ProgramTest, WithoutASessionBusTheLockRefusesASecondCopy) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  const std::vector<NoBus> cases = withoutABus(programEnvironment(data, runtime));
  QProcess first;
  ASSERT_TRUE(startProgram(first, cases.front().env));
  ASSERT_TRUE(pollFor([&] { return QFileInfo::exists(runtime.filePath("zkdesk.lock")); }))
      << first.readAllStandardError().toStdString();
  // Far longer than the rest of start-up and a refusal take.
  QThread::sleep(3);
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

  for (const NoBus& c : cases) {
    SCOPED_TRACE(c.what);
    expectRefusedBeside(first, c.env);
  }

  ASSERT_TRUE(signalTo(first, SIGTERM));
  ASSERT_TRUE(first.waitForFinished(60000));
  EXPECT_EQ(first.exitCode(), 0);
}

// The tests' program folder with one file left out: the program and the
// rest linked, so that the program finds its libraries beside itself.
class ProgramFolderWithout {
 public:
  explicit ProgramFolderWithout(const QString& leftOut) {
    for (const QFileInfo& file : QDir(QStringLiteral(ZK_TEST_PROGRAM_DIR)).entryInfoList(QDir::Files)) {
      if (file.fileName() == leftOut) continue;
      const QString to = dir_.filePath(file.fileName());
      if (::link(QFile::encodeName(file.filePath()).constData(), QFile::encodeName(to).constData()) != 0)
        QFile::copy(file.filePath(), to);
    }
  }
  QString program() const { return dir_.filePath(QStringLiteral("zkdesk")); }

 private:
  // Beside the tests' program folder, so that the links stay on its disk.
  QTemporaryDir dir_{QStringLiteral(ZK_TEST_PROGRAM_DIR "/../program-without-XXXXXX")};
};

// Nobody is there to answer a box while a server starts: what start-up has
// to tell goes to standard error at once. Without the base or the text
// library the program ends with its status.
TEST(ProgramTest, AServerWithoutALibraryItNeedsToStartTellsWhyOnStandardErrorAndEnds) {
  for (const char* library : {"libzkbase.so", "libzktexts.so"}) {
    SCOPED_TRACE(library);
    ProgramFolderWithout folder(QString::fromLatin1(library));
    QTemporaryDir data;
    QTemporaryDir runtime;
    const Ended server = runToItsEnd(folder.program(), programEnvironment(data, runtime));
    ASSERT_TRUE(server.ended) << "the server still runs";
    EXPECT_EQ(server.exitCode, 2);
    const QString name = QString::fromLatin1(library).toUpper();
    for (const QString& line :
         {"Zenkora library " + name + " can not be loaded.", QStringLiteral("Run setup again."),
          QStringLiteral("ZenkoraKelvaro aborted.")}) {
      EXPECT_TRUE(server.said.contains(line)) << line.toStdString() << " in\n"
                                              << server.said.join('\n').toStdString();
    }
  }
}

// A settings file that cannot be read is told on standard error too, and
// the server goes on with the defaults, as the box's OK would let it.
TEST(ProgramTest, AServerWithSettingsItCannotReadTellsSoOnStandardErrorAndServes) {
  QTemporaryDir data;
  QTemporaryDir runtime;
  const QString ini = data.filePath("zkdesk.ini");
  QFile damaged(ini);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // A NUL byte: no text file.
  static const char bytes[] = "[Instrument]\r\nComPort=COM1\0\r\n";
  damaged.write(bytes, sizeof bytes - 1);
  damaged.close();
  zk::test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no message bus daemon";
  const QProcessEnvironment env = programEnvironment(data, runtime, bus.address());
  QProcess program;
  ASSERT_TRUE(startProgram(program, env, {QStringLiteral("-s")}));

  // Start-up has finished once the status item no longer says it starts.
  QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("settings-client"));
  const auto status = [&client] {
    QDBusMessage m = QDBusMessage::createMethodCall(kBusName, "/Zenkora", kBusName, "Request");
    m << QStringLiteral("DDEStatus");
    const QDBusMessage reply = client.call(m, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
  };
  EXPECT_TRUE(pollFor([&] { return status() == " 0"; }, 30000))
      << "the status item says " << status().toStdString();
  QDBusConnection::disconnectFromBus(QStringLiteral("settings-client"));
  ASSERT_EQ(program.state(), QProcess::Running);
  ASSERT_TRUE(signalTo(program, SIGTERM));
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0);
  const QStringList said = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n');
  EXPECT_TRUE(said.contains("The file " + ini + " cannot be read.")) << said.join('\n').toStdString();
  EXPECT_TRUE(QFileInfo::exists(ini + ".damaged")) << "the file is kept";
}

}  // namespace
