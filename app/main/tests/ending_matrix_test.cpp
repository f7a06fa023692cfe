// Every way the program ends (SIGTERM, SIGHUP, SIGINT, a script's Exit, the
// session bus going away, the main window closed) in every state it can be
// in when it does (idle; a dialog of the program's open; a dialog of the
// toolkit's open; a transfer whose instrument answers, answers slowly,
// pauses inside its reply, falls silent or hangs up; scripts' commands
// queued behind a script's transfer). Each ends within the short time-out
// and a second (with a margin for a loaded machine; the faults this holds
// took ten seconds more), shuts down only once the transfer has returned,
// and leaves an instrument that answered as it was found: not on hold, at
// the rate it was found at. One that fell silent is given up and sent
// nothing more. A queued command never starts: its script is answered
// before the program ends. The record's live endings show the same endings
// as a user meets them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "link/comm/ending.h"
#include "link/connect/connection.h"
#include "link/wait/line_wait.h"
#include "main/app_context.h"
#include "main/automation/dde_server.h"
#include "main/automation/dde_turn.h"
#include "main/dde_commands.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/term_signal.h"
#include "main/tests/main_window_fixture.h"
#include "main/wiring.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/dialogs/zk_dialog.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/status/ready_state.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/tests/waveform_fixture.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"
#include "zktest/private_bus.h"

namespace zk::testing {
namespace {

constexpr int16_t kP59B = 23;
constexpr int32_t kFirstRate = 9600;
const std::string kRateBack = "PC 9600";
constexpr int32_t kHoldBit = 0x0100;
// What a loaded machine may add to an ending's bound: the faults held here
// took ten seconds more than it.
constexpr int kLoadMarginMs = 3000;
// Scripts' commands that wait behind a script's transfer.
constexpr int kQueued = 5;

enum class State {
  kIdle,
  kProgramsDialog,
  kToolkitDialog,
  kAnswering,
  kSlow,
  kPausing,
  kSilent,
  kHungUp,
  kScriptsQueued
};
enum class Ending { kSigterm, kSighup, kSigint, kScriptExit, kBusGone, kWindowClosed };

struct StateCase {
  State state;
  const char* name;
  bool answers;  // the instrument answers to the end: it is left as found
  bool dialog;   // a window waits for the user: the main window cannot be closed
};
constexpr StateCase kStates[] = {
    {State::kIdle, "Idle", true, false},
    {State::kProgramsDialog, "ProgramsDialog", true, true},
    {State::kToolkitDialog, "ToolkitDialog", true, true},
    {State::kAnswering, "TransferAnswering", true, false},
    {State::kSlow, "TransferSlow", true, false},
    {State::kPausing, "TransferPausing", true, false},
    {State::kSilent, "TransferSilent", false, false},
    {State::kHungUp, "TransferHungUp", false, false},
    {State::kScriptsQueued, "ScriptsQueued", true, false},
};

struct EndingCase {
  Ending ending;
  const char* name;
  bool server;  // the ending a server meets (no user is there)
};
constexpr EndingCase kEndings[] = {
    {Ending::kSigterm, "Sigterm", false}, {Ending::kSighup, "Sighup", false},
    {Ending::kSigint, "Sigint", false},   {Ending::kScriptExit, "ScriptExit", true},
    {Ending::kBusGone, "BusGone", true},  {Ending::kWindowClosed, "WindowClosed", false},
};

struct Cell {
  StateCase state;
  EndingCase ending;
};
void PrintTo(const Cell& c, std::ostream* out) { *out << c.state.name << " x " << c.ending.name; }

std::vector<Cell> allCells() {
  std::vector<Cell> cells;
  for (const StateCase& s : kStates) {
    for (const EndingCase& e : kEndings) {
      // A window that waits for the user keeps the main window from being
      // closed: the user answers it first.
      if (s.dialog && e.ending == Ending::kWindowClosed) continue;
      // A script's Exit queued behind other scripts' commands waits its
      // turn: they run first, as they were sent (dde_server_test).
      if (s.state == State::kScriptsQueued && e.ending == Ending::kScriptExit) continue;
      cells.push_back({s, e});
    }
  }
  return cells;
}

// A dialog of the program's that waits for the user.
class WaitingForm : public ZkDialog {
 protected:
  void formLoad() override { DialogOnLoad(this, false); }
  void formUnload() override { DialogOnUnload(); }
};

class EndingMatrix : public FetchTest, public ::testing::WithParamInterface<Cell> {
 protected:
  void SetUp() override {
    // The program's hooks first; the fixtures' line and windows over them.
    WireServices();
    FetchTest::SetUp();
    program.install();
    life_->iniSaveAll = [] {};
    life_->windowAskSave = [](int16_t) { return true; };
    life_->endProgram = [this] {
      if (took < 0) took = sinceAsked.elapsed();
      ++ended;
      QCoreApplication::exit(0);
    };
    life_->instrDisconnect = [this](bool restore) {
      disconnectedInside = StatBusyDepth() > 0 || LinkWaitDepth() > 0;
      InstrDisconnect(restore);
    };
    msgBox_->programEnding = [] { return appContext().ending; };
    program.open();
    program.main->show();
  }
  void TearDown() override {
    poll.stop();
    scripts.clear();
    server.reset();
    if (bus) {
      QDBusConnection::disconnectFromBus(QStringLiteral("ending-matrix-client"));
      QDBusConnection::disconnectFromBus(QStringLiteral("ending-matrix-server"));
    }
    // The test program's own event loops run again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    LinkWaitFor(1);
    // The windows a transfer filled give their records back.
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowOnUnload(n);
    }
    program.close();
    FetchTest::TearDown();
  }

  int heardCount(const std::string& command) const {
    int n = 0;
    for (const sim::LogEntry& e : sim->log()) n += e.command == command ? 1 : 0;
    return n;
  }
  std::string lastHeard() const {
    const std::vector<std::string> all = heard();
    return all.empty() ? std::string() : all.back();
  }

  // The instrument in the state, found at the first rate and running at
  // the program's; true once the state stands, when the ending is asked.
  std::function<bool()> enter(State state) {
    startWith(kP59B, rampTrace(1200));
    linkState().firstContactBaud = kFirstRate;
    linkState().debts.rate = kFirstRate;
    sim->setPacing(true);
    const int32_t shortMs = linkState().shortTimeout;
    switch (state) {
      case State::kIdle:
        return [] { return true; };
      case State::kProgramsDialog:
        QTimer::singleShot(0, [] {
          WaitingForm form;
          DialogShowModal(&form);
        });
        return [] { return DialogIsOpen(); };
      case State::kToolkitDialog:
        QTimer::singleShot(0, [] { CommandRun(Cmd::kFileOpen); });
        return [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; };
      case State::kAnswering:
        QTimer::singleShot(0, [] { CommandRun(Cmd::kReadInputsAB); });
        return [this] { return heardCount("QW10") >= 1; };
      case State::kSlow: {
        // Its blocks come well within the short time-out of each other, and
        // in all for longer than the ending's bound.
        content().screenBlockSize = 100;
        sim::Fault slow;
        slow.blockDelay = std::chrono::milliseconds(shortMs * 6 / 10);
        sim->setFault("QP", slow);
        QTimer::singleShot(0, [] { CommandRun(Cmd::kActualScreen); });
        return [this] { return heardCount("0") >= 2; };
      }
      case State::kPausing:
      case State::kSilent:
      case State::kHungUp: {
        sim::Fault inside;
        inside.stallAfter = 40;
        inside.stallFor = std::chrono::milliseconds(state == State::kPausing ? shortMs * 6 / 10 : 60000);
        inside.hangUp = state == State::kHungUp;
        sim->setFault("QW", inside);
        QTimer::singleShot(0, [] { CommandRun(Cmd::kReadInputsAB); });
        QElapsedTimer* heardAt = &sinceHeard;
        return [this, heardAt] {
          if (heardCount("QW10") < 1) return false;
          if (!heardAt->isValid()) heardAt->start();
          // Inside the pause (or the silence), before it is over.
          return heardAt->elapsed() >= 100;
        };
      }
      case State::kScriptsQueued: {
        // A script's transfer runs, the others' commands wait behind it.
        bus = std::make_unique<test::PrivateBus>();
        server = std::make_unique<DdeServer>(
            QDBusConnection::connectToBus(bus->address(), QStringLiteral("ending-matrix-server")));
        EXPECT_TRUE(server->serve());
        QDBusConnection client =
            QDBusConnection::connectToBus(bus->address(), QStringLiteral("ending-matrix-client"));
        for (int i = 0; i <= kQueued; ++i) {
          QDBusMessage m = QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, kDdeInterface,
                                                          QStringLiteral("Execute"));
          m << QStringLiteral("Waveform A,B");
          scripts.push_back(client.asyncCall(m, 120000));
        }
        return [this] { return heardCount("QW10") >= 1 && server->waiting() == kQueued; };
      }
    }
    return [] { return true; };
  }

  void askToEnd(Ending ending) {
    sinceAsked.start();
    switch (ending) {
      case Ending::kSigterm:
        std::raise(SIGTERM);
        break;
      case Ending::kSighup:
        std::raise(SIGHUP);
        break;
      case Ending::kSigint:
        std::raise(SIGINT);
        break;
      case Ending::kScriptExit:
        // What the server does with an Exit in its turn: once the command
        // before it has returned (a window that waits for a person has it
        // answered as busy).
        exitInItsTurn();
        break;
      case Ending::kBusGone:
        DdeBusGone();
        break;
      case Ending::kWindowClosed:
        program.main->close();
        break;
    }
  }

  void exitInItsTurn() {
    QTimer* turn = new QTimer(&poll);
    turn->setInterval(2);
    QObject::connect(turn, &QTimer::timeout, turn, [this, turn] {
      const DdeTurn now = DdeTurnNow();
      if (now == DdeTurn::kWait) return;
      turn->stop();
      // The ending is asked when the Exit runs: the transfer before it ran
      // to its own end.
      sinceAsked.start();
      exitAfterATransfer = StatBusyDepth() == 0 && heardCount("QW10") + heardCount("0") > 0;
      if (now == DdeTurn::kRefuse) {
        // Answered busy: the program runs on; the fixture ends it.
        exitRefused = true;
        ProjTerminate();
        return;
      }
      if (DdeExecute(QStringLiteral("Exit")).endsProgram) DdeFinishExit();
    });
    turn->start();
  }

  MainWindowOverFetch program;
  ScopedHooks<LifecycleHooks> life_{lifecycleHooks()};
  bool exitRefused = false;
  // The Exit ran once a transfer before it had ended by itself, as after
  // any transfer: what that transfer left is its own (the faults' cases).
  bool exitAfterATransfer = false;
  TermSignalNotifier term{[] { ProjTerminate(); }};
  QTimer poll;
  QElapsedTimer sinceAsked;
  QElapsedTimer sinceHeard;
  qint64 took = -1;
  int ended = 0;
  bool disconnectedInside = false;
  std::unique_ptr<test::PrivateBus> bus;
  std::unique_ptr<DdeServer> server;
  std::vector<QDBusPendingCall> scripts;
};

TEST_P(EndingMatrix, EndsWithinTheBoundAndLeavesAnAnsweringInstrumentAsFound) {
  const Cell& c = GetParam();
  appContext().runMode = c.ending.server ? kRunServer : kRunInteractive;
  const std::function<bool()> stands = enter(c.state.state);
  const Ending ending = c.ending.ending;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, &poll, [this, stands, ending] {
    if (!stands()) return;
    poll.stop();
    askToEnd(ending);
  });
  poll.start();
  // A window the ending left open is closed at last, as a person would, so
  // that the test ends and tells.
  QTimer::singleShot(20000, &poll, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      dialog->done(QDialog::Rejected);
  });
  ASSERT_TRUE(QTest::qWaitFor([this] { return ended > 0 || exitRefused; }, 30000))
      << "the program did not end";
  if (exitRefused) {
    // A window waits for a person: the script hears " 6" (busy), and the
    // program runs on.
    EXPECT_TRUE(c.state.dialog) << "a script's Exit was refused while nobody was waited for";
    std::printf("ending matrix: %s x %s: answered busy, the program runs on\n", c.state.name, c.ending.name);
    return;
  }
  const int32_t bound = linkState().shortTimeout + 1000;
  const std::string last = lastHeard();
  std::printf("ending matrix: %s x %s: %lld ms, the instrument heard last: %s\n", c.state.name, c.ending.name,
              static_cast<long long>(took), last.c_str());
  EXPECT_LE(took, bound + kLoadMarginMs) << "the ending took longer than the short time-out and a second";
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(disconnectedInside) << "the shut-down ran inside the transfer";
  EXPECT_FALSE(CommPortOpen());
  if (c.state.state == State::kScriptsQueued) {
    // The queued commands never started, and each script heard so: the
    // program ended (busy while a close, which its user may refuse, waits).
    EXPECT_EQ(heardCount("QW10"), 1) << "a queued transfer started";
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
          for (const QDBusPendingCall& call : scripts)
            if (!call.isFinished()) return false;
          return true;
        },
        2000))
        << "a queued script was not answered";
    for (std::size_t i = 1; i < scripts.size(); ++i) {
      QDBusPendingReply<QString> reply = scripts[i];
      const QString answer = reply.isError() ? reply.error().name() : reply.value();
      EXPECT_TRUE(answer == QLatin1String(kDdeErrorEnded) ||
                  (ending == Ending::kWindowClosed && answer == QLatin1String(" 6")))
          << "queued script " << i << " was answered " << answer.toStdString();
    }
  }
  if (exitAfterATransfer) return;
  if (c.state.answers) {
    EXPECT_FALSE(InstrGivenUp()) << "an instrument that answered was given up";
    EXPECT_EQ(last, kRateBack) << "the rate it was found at was not set back";
    EXPECT_EQ(sim->rate(), kFirstRate);
    EXPECT_EQ(sim->profile().status & kHoldBit, 0) << "the instrument was left on hold";
  } else if (c.state.state == State::kSilent) {
    EXPECT_TRUE(InstrGivenUp());
    EXPECT_EQ(last, "QW10") << "a silent instrument was sent more";
  } else {
    EXPECT_EQ(last, "QW10") << "a line that hung up was sent more";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStateEveryEnding, EndingMatrix, ::testing::ValuesIn(allCells()),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                           return std::string(info.param.state.name) + "_" + info.param.ending.name;
                         });

}  // namespace
}  // namespace zk::testing
