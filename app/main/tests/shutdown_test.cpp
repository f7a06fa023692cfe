// The close query in each state of the program, and shut-down in order.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTest>
#include <functional>

#include "main/dde_commands.h"
#include "main/end_request.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "main/tests/lifecycle_fixture.h"
#include "services/ui/dialogs/zk_dialog.h"

namespace {

using namespace zk;
using zk::test::LifecycleTest;

TEST_F(LifecycleTest, TheCloseQueryAnswersForEveryStateAndSavesPastTheReadyTest) {
  enum State { kReady, kBusy, kTransfer };
  struct Case {
    const char* name;
    State state;
    int16_t mode;
    bool ddeRunning;
    bool mayAsk;
    bool saveAnswer;
    int16_t answer;
    bool result;
    QStringList calls;
  };
  const QString ask = "Msg(Other programs may still use this program. Exit anyway?)";
  const Case cases[] = {
      {"busy", kBusy, kRunInteractive, false, true, true, kMsgYes, false, {}},
      {"transfer running", kTransfer, kRunServer, false, true, true, kMsgYes, false, {}},
      {"nothing modified",
       kReady,
       kRunInteractive,
       false,
       true,
       true,
       kMsgYes,
       true,
       {"WindowAskSave(0)", "IniSaveAll"}},
      {"save questions cancelled",
       kReady,
       kRunInteractive,
       false,
       true,
       false,
       kMsgYes,
       false,
       {"WindowAskSave(0)", "IniSaveAll"}},
      {"server, yes", kReady, kRunServer, false, true, true, kMsgYes, true, {ask, "IniSaveAll"}},
      {"server, no", kReady, kRunServer, false, true, true, kMsgNo, false, {ask, "IniSaveAll"}},
      {"server, may not ask", kReady, kRunServer, false, false, true, kMsgNo, true, {"IniSaveAll"}},
      {"server, command running", kReady, kRunServer, true, true, true, kMsgYes, false, {"IniSaveAll"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    appContext().runMode = c.mode;
    appContext().ddeCommandRunning = c.ddeRunning;
    saveAnswer = c.saveAnswer;
    answer = c.answer;
    if (c.state != kReady) StatSetBusy();
    bool mayAsk = c.mayAsk;
    EXPECT_EQ(ProjQueryClose(mayAsk), c.result);
    EXPECT_EQ(trace, c.calls);
    if (c.state != kReady) StatSetReady();
    EXPECT_EQ(StatBusyDepth(), 0);
  }
}

TEST_F(LifecycleTest, AnOpenDialogRefusesTheCloseSilently) {
  ZkDialog dialog;
  DialogOnLoad(&dialog, false);
  bool mayAsk = true;
  EXPECT_FALSE(ProjQueryClose(mayAsk));
  EXPECT_TRUE(trace.isEmpty());
  DialogOnUnload();
}

// The reading logs are settled once the line is let go, and once only.
TEST_F(LifecycleTest, ShutDownUnhooksDisconnectsAndThenSettlesTheReadingLogs) {
  start({});
  trace.clear();
  appContext().keyboardHookInstalled = true;
  ProjShutdown();
  EXPECT_EQ(trace, (QStringList{"KeyboardHookRemove", "InstrDisconnect(1)"}));
  EXPECT_EQ(settledAfter, (std::vector<QStringList>{{"KeyboardHookRemove", "InstrDisconnect(1)"}}));
  EXPECT_TRUE(ProjShutdownDone());
  trace.clear();
  ProjShutdown();
  EXPECT_TRUE(trace.isEmpty()) << "shut-down runs once";
  EXPECT_EQ(settledAfter.size(), 1u);
}

// File > Exit and a script's Exit end the program as a signal does: it is
// ending before the instrument is let go, so that a box raised meanwhile
// (a failure of the last commands) is not waited for.
TEST_F(LifecycleTest, TheOrdinaryEndingIsEndingBeforeTheInstrumentIsLetGo) {
  start({});
  bool ending = false;
  lifecycleHooks().instrDisconnect = [&ending](bool) { ending = appContext().ending; };
  ProjShutdown();
  EXPECT_TRUE(ending);
}

// A request to end in the middle of a command: the command is asked to
// stop, and the shut-down waits for it to return, also for a script's
// command, which is not marked busy and runs the event loop outside the
// link's waits (its window is drawn).
TEST_F(LifecycleTest, TerminationSavesTheSettingsAndShutsDownWithoutQuestions) {
  struct Running {
    const char* name;
    std::function<void(bool)> runs;
  };
  const Running commands[] = {
      {"a command", [](bool on) { on ? StatSetBusy() : StatSetReady(); }},
      {"a script's command", [](bool on) { appContext().ddeCommandRunning = on; }},
  };
  for (const Running& command : commands) {
    SCOPED_TRACE(command.name);
    start({});
    trace.clear();
    command.runs(true);
    ProjTerminate();
    QTest::qWait(100);
    EXPECT_EQ(trace, QStringList{"IniSaveAll"});
    EXPECT_EQ(MenuStopState(), kStopRequested);
    command.runs(false);
    EXPECT_TRUE(QTest::qWaitFor(ProjShutdownDone, 1000));
    EXPECT_EQ(trace, (QStringList{"IniSaveAll", "KeyboardHookRemove", "InstrDisconnect(1)"}));
  }
}

// The main window closed while a command runs, then, before the command
// has returned, an ending nobody is asked about (a logout closes the
// windows and then signals; a server's script Exit; its bus going away):
// the ending takes the close's place. The program shuts down once the
// command has returned, as that ending does, and the close, whose question
// nobody would be there to answer, never runs.
TEST_F(LifecycleTest, AnEndingTakesThePlaceOfAPendingClose) {
  struct Later {
    const char* name;
    bool server;
    void (*end)();
  };
  const Later endings[] = {
      {"a request to end", false, ProjTerminate},
      {"a script's Exit", true, DdeFinishExit},
      {"the session bus going away", true, DdeBusGone},
  };
  for (const Later& later : endings) {
    SCOPED_TRACE(later.name);
    start({});
    appContext().runMode = later.server ? kRunServer : kRunInteractive;
    trace.clear();
    StatSetBusy();
    int closes = 0;
    ProjCloseOnceReturned([&closes] { ++closes; });
    later.end();
    EXPECT_FALSE(ProjShutdownDone()) << "shut down inside the command";
    StatSetReady();
    EXPECT_TRUE(QTest::qWaitFor(ProjShutdownDone, 2000)) << "the ending was dropped";
    EXPECT_EQ(closes, 0) << "the close's question was asked at an ending";
    EXPECT_FALSE(trace.join(u' ').contains(QStringLiteral("WindowAskSave")))
        << trace.join(u' ').toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("InstrDisconnect(1)"))) << trace.join(u' ').toStdString();
  }
}

// A close that waits for its command runs once the command has returned
// and no window waits any more. A script's command is not marked busy, so
// the user may open a window while it runs (here a toolkit's dialog, which
// the close query does not see): the close waits for the user to answer it
// and then asks its questions; it neither runs past it nor is dropped.
TEST_F(LifecycleTest, APendingCloseWaitsForAWindowTheUserOpened) {
  start({});
  trace.clear();
  appContext().ddeCommandRunning = true;
  int closes = 0;
  ProjCloseOnceReturned([&closes] { ++closes; });
  QDialog opened;
  opened.setWindowModality(Qt::ApplicationModal);
  opened.show();
  appContext().ddeCommandRunning = false;
  // The close looks every 20 ms whether it may run.
  QTest::qWait(300);
  EXPECT_EQ(closes, 0) << "the close ran while the user's window waited";
  EXPECT_TRUE(ProjEndPending()) << "the close was dropped";
  EXPECT_FALSE(ProjShutdownDone());
  opened.reject();
  EXPECT_TRUE(QTest::qWaitFor([&closes] { return closes == 1; }, 2000));
  EXPECT_FALSE(ProjEndPending());
}

}  // namespace
