// The automation server on a session bus of the test's own, with clients on
// connections of their own: the replies, the items and their change signals,
// the order of commands from several clients, the wait for start-up, the
// wait behind a script's command and the refusal while a window waits for a
// person (start-up's windows too), the commands of clients that stopped
// waiting, and "Exit" answered before the program ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDialog>
#include <QEventLoop>
#include <QFontDialog>
#include <QMenu>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "files/dispatch/open_by_ext.h"
#include "link/dialogs/connect_commands.h"
#include "main/app_context.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/automation/dde_server.h"
#include "main/dde_commands.h"
#include "main/logo/fm_logo.h"
#include "meter/data/reading_table.h"
#include "print/dialogs/setup_dialogs.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/msgbox/fm_msg.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/printer/qt_printer.h"
#include "services/ui/status/ready_state.h"
#include "transfer/state/transfer_state.h"
#include "windows/colours/colour_options.h"
#include "zktest/private_bus.h"
#include "zktest/program_folder.h"
#include "zktest/pump_events.h"

namespace {

using namespace zk;

bool waitFor(const std::function<bool()>& done, int ms = 30000) { return zk::test::pumpUntil(done, ms); }

void pumpFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The item changes a client hears of.
class PropertyWatcher : public QObject {
  Q_OBJECT
 public:
  QStringList heard;
 public slots:
  void changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
    for (auto it = changed.begin(); it != changed.end(); ++it)
      heard << interface + ":" + it.key() + "=" + it.value().toString();
  }
};

class DdeServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.address().isEmpty()) << "no message bus daemon";
    DdeSetStatus(kDdeStatusDone);
    DdeSetReading(QString());
    server = std::make_unique<DdeServer>(connect("server"));
    ASSERT_TRUE(server->serve());
  }
  void TearDown() override {
    server.reset();
    for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
    DdeSetStatus(kDdeStatusDone);
    DdeSetReading(QString());
  }

  QDBusConnection connect(const QString& role) {
    const QString name = QStringLiteral("dde-test-%1-%2").arg(role).arg(names_.size());
    names_ << name;
    QDBusConnection c = QDBusConnection::connectToBus(bus_.address(), name);
    EXPECT_TRUE(c.isConnected());
    return c;
  }

  // The client leaves the bus, as a client process does when it ends;
  // returns once the bus no longer knows it. The connection closes once no
  // object refers to it any more, so `client` lets go of it.
  void leave(QDBusConnection& client) {
    const QString unique = client.baseService();
    const QString name = client.name();
    client = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(name);
    QDBusConnection watcher = connect("watcher");
    EXPECT_TRUE(waitFor([&] { return !watcher.interface()->isServiceRegistered(unique).value(); }, 5000));
  }

  static QDBusPendingCall call(QDBusConnection& client, const char* method, const QString& argument,
                               int timeoutMs = 120000) {
    QDBusMessage m = QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, kDdeInterface,
                                                    QString::fromLatin1(method));
    m << argument;
    return client.asyncCall(m, timeoutMs);
  }

  // The reply text of a finished call, or its error's name.
  static QString answer(const QDBusPendingCall& call) {
    QDBusPendingReply<QString> reply = call;
    return reply.isError() ? reply.error().name() : reply.value();
  }

  static QString answerOf(QDBusConnection& client, const char* method, const QString& argument) {
    QDBusPendingCall c = call(client, method, argument);
    if (!waitFor([&c] { return c.isFinished(); })) return "no answer";
    return answer(c);
  }

  zk::test::PrivateBus bus_;
  QStringList names_;
  std::unique_ptr<DdeServer> server;
  ScopedHooks<AutomationHooks> hooks_{automationHooks()};
};

// "n" runs as a command whose status is n.
DdeOutcome statusFromText(const QString& text) {
  const int16_t status = static_cast<int16_t>(text.toInt());
  DdeSetStatus(status);
  return {status, false};
}

TEST_F(DdeServerTest, AClientGetsTheStatusAndReadsTheItems) {
  hooks_->execute = statusFromText;
  QDBusConnection client = connect("client");
  EXPECT_EQ(answerOf(client, "Execute", "27"), " 27");
  EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), " 27");
  DdeSetReading("\"V DC\"\t1.5E+0\t\"V\"");
  EXPECT_EQ(answerOf(client, "Request", "DDEReading"), "\"V DC\"\t1.5E+0\t\"V\"");
  EXPECT_EQ(answerOf(client, "Request", "DDEstatus"), "org.freedesktop.DBus.Error.InvalidArgs");

  QDBusMessage get =
      QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, "org.freedesktop.DBus.Properties", "Get");
  get << QString::fromLatin1(kDdeInterface) << QStringLiteral("DDEStatus");
  QDBusPendingReply<QDBusVariant> property = client.asyncCall(get);
  ASSERT_TRUE(waitFor([&property] { return property.isFinished(); }));
  ASSERT_FALSE(property.isError()) << property.error().message().toStdString();
  EXPECT_EQ(property.value().variant().toString(), " 27");
}

TEST_F(DdeServerTest, AWatchingClientHearsOfEachChangeOfAnItem) {
  QDBusConnection client = connect("watcher");
  PropertyWatcher watcher;
  ASSERT_TRUE(client.connect(kDdeBusName, kDdeObjectPath, "org.freedesktop.DBus.Properties",
                             "PropertiesChanged", &watcher,
                             SLOT(changed(QString, QVariantMap, QStringList))));
  // The match rule is in place once a call made after it has come back.
  EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), " 0");
  DdeSetStatus(kDdeStatusNotConnected);
  DdeSetStatus(kDdeStatusNotConnected);
  DdeSetReading("1.5");
  DdeSetStatus(kDdeStatusDone);
  const QStringList expected = {"zkdesk.Zenkora:DDEStatus= 27", "zkdesk.Zenkora:DDEReading=1.5",
                                "zkdesk.Zenkora:DDEStatus= 0"};
  EXPECT_TRUE(waitFor([&] { return watcher.heard.size() >= expected.size(); }));
  // Signals and replies come in the order they were sent.
  EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), " 0");
  EXPECT_EQ(watcher.heard, expected) << "an unchanged text is not signalled";
}

TEST_F(DdeServerTest, CommandsFromTwoClientsRunOneAtATimeInTheOrderTheyArrive) {
  QDBusConnection a = connect("a");
  QDBusConnection b = connect("b");
  const QStringList texts = {"1", "2", "3", "4", "5", "6"};
  std::vector<QDBusPendingCall> calls;
  QStringList ran;
  int depth = 0;
  int deepest = 0;
  hooks_->execute = [&](const QString& text) {
    deepest = std::max(deepest, ++depth);
    ran << text;
    // While the first command waits for the instrument, pumping events, the
    // clients send the others by turns; each arrives before the next is
    // sent, so the order of arrival is known.
    if (text == "1") {
      for (qsizetype i = 1; i < texts.size(); ++i) {
        calls.push_back(call(i % 2 == 0 ? a : b, "Execute", texts[i]));
        EXPECT_TRUE(waitFor([&] { return server->waiting() == i; }));
      }
    }
    --depth;
    return statusFromText(text);
  };
  calls.push_back(call(a, "Execute", texts[0]));
  ASSERT_TRUE(waitFor([&] {
    return calls.size() == static_cast<size_t>(texts.size()) &&
           std::all_of(calls.begin(), calls.end(), [](const QDBusPendingCall& c) { return c.isFinished(); });
  }));
  EXPECT_EQ(ran, texts);
  EXPECT_EQ(deepest, 1) << "a command ran inside another";
  // Each client gets its own command's status.
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(answer(calls[i]), " " + texts[i]) << i;
}

TEST_F(DdeServerTest, NothingRunsBeforeStartUpHasFinished) {
  bool started = false;
  QStringList ran;
  hooks_->mayRun = [&started] { return started; };
  hooks_->execute = [&ran](const QString& text) {
    ran << text;
    return statusFromText(text);
  };
  DdeSetStatus(kDdeStatusStarting);
  QDBusConnection client = connect("early");
  QDBusPendingCall first = call(client, "Execute", "27");
  QDBusPendingCall second = call(client, "Execute", "0");
  ASSERT_TRUE(waitFor([this] { return server->waiting() == 2; }));
  // A client that looks meanwhile reads that the program is starting.
  EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), " 26");
  pumpFor(100);
  EXPECT_TRUE(ran.isEmpty());
  EXPECT_FALSE(first.isFinished());

  started = true;
  server->resume();
  ASSERT_TRUE(waitFor([&] { return first.isFinished() && second.isFinished(); }));
  EXPECT_EQ(ran, (QStringList{"27", "0"}));
  EXPECT_EQ(answer(first), " 27");
  EXPECT_EQ(answer(second), " 0");
}

// The program as the user left it when a script's command came in.
struct UserState {
  const char* what;
  bool busy;
  bool transferRunning;
  TransferSettings transfer;
  bool loggingStarts;
  bool boxOpen;
  // The command waits for the user's to end; else it is refused at once.
  bool waits;
};

// A command never runs inside one of the user's: it waits for a command that
// ends by itself, and while the program is taken for longer (a run that goes
// on for minutes, a box nobody may answer) the script hears at once that the
// program is busy. What the program holds is read at once all the same.
TEST_F(DdeServerTest, ACommandWaitsForTheUsersCommandOrIsToldThatTheProgramIsBusy) {
  const TransferSettings once = TransferSingleShot();
  const TransferSettings continuous{kAcqContinuous, 1, 10, kNewModeNew, kMultipleYes};
  const TransferSettings fiveTimes{kAcqSingle, 5, 10, kNewModeNew, kMultipleYes};
  const UserState states[] = {
      {"a command", true, false, once, false, false, true},
      {"a single transfer", true, true, once, false, false, true},
      {"a repeated transfer", true, true, continuous, false, false, false},
      {"a transfer of five updates", true, true, fiveTimes, false, false, false},
      {"a logging run setting up its windows", true, false, once, true, false, false},
      {"a box that waits for an answer", false, false, once, false, true, false},
      {"a box inside a single transfer", true, true, once, false, true, false},
  };
  QStringList ran;
  hooks_->execute = [&ran](const QString& text) {
    ran << text;
    return statusFromText(text);
  };
  QDBusConnection client = connect("script");
  QWidget box;
  const bool wasReady = StatIsReady();
  for (const UserState& state : states) {
    SCOPED_TRACE(state.what);
    ran.clear();
    DdeSetStatus(kDdeStatusDone);
    if (state.busy) StatSetBusy();
    transferState().running = state.transferRunning;
    transferState().current = state.transfer;
    meterState().loggingStarting = state.loggingStarts;
    if (state.boxOpen) DialogStackPush(&box);

    QDBusPendingCall pending = call(client, "Execute", "27");
    if (state.waits) {
      ASSERT_TRUE(waitFor([this] { return server->waiting() == 1; }));
      pumpFor(300);
      EXPECT_FALSE(pending.isFinished());
    } else {
      EXPECT_TRUE(waitFor([&pending] { return pending.isFinished(); }, 2000));
      EXPECT_EQ(answer(pending), " 6");
    }
    EXPECT_TRUE(ran.isEmpty()) << "ran inside the user's command";
    EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), state.waits ? " 0" : " 6");

    if (state.boxOpen) DialogStackPop();
    meterState().loggingStarting = false;
    transferState() = TransferState{};
    if (state.busy) StatSetReady();
    EXPECT_TRUE(waitFor([&pending] { return pending.isFinished(); }, 2000));
    EXPECT_EQ(answer(pending), state.waits ? " 27" : " 6");
    EXPECT_EQ(ran, state.waits ? QStringList{"27"} : QStringList{});
  }
  EXPECT_EQ(server->waiting(), 0);
  StatSetReadyFlag(wasReady);
}

// The windows a script's command shows while it runs: its progress (a
// modal window that closes when the command's work ends), a box on the
// program's dialog stack, or both.
struct CommandsWindows {
  const char* what;
  bool progress;
  bool box;
};
const CommandsWindows kCommandsWindows[] = {
    {"its progress", true, false},
    {"its box", false, true},
    {"its progress and a box", true, true},
};

// Shows the windows for its lifetime.
class ShownWindows {
 public:
  explicit ShownWindows(const CommandsWindows& windows) : box_(windows.box) {
    if (windows.progress) {
      progress_.setModal(true);
      progress_.show();
    }
    if (box_) DialogStackPush(&boxForm_);
  }
  ~ShownWindows() {
    if (box_) DialogStackPop();
  }

 private:
  bool box_;
  QDialog progress_;
  QWidget boxForm_;
};

// A command that comes in while a script's command runs waits for it to
// end, whatever windows that command shows, and then runs.
TEST_F(DdeServerTest, ACommandBehindAScriptsCommandWaitsForItWhateverWindowsItShows) {
  QDBusConnection a = connect("a");
  QDBusConnection b = connect("b");
  for (const CommandsWindows& windows : kCommandsWindows) {
    SCOPED_TRACE(windows.what);
    QStringList ran;
    std::optional<QDBusPendingCall> behind;
    bool answeredWhileItRan = false;
    hooks_->execute = [&](const QString& text) {
      ran << text;
      if (text == "0") {
        const ShownWindows shown(windows);
        behind = call(b, "Execute", "27");
        EXPECT_TRUE(waitFor([this] { return server->waiting() == 1; }, 5000));
        pumpFor(300);
        answeredWhileItRan = behind->isFinished();
      }
      return statusFromText(text);
    };
    EXPECT_EQ(answerOf(a, "Execute", "0"), " 0");
    EXPECT_FALSE(answeredWhileItRan);
    ASSERT_TRUE(behind && waitFor([&behind] { return behind->isFinished(); }, 5000));
    EXPECT_EQ(answer(*behind), " 27");
    EXPECT_EQ(ran, (QStringList{"0", "27"}));
    EXPECT_EQ(answerOf(a, "Request", "DDEStatus"), " 27");
  }
}

// An "Exit" that comes in while a script's command shows its windows is
// answered once that command has ended, and ends the program; a command
// that came in after the "Exit" hears that the program has ended.
TEST_F(DdeServerTest, AnExitBehindAScriptsCommandEndsTheProgramOnceThatCommandHasEnded) {
  QDBusConnection a = connect("a");
  QDBusConnection b = connect("b");
  QDBusConnection c = connect("c");
  QStringList ran;
  std::optional<QDBusPendingCall> exitCall;
  std::optional<QDBusPendingCall> afterExit;
  int ends = 0;
  hooks_->execute = [&](const QString& text) {
    ran << text;
    if (text == "Exit") return DdeOutcome{kDdeStatusDone, true};
    if (text == "0") {
      const ShownWindows shown(kCommandsWindows[2]);
      exitCall = call(b, "Execute", "Exit");
      EXPECT_TRUE(waitFor([this] { return server->waiting() == 1; }, 5000));
      afterExit = call(c, "Execute", "27");
      EXPECT_TRUE(waitFor([this] { return server->waiting() == 2; }, 5000));
    }
    return statusFromText(text);
  };
  hooks_->endProgram = [&ends] { ++ends; };
  EXPECT_EQ(answerOf(a, "Execute", "0"), " 0");
  ASSERT_TRUE(exitCall && afterExit);
  ASSERT_TRUE(waitFor([&] { return exitCall->isFinished() && afterExit->isFinished(); }, 5000));
  EXPECT_EQ(answer(*exitCall), " 0");
  EXPECT_EQ(answer(*afterExit), kDdeErrorEnded);
  EXPECT_EQ(ran, (QStringList{"0", "Exit"}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(answerOf(c, "Execute", "0"), kDdeErrorEnded);
}

// Clients that stopped waiting for their commands while these waited for
// their turn: one that ended (as dbus-send does once it has sent a command
// without --print-reply, or once its time-out has run out), one that gave
// up and stays on the bus, one that asked for no answer and ended. Each
// command runs in its turn, in the order they arrived, whatever they waited
// for, and an "Exit" among them ends the program.
TEST_F(DdeServerTest, CommandsOfClientsThatStoppedWaitingRunInTheirTurnInTheOrderTheyArrived) {
  struct Wait {
    const char* what;
    bool behindAScriptsCommand;  // else for start-up to end
  };
  const Wait waits[] = {{"behind a script's command", true}, {"for start-up", false}};
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.what);
    // An "Exit" has ended the last case's server.
    server.reset();
    server = std::make_unique<DdeServer>(connect("server"));
    ASSERT_TRUE(server->serve());
    QDBusConnection first = connect("first");
    QStringList ran;
    int ends = 0;
    bool started = wait.behindAScriptsCommand;
    QString staying = "no answer";
    hooks_->mayRun = [&started] { return started; };
    hooks_->endProgram = [&ends] { ++ends; };
    const auto withoutWaiting = [](QDBusConnection& client, const QString& text) {
      QDBusMessage m = QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, kDdeInterface, "Execute");
      m << text;
      EXPECT_TRUE(client.send(m));
    };
    const auto stopWaiting = [&] {
      QDBusConnection gone = connect("gone");
      QDBusConnection stays = connect("stays");
      QDBusConnection quiet = connect("quiet");
      call(gone, "Execute", "27", 200);
      EXPECT_TRUE(waitFor([this] { return server->waiting() == 1; }, 5000));
      QDBusPendingCall late = call(stays, "Execute", "42", 200);
      EXPECT_TRUE(waitFor([this] { return server->waiting() == 2; }, 5000));
      withoutWaiting(quiet, "43");
      EXPECT_TRUE(waitFor([this] { return server->waiting() == 3; }, 5000));
      withoutWaiting(gone, "Exit");
      EXPECT_TRUE(waitFor([this] { return server->waiting() == 4; }, 5000));
      EXPECT_TRUE(waitFor([&late] { return late.isFinished(); }, 5000));
      staying = answer(late);
      leave(gone);
      leave(quiet);
    };
    hooks_->execute = [&](const QString& text) {
      ran << text;
      if (text == "0") stopWaiting();
      if (text == "Exit") return DdeOutcome{kDdeStatusDone, true};
      return statusFromText(text);
    };
    if (wait.behindAScriptsCommand) {
      EXPECT_EQ(answerOf(first, "Execute", "0"), " 0");
    } else {
      stopWaiting();
      started = true;
      server->resume();
    }
    EXPECT_TRUE(waitFor([&ends] { return ends == 1; }, 5000)) << "the Exit did not end the program";
    EXPECT_EQ(staying, "org.freedesktop.DBus.Error.NoReply") << "the client gave up";
    const QStringList theirs = {"27", "42", "43", "Exit"};
    EXPECT_EQ(ran, wait.behindAScriptsCommand ? QStringList{"0"} + theirs : theirs);
    EXPECT_EQ(server->waiting(), 0);
  }
}

// Closes the window that waits for a person as that person would.
void closeWindowThatWaits() {
  if (QWidget* menu = QApplication::activePopupWidget()) {
    menu->close();
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = dynamic_cast<FmMsg*>(modal))
    box->BtOk->click();
  else if (auto* form = dynamic_cast<ZkDialog*>(modal))
    DialogClose(form, kDialogCancelled);
  else if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
}

// A window that waits for a person, opened the way the program opens it;
// returns once the window has closed.
struct PersonsWindow {
  const char* what;
  std::function<void()> open;
};

// While a window waits for a person, a script's command is told at once
// that the program is busy and does not run inside that window: the
// program's box, the toolkit's file, print setup, page setup, colour and
// font dialogs, an open menu.
TEST_F(DdeServerTest, WhileAWindowWaitsForAPersonACommandIsToldAtOnceThatTheProgramIsBusy) {
  zk::test::useProgramFolder();
  ScopedHooks<PrinterHooks> printers(printerHooks());
  SetCurrentPrinter(std::make_shared<QtPrinterDevice>());
  QMenu menu;
  menu.addAction(QStringLiteral("Tile"));
  const PersonsWindow windows[] = {
      {"a box of the program's", [] { MsgShow(kMsgStyleWarning, QStringLiteral("Look."), 0); }},
      {"File > Open", [] { FileOpenCommand(); }},
      {"Print Setup", [] { PrintSetupCommand(); }},
      {"Page Setup", [] { PgSetupDialog(nullptr); }},
      {"the colour dialog", [] { ColorDialog(0); }},
      {"a font dialog",
       [] {
         bool chosen = false;
         QFontDialog::getFont(&chosen);
       }},
      {"a menu", [&menu] { menu.exec(QPoint(20, 20)); }},
  };
  QStringList ran;
  hooks_->execute = [&ran](const QString& text) {
    ran << text;
    return statusFromText(text);
  };
  QDBusConnection client = connect("script");
  for (const PersonsWindow& window : windows) {
    SCOPED_TRACE(window.what);
    ran.clear();
    DdeSetStatus(kDdeStatusDone);
    QString got = "the window did not open";
    QTimer::singleShot(0, [&] {
      const bool open = waitFor(
          [] {
            return QApplication::activeModalWidget() != nullptr ||
                   QApplication::activePopupWidget() != nullptr;
          },
          5000);
      if (!open) return;
      QDBusPendingCall pending = call(client, "Execute", "27");
      got =
          waitFor([&pending] { return pending.isFinished(); }, 2000) ? answer(pending) : "no answer at once";
      EXPECT_TRUE(ran.isEmpty()) << "ran inside the window";
      closeWindowThatWaits();
    });
    window.open();
    EXPECT_EQ(got.toStdString(), " 6");
    EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), " 6");
    pumpFor(200);
    EXPECT_TRUE(ran.isEmpty()) << "ran after the window";
    EXPECT_EQ(server->waiting(), 0);
  }
}

// Start-up waits for a person too: the port dialog of its connect, a box
// it shows. A command that comes in meanwhile is told at once that the
// program is busy, as for every other window that waits for a person.
// Through the start logo, which closes by itself, a command waits for
// start-up to end and then runs.
TEST_F(DdeServerTest, WhileStartUpWaitsForAPersonACommandIsToldAtOnceThatTheProgramIsBusy) {
  zk::test::useProgramFolder();
  struct StartUpWindow {
    const char* what;
    std::function<void()> open;
    bool waits;
  };
  const StartUpWindow windows[] = {
      {"the port dialog", [] { InstrShowConnectDialog(); }, false},
      {"a box", [] { MsgShow(kMsgStyleWarning, QStringLiteral("Look."), 0); }, false},
      {"the start logo", [] { ShowLogo(2000); }, true},
  };
  bool started = false;
  hooks_->mayRun = [&started] { return started; };
  QStringList ran;
  hooks_->execute = [&ran](const QString& text) {
    ran << text;
    return statusFromText(text);
  };
  QDBusConnection client = connect("early");
  for (const StartUpWindow& window : windows) {
    SCOPED_TRACE(window.what);
    started = false;
    ran.clear();
    DdeSetStatus(kDdeStatusStarting);
    std::optional<QDBusPendingCall> pending;
    QString got = "the window did not open";
    QTimer::singleShot(0, [&] {
      if (!waitFor([] { return DialogIsOpen(); }, 5000)) return;
      pending = call(client, "Execute", "27");
      got =
          waitFor([&pending] { return pending->isFinished(); }, 500) ? answer(*pending) : "no answer at once";
      if (!window.waits) closeWindowThatWaits();
    });
    window.open();
    EXPECT_EQ(got.toStdString(), window.waits ? "no answer at once" : " 6");
    EXPECT_TRUE(ran.isEmpty()) << "ran during start-up";
    started = true;
    server->resume();
    ASSERT_TRUE(pending && waitFor([&pending] { return pending->isFinished(); }, 5000));
    EXPECT_EQ(answer(*pending), window.waits ? " 27" : " 6");
    EXPECT_EQ(ran, window.waits ? QStringList{"27"} : QStringList{});
  }
  EXPECT_EQ(server->waiting(), 0);
}

TEST_F(DdeServerTest, ExitIsAnsweredBeforeTheProgramEndsAndWhatWaitedIsRefused) {
  QDBusConnection client = connect("exit");
  QDBusConnection other = connect("late");
  std::optional<QDBusPendingCall> exitCall;
  std::optional<QDBusPendingCall> behind;
  QString answeredBeforeEnd;
  int ends = 0;
  hooks_->execute = [&](const QString& text) {
    if (text == "Exit") {
      behind = call(other, "Execute", "0");
      waitFor([this] { return server->waiting() == 1; });
      return DdeOutcome{kDdeStatusDone, true};
    }
    return statusFromText(text);
  };
  hooks_->endProgram = [&] {
    ++ends;
    // The reply is on its way already: the client gets it while the program
    // still runs.
    if (waitFor([&exitCall] { return exitCall->isFinished(); })) answeredBeforeEnd = answer(*exitCall);
  };
  exitCall = call(client, "Execute", "Exit");
  ASSERT_TRUE(waitFor([&] { return ends == 1 && behind && behind->isFinished(); }));
  EXPECT_EQ(answeredBeforeEnd, " 0");
  EXPECT_EQ(answer(*behind), kDdeErrorEnded);
  EXPECT_EQ(answerOf(other, "Execute", "0"), kDdeErrorEnded);
  EXPECT_EQ(ends, 1);
}

TEST_F(DdeServerTest, EmptyHugeAndBinaryTextsGetAnErrorStatusAndTheServerStaysUp) {
  hooks_->execute = DdeExecute;
  appContext() = AppContext{};
  QDBusConnection client = connect("bytes");
  QString binary;
  for (char16_t c = 1; c < 0x100; ++c) binary += QChar(c);
  for (const QString& text :
       {QString(), QString(1 << 20, u'A'), QStringLiteral("Screen ") + QString(1 << 20, u' '), binary,
        QStringLiteral("Error\x1b[2J")}) {
    EXPECT_EQ(answerOf(client, "Execute", text), " 25") << text.left(16).toStdString();
  }
  EXPECT_EQ(answerOf(client, "Execute", "Exit"), " 28");
  EXPECT_EQ(answerOf(client, "Request", "DDEStatus"), " 28");
  EXPECT_FALSE(appContext().ddeCommandRunning);
}

TEST_F(DdeServerTest, ASecondServerDoesNotTakeTheName) {
  DdeServer second(connect("second"));
  EXPECT_FALSE(second.serve());
  EXPECT_EQ(DdeServer::instance(), server.get());
  DdeServer offBus{QDBusConnection(QStringLiteral("no such connection"))};
  EXPECT_FALSE(offBus.serve());
  QDBusConnection client = connect("client");
  hooks_->execute = statusFromText;
  EXPECT_EQ(answerOf(client, "Execute", "42"), " 42") << "the first server still answers";
}

}  // namespace

#include "dde_server_test.moc"
