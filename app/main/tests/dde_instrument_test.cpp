// The automation server against the simulated instrument, with nobody there
// to click: the program itself started in server mode and driven by clients
// on a session bus of the test's own, and a link error inside a command. The
// instrument runs in this test's event loop, so every wait below pumps it.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "instrument.h"
#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_open.h"
#include "link/comm/link_state.h"
#include "link/exchange/exchange.h"
#include "main/app_context.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/automation/dde_server.h"
#include "main/dde_commands.h"
#include "main/tests/program_process.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/general/error_text.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/automation_workers.h"
#include "services/ui/msgbox/message_box.h"
#include "sim_driver.h"
#include "zktest/private_bus.h"
#include "zktest/program_folder.h"
#include "zktest/pump_events.h"

namespace {

using namespace zk;

constexpr int16_t kSimPort = 3;
// The identify waits this long for an answer; short, since the searches
// below try rates at which nothing answers.
constexpr int32_t kShortTimeoutMs = 400;
// A command may search every rate; the margin is many times that.
constexpr int kCommandLimitMs = 120000;

bool waitFor(const std::function<bool()>& done, int ms = kCommandLimitMs) {
  return zk::test::pumpUntil(done, ms);
}

QDBusPendingCall call(QDBusConnection& client, const char* method, const QString& argument) {
  QDBusMessage m =
      QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, kDdeInterface, QString::fromLatin1(method));
  m << argument;
  return client.asyncCall(m, kCommandLimitMs);
}

// The reply text of a finished call, or its error's name.
QString answer(const QDBusPendingCall& pending) {
  QDBusPendingReply<QString> reply = pending;
  return reply.isError() ? reply.error().name() : reply.value();
}

QString answerOf(QDBusConnection& client, const char* method, const QString& argument) {
  QDBusPendingCall pending = call(client, method, argument);
  if (!waitFor([&pending] { return pending.isFinished(); })) return "no answer";
  return answer(pending);
}

class ServerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.address().isEmpty()) << "no message bus daemon";
    client_ = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("server-program-client"));
    ASSERT_TRUE(client_.isConnected());
  }
  void TearDown() override {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(30000);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("server-program-client"));
  }

  // Plugs in the instrument and starts the program in server mode with the
  // instrument's port in its settings, and `moreSettings` after it.
  void start(sim::Profile profile, const QString& moreSettings = QString()) {
    sim_ = std::make_unique<sim::Instrument>(std::move(profile));
    driver_ = std::make_unique<sim::SimDriver>(*sim_);
    QFile ini(data_.filePath("zkdesk.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Instrument]\r\nComPort=COM%1\r\nBaudRate=19200\r\nShortTimeout=%2\r\n%3")
                  .arg(kSimPort)
                  .arg(kShortTimeoutMs)
                  .arg(moreSettings)
                  .toLatin1());
    ini.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZK_DATA_DIR", data_.path());
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    env.insert(QStringLiteral("ZK_COM%1").arg(kSimPort), QString::fromStdString(sim_->path()));
    // What the toolkit keeps until the process ends is not the program's leak.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program_.setProcessEnvironment(env);
    program_.start(QStringLiteral(ZK_TEST_PROGRAM_DIR "/zkdesk"), {QStringLiteral("-s")});
    ASSERT_TRUE(program_.waitForStarted(60000));
    // The name is there once the program is the one copy that runs; the
    // first answer after start-up is the status it left.
    ASSERT_TRUE(waitFor([this] {
      return program_.state() != QProcess::Running || answerOf(client_, "Request", "DDEStatus") == " 0";
    })) << program_.readAllStandardError().toStdString();
    ASSERT_EQ(program_.state(), QProcess::Running) << program_.readAllStandardError().toStdString();
  }

  QString execute(const QString& text) { return answerOf(client_, "Execute", text); }

  zk::test::PrivateBus bus_;
  QDBusConnection client_{QString()};
  QTemporaryDir data_;
  QTemporaryDir runtime_;
  std::unique_ptr<sim::Instrument> sim_;
  std::unique_ptr<sim::SimDriver> driver_;
  QProcess program_;
};

// An older model that cannot run at the fastest rate, where the command's
// rate search begins: the connect tells that another rate is used, in a box
// nobody waits for.
TEST_F(ServerProgramTest, EachCommandAnswersItsStatusWithoutAClickAndExitSavesTheSettings) {
  sim::Profile p52 = sim::profileFor(16);
  p52.rate = 19200;
  p52.content.readings = "1,1,1,1,1,0,1.234E+00,2,1,1,10,2,0,5.000E+01,3,1,2,2,1,0,-2.500E-01";
  ASSERT_NO_FATAL_FAILURE(start(p52));

  // The instrument does not answer: every rate is tried, nothing is connected.
  sim::Fault deaf;
  deaf.silent = true;
  deaf.times = -1;
  sim_->setFault("", deaf);
  EXPECT_EQ(execute("Connect"), " 27");
  EXPECT_EQ(execute("Waveform A"), " 27");
  sim_->setFault("", sim::Fault{});

  EXPECT_EQ(execute("Connect"), " 0");
  EXPECT_EQ(sim_->rate(), 19200);
  EXPECT_EQ(execute("Connect"), " 0") << "connected already";

  // Screens and waveforms come into windows and onto the clipboard.
  // Readings 1, 2 and 3 of this P52 in meter mode are none a script asks
  // for.
  struct Case {
    QString text;
    const char* status;
  };
  QString binary;
  for (char16_t c = 1; c < 0x100; ++c) binary += QChar(c);
  const Case cases[] = {
      {"Screen", " 0"},
      {"Waveform A,B", " 0"},
      {"Waveform C", " 25"},
      {"Reading 1,2,NoClip", " 41"},
      {"Reading NoClip,1", " 25"},
      {"Error 12", " 0"},
      {"Error12", " 0"},
      {"Error 99999", " 25"},
      {"Status", " 25"},
      {"", " 25"},
      {QString(1 << 20, u'A'), " 25"},
      {binary, " 25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(execute(c.text), c.status) << c.text.left(20).toStdString();
  }
  EXPECT_EQ(answerOf(client_, "Request", "DDEStatus"), " 25");
  EXPECT_EQ(program_.state(), QProcess::Running);

  // Two clients at once: each gets its own command's answer.
  QDBusConnection other =
      QDBusConnection::connectToBus(bus_.address(), QStringLiteral("server-program-other"));
  QDBusPendingCall first = call(client_, "Execute", "Reading 1");
  QDBusPendingCall second = call(other, "Execute", "Waveform");
  QDBusPendingCall third = call(client_, "Execute", "Connect");
  EXPECT_TRUE(waitFor([&] { return first.isFinished() && second.isFinished() && third.isFinished(); }));
  EXPECT_EQ(answer(first), " 41");
  EXPECT_EQ(answer(second), " 25");
  EXPECT_EQ(answer(third), " 0");
  QDBusConnection::disconnectFromBus(QStringLiteral("server-program-other"));

  // "Exit" is answered, then the program ends by itself with its settings
  // saved: the link was up, so the next start connects silently.
  EXPECT_EQ(execute("Exit"), " 0");
  EXPECT_TRUE(waitFor([this] { return program_.state() == QProcess::NotRunning; }));
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  const QString trace = QString::fromLocal8Bit(program_.readAllStandardError());
  // The boxes were shown and traced, and nobody was waited for.
  EXPECT_TRUE(trace.contains("box 12750 not waited for")) << trace.toStdString();
  EXPECT_TRUE(trace.contains("19200 baud is used instead")) << trace.toStdString();
  QFile ini(data_.filePath("zkdesk.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray settings = ini.readAll();
  EXPECT_TRUE(settings.contains("Connected=1")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("[Window]")) << settings.toStdString();
  // The disconnect at the end set the instrument back to its first rate.
  EXPECT_EQ(sim_->rate(), 19200);
}

// A connect that searches every rate for an instrument that does not answer
// shows its progress all the while. What other clients send meanwhile waits
// for it and then runs in turn: an unknown command gets its status, an
// "Exit" is answered and ends the program, and a command sent after the
// "Exit" hears that the program has ended.
TEST_F(ServerProgramTest, CommandsSentDuringAConnectWaitForItAndAnExitAmongThemEndsTheProgram) {
  sim::Profile p52 = sim::profileFor(16);
  p52.rate = 19200;
  ASSERT_NO_FATAL_FAILURE(start(p52));
  sim::Fault deaf;
  deaf.silent = true;
  deaf.times = -1;
  sim_->setFault("", deaf);
  QDBusConnection other =
      QDBusConnection::connectToBus(bus_.address(), QStringLiteral("server-program-other"));
  const auto pause = [](int ms) { waitFor([] { return false; }, ms); };

  QDBusPendingCall connecting = call(client_, "Execute", "Connect");
  pause(1500);
  ASSERT_FALSE(connecting.isFinished()) << "the search ended before the others came";
  QDBusPendingCall unknown = call(other, "Execute", "Frobnicate");
  pause(200);
  QDBusPendingCall exitCall = call(other, "Execute", "Exit");
  pause(200);
  QDBusPendingCall afterExit = call(client_, "Execute", "Screen");
  pause(200);
  EXPECT_FALSE(connecting.isFinished()) << "the search ended before the others came";
  EXPECT_TRUE(waitFor([&] {
    return connecting.isFinished() && unknown.isFinished() && exitCall.isFinished() && afterExit.isFinished();
  }));
  EXPECT_EQ(answer(connecting), " 27");
  EXPECT_EQ(answer(unknown), " 25");
  EXPECT_EQ(answer(exitCall), " 0");
  EXPECT_EQ(answer(afterExit), kDdeErrorEnded);
  EXPECT_TRUE(waitFor([this] { return program_.state() == QProcess::NotRunning; }));
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  QDBusConnection::disconnectFromBus(QStringLiteral("server-program-other"));
}

// Scripts that give up waiting while another script's connect searches the
// rate, as dbus-send does after its reply time-out: one whose client then
// ends, one whose client stays on the bus. Each command runs in its turn
// all the same, in the order they came: the instrument is asked for the
// screen and for the waveform, and the "Exit" that came last ends the
// program.
TEST_F(ServerProgramTest, CommandsOfScriptsThatGaveUpRunInTheirTurnAndAnExitAmongThemEndsTheProgram) {
  sim::Profile p52 = sim::profileFor(16);
  // The search comes to this rate after all the others but one.
  p52.rate = 2400;
  ASSERT_NO_FATAL_FAILURE(start(p52));
  QDBusConnection gone = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("server-program-gone"));
  QDBusConnection stays =
      QDBusConnection::connectToBus(bus_.address(), QStringLiteral("server-program-stays"));
  const auto giveUpAfter = [](QDBusConnection& client, const QString& text) {
    QDBusMessage m = QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, kDdeInterface, "Execute");
    m << text;
    return client.asyncCall(m, 300);
  };
  const auto heard = [this](const std::string& word) {
    int count = 0;
    for (const sim::LogEntry& e : sim_->log()) count += e.understood && e.command.starts_with(word) ? 1 : 0;
    return count;
  };

  QDBusPendingCall connecting = call(client_, "Execute", "Connect");
  waitFor([] { return false; }, 500);
  QDBusPendingCall screen = giveUpAfter(gone, "Screen");
  waitFor([] { return false; }, 100);
  QDBusPendingCall waveform = giveUpAfter(stays, "Waveform A");
  waitFor([] { return false; }, 100);
  QDBusPendingCall exitCall = giveUpAfter(gone, "Exit");
  ASSERT_TRUE(waitFor([&] { return screen.isFinished() && exitCall.isFinished() && waveform.isFinished(); }));
  for (const QDBusPendingCall* c : {&screen, &exitCall, &waveform})
    EXPECT_EQ(answer(*c), "org.freedesktop.DBus.Error.NoReply");
  // The script ends: its connection closes once nothing refers to it.
  const QString goneName = gone.baseService();
  gone = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(QStringLiteral("server-program-gone"));
  EXPECT_TRUE(waitFor([&] { return !client_.interface()->isServiceRegistered(goneName).value(); }, 5000));
  ASSERT_FALSE(connecting.isFinished()) << "the search ended before the scripts gave up";

  ASSERT_TRUE(waitFor([&connecting] { return connecting.isFinished(); }));
  EXPECT_EQ(answer(connecting), " 0");
  EXPECT_TRUE(waitFor([this] { return program_.state() == QProcess::NotRunning; }))
      << "the Exit of the script that left did not end the program";
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  EXPECT_GE(heard("QP"), 1) << "the screen of the script that left was not asked for";
  EXPECT_GE(heard("QW"), 1) << "the waveform of the script still there was not fetched";
  QDBusConnection::disconnectFromBus(QStringLiteral("server-program-stays"));
}

// A request to end while a script's transfer runs (Ctrl+C, a logout, a
// closed terminal): the transfer is asked to stop, stops at its next safe
// point (after the input it reads, before the next block of a screen, which
// it stops with "2"), sets the instrument running again where it held it
// and returns; the program then sets the instrument back to the rate it was
// found at before the port closes, and ends with status 0. The
// instrument refuses that rate while the transfer is still under way, so
// its rate afterwards shows that the transfer was over first.
struct TransferEnding {
  const char* name;
  int signal;
  const char* command;
  std::string transferCommand;  // the ending comes while the instrument hears these
  int times;
  std::vector<std::string> last;  // the last commands the instrument heard
};
void PrintTo(const TransferEnding& c, std::ostream* out) { *out << c.name; }

class TransferEndingTest : public ServerProgramTest, public ::testing::WithParamInterface<TransferEnding> {};

TEST_P(TransferEndingTest, TheTransferEndsAndTheInstrumentIsLeftAsFound) {
  const TransferEnding& c = GetParam();
  // A P59B found at 38400, which the connect switches to 57600.
  sim::Profile p59b = sim::profileFor(23);
  sim::Trace wave = p59b.content.waveforms[10];
  wave.values.assign(8000, 10);
  p59b.content.waveforms[10] = p59b.content.waveforms[20] = wave;
  p59b.content.screens[2] = std::string(12000, 'p');
  p59b.content.screenBlockSize = 400;
  ASSERT_NO_FATAL_FAILURE(start(p59b));
  ASSERT_EQ(execute("Connect"), " 0");
  ASSERT_EQ(sim_->rate(), 57600);
  const auto count = [this](const std::string& command) {
    int n = 0;
    for (const sim::LogEntry& e : sim_->log()) n += e.command == command ? 1 : 0;
    return n;
  };

  QDBusPendingCall transfer = call(client_, "Execute", c.command);
  ASSERT_TRUE(waitFor([&] { return count(c.transferCommand) >= c.times; }, 30000));
  waitFor([] { return false; }, 100);
  ASSERT_TRUE(zk::testing::signalTo(program_, c.signal));
  EXPECT_TRUE(waitFor([this] { return program_.state() == QProcess::NotRunning; }, 30000));
  const std::string said = program_.readAllStandardError().toStdString();
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << said;
  EXPECT_EQ(program_.exitCode(), 0) << said;
  std::vector<std::string> heard;
  for (const sim::LogEntry& e : sim_->log()) heard.push_back(e.command);
  ASSERT_GE(heard.size(), c.last.size());
  EXPECT_EQ(std::vector<std::string>(heard.end() - static_cast<std::ptrdiff_t>(c.last.size()), heard.end()),
            c.last);
  EXPECT_EQ(sim_->rate(), 38400) << "the instrument was left at the program's rate";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Signals, TransferEndingTest,
    ::testing::Values(
        //             name                   signal   command         heard   times last
        TransferEnding{"SigintDuringWaveform", SIGINT,  "Waveform A,B", "QW10", 1,    {"AT", "PC 38400"}},
        TransferEnding{"SighupDuringWaveform", SIGHUP,  "Waveform A,B", "QW20", 1,    {"AT", "PC 38400"}},
        TransferEnding{"SigtermDuringScreen",  SIGTERM, "Screen",       "0",    3,    {"2", "PC 38400"}}),
    [](const ::testing::TestParamInfo<TransferEnding>& info) { return std::string(info.param.name); });
// clang-format on

// "Reading" for one model of each family: the command's status, and the
// item holding the line of readings a script reads, with the user's decimal
// separator; readings no longer measured give no reading and leave the item
// as it was.
struct ReadingCase {
  const char* what;
  sim::Profile profile;
  QString settings;
  QString text;
};

// Scope mode (the mode query's number 1) with both main readings.
sim::Profile scopeReadings(int16_t model) {
  sim::Profile p = sim::profileFor(model);
  p.rate = 19200;
  p.content.modeReply = 1;
  p.content.readings = "11,1,1,1,1,0,+1.234E+00,21,1,2,1,1,0,-2.500E-01";
  p.content.reading[11] = "+1.234E+00";
  p.content.reading[21] = "-2.500E-01";
  return p;
}

ReadingCase readingCase(int16_t model) {
  const QString scope = "\"Input A A: AC V\"\t1.234E+00\t\"V\"\t\t\"Input B B: AC V\"\t-2.500E-01\t\"V\"";
  switch (model) {
    case 8: {
      sim::Profile m42 = sim::profileFor(8);
      m42.rate = 19200;
      m42.content.reading[21] = "-2500E-03";
      return {"M42", m42, "", "\"Input A AC\"\t1.234E+00\t\"V\"\t\t\"Input B AC\"\t-2.500E+00\t\"A\""};
    }
    case 19: {
      // The simulator's P52B as it starts, as a user without an instrument
      // meets it.
      sim::Profile p52b = sim::profileFor(19);
      p52b.rate = 19200;
      QString comma = scope;
      comma.replace(u'.', u',');
      return {"P52B, decimal comma", p52b, "[intl]\r\nsDecimal=,\r\nsThousand=.\r\n", comma};
    }
    default:
      return {"R31C", scopeReadings(26), "", scope};
  }
}

class ReadingProgramTest : public ServerProgramTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(ReadingProgramTest, AScriptReadsTheReadingsOfEachFamily) {
  const ReadingCase c = readingCase(GetParam());
  ASSERT_NO_FATAL_FAILURE(start(c.profile, c.settings));
  EXPECT_EQ(execute("Reading 1,2"), " 0");
  EXPECT_EQ(answerOf(client_, "Request", "DDEReading"), c.text);
  const QString second = c.text.mid(c.text.indexOf("\t\t") + 2);
  EXPECT_EQ(execute("Reading 2,NoClip"), " 0");
  EXPECT_EQ(answerOf(client_, "Request", "DDEReading"), second);
  sim_->profile().content.readings = "11,0,1,1,1,0,0,21,0,2,1,1,0,0";
  EXPECT_EQ(execute("Reading 1,2"), " 41");
  EXPECT_EQ(answerOf(client_, "Request", "DDEReading"), second);
}

INSTANTIATE_TEST_SUITE_P(Families, ReadingProgramTest,
                         ::testing::Values(int16_t{8}, int16_t{19}, int16_t{26}));

// What a script reads of an M42's main reading for each text the instrument
// may send: a point moves into the exponent only when the exponent is whole,
// so a broken one gives no measurement rather than the value without it; the
// instrument's zero keeps the digits it was written with, and a value too
// small for a double is 0 at the finest digit the display shows.
TEST_F(ServerProgramTest, AMainReadingWithABrokenExponentIsNotMeasured) {
  sim::Profile m42 = sim::profileFor(8);
  m42.rate = 19200;
  ASSERT_NO_FATAL_FAILURE(start(m42));
  struct Case {
    const char* sent;
    const char* value;
  };
  const Case cases[] = {
      {"1.5E", "#NAN"},        {"1.5E+", "#NAN"},       {"1.5E-", "#NAN"},         {"1.5Exyz", "#NAN"},
      {"1.5E+2xyz", "#NAN"},   {"1.5E+2", "1.5E+02"},   {"1.5E-0", "1.5E+00"},     {"+1234E-03", "1.234E+00"},
      {"+0000E-03", "0.E-03"}, {"+5E-99999", "0.E-04"}, {"+5.0E-99999", "0.E-04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    sim_->profile().content.reading[11] = c.sent;
    EXPECT_EQ(execute("Reading 1,NoClip"), " 0");
    EXPECT_EQ(answerOf(client_, "Request", "DDEStatus"), " 0");
    EXPECT_EQ(answerOf(client_, "Request", "DDEReading").toStdString(),
              std::string("\"Input A AC\"\t") + c.value + "\t\"V\"");
  }
}

// A command whose transfer fails on the line: the worker reports the link
// error in a box, which in server mode nobody waits for, and the client gets
// the command's status.
class ServerLinkErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.address().isEmpty()) << "no message bus daemon";
    zk::test::useProgramFolder();
    linkState() = LinkState{};
    linkState().shortTimeout = kShortTimeoutMs;
    linkState().mediumTimeout = kShortTimeoutMs;
    CommInitTables();
    errorText_->commEventTextId = [] { return CommEventTextId(linkState().pendingEvent); };
    saved_ = appContext();
    appContext().runMode = kRunServer;
    msgBox_->answer = [this](const MsgBoxRequest& r) {
      waitedFor << r.helpId;
      return kMsgOk;
    };
    msgBox_->showUnattended = [this](const MsgBoxRequest& r) { shown << r.helpId; };
    server_ = std::make_unique<DdeServer>(QDBusConnection::connectToBus(bus_.address(), "link-error-server"));
    ASSERT_TRUE(server_->serve());
    client_ = QDBusConnection::connectToBus(bus_.address(), "link-error-client");
    automation_->execute = DdeExecute;
    // The waveform transfer as far as the line: one query, and the link
    // error told when it failed.
    workers_->wavReadInputs = [this](int16_t, const ScriptRefill&) -> int16_t {
      if (CommBeginExchange()) {
        InstrQuery(QStringLiteral("QW 10"), false, linkState().mediumTimeout);
        CommEndExchange();
      }
      failed = CommCheckError();
      InstrReportLinkError();
      return 0;
    };
  }
  void TearDown() override {
    server_.reset();
    QDBusConnection::disconnectFromBus("link-error-server");
    QDBusConnection::disconnectFromBus("link-error-client");
    CommTimerStop();
    if (CommPortOpen()) libzkbase::GenComClose(&linkState().port);
    libzkbase::ComPortOverride(kSimPort, nullptr);
    linkState() = LinkState{};
    driver_.reset();
    sim_.reset();
    appContext() = saved_;
    DdeSetStatus(kDdeStatusDone);
  }

  zk::test::PrivateBus bus_;
  ScopedHooks<AutomationHooks> automation_{automationHooks()};
  ScopedHooks<AutomationWorkers> workers_{automationWorkers()};
  ScopedHooks<MsgBoxHooks> msgBox_{msgBoxHooks()};
  ScopedHooks<ErrorTextHooks> errorText_{errorTextHooks()};
  AppContext saved_;
  std::unique_ptr<DdeServer> server_;
  QDBusConnection client_{QString()};
  std::unique_ptr<sim::Instrument> sim_;
  std::unique_ptr<sim::SimDriver> driver_;
  QList<int32_t> waitedFor;
  QList<int32_t> shown;
  LinkError failed = kLinkOk;
};

TEST_F(ServerLinkErrorTest, ALinkErrorDuringWaveformIsToldAndTheClientGetsItsStatus) {
  struct Case {
    const char* what;
    sim::Fault fault;
  };
  sim::Fault refused;
  refused.refuse = '4';
  sim::Fault silent;
  silent.silent = true;
  const Case cases[] = {
      {"refused", refused},
      {"no answer", silent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommTimerStop();
    if (CommPortOpen()) libzkbase::GenComClose(&linkState().port);
    driver_.reset();
    sim_ = std::make_unique<sim::Instrument>(sim::profileFor(16));
    driver_ = std::make_unique<sim::SimDriver>(*sim_);
    ASSERT_EQ(libzkbase::ComPortOverride(kSimPort, sim_->path().c_str()), 0);
    ASSERT_TRUE(CommOpenLink(kSimPort, sim_->rate()));
    sim_->setFault("QW", c.fault);
    shown.clear();
    EXPECT_EQ(answerOf(client_, "Execute", "Waveform A"), " 42");
    TextId box = 0;
    QString text;
    EXPECT_NE(failed, kLinkOk);
    GeneralErrorText(failed, box, text);
    EXPECT_NE(box, 0);
    EXPECT_EQ(shown, QList<int32_t>{box});
    EXPECT_TRUE(waitedFor.isEmpty());
    EXPECT_FALSE(appContext().ddeCommandRunning);
  }
}

}  // namespace
