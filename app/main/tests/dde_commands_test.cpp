// The automation commands: what each command text runs and the status it
// leaves, the connect step in each mode, the boxes nobody waits for in
// server mode, and "Exit".
#include <gtest/gtest.h>

#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/dde_commands.h"
#include "main/tests/lifecycle_fixture.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/commands/automation_workers.h"

namespace {

using namespace zk;

class DdeCommandsTest : public zk::test::LifecycleTest {
 protected:
  // The scoped hooks below are members, so they have saved the real hooks before this body
  // overwrites them.
  DdeCommandsTest() {
    texts_.set(12510, "Error %s.");
    AutomationWorkers& a = automationWorkers();
    // Notes the running flag and the unattended state as they are during the call, since both may
    // have changed again by the time DdeExecute returns.
    a.scrFetchActual = [this](const ScriptRefill&) {
      trace << QStringLiteral("ScrFetchActual(running=%1,unattended=%2)")
                   .arg(appContext().ddeCommandRunning)
                   .arg(MsgIsUnattended());
      return screenWindow;
    };
    a.windowCopyGraphics = [this](int16_t w) { trace << QStringLiteral("WindowCopyGraphics(%1)").arg(w); };
    a.wavReadInputs = [this](int16_t selection, const ScriptRefill&) {
      trace << QStringLiteral("WavCmdReadInputs(%1)").arg(selection);
      return waveformWindow;
    };
    a.clipCopyData = [this](int16_t w) { trace << QStringLiteral("ClipCmdCopyData(%1)").arg(w); };
    a.metGetReadingsForDde = [this](const DdeReadingIds& ids, bool copy, QString& text) {
      QStringList asked;
      for (const int16_t id : ids)
        if (id != 0) asked << QString::number(id);
      // Places count: the first id sits where its part stood.
      trace << QStringLiteral("MetGetReadingsForDde(%1;first=%2;clip=%3)")
                   .arg(asked.join(u','))
                   .arg(ids[0])
                   .arg(copy);
      // The text is filled in whatever status is returned, which lets a test see that a failed
      // reading's text is not passed on.
      text = QStringLiteral("\"V DC\"\t1.5E+0\t\"V\"");
      return readingStatus;
    };
    // The rate is noted at the moment of the call, to show what the connect step had set it to
    // beforehand.
    lifecycleHooks().instrConnectOrAsk = [this](bool stored) {
      trace << QStringLiteral("InstrConnectOrAsk(%1,baud=%2)").arg(stored).arg(linkState().configuredBaud);
      linkState().connected = instrumentThere;
    };
    linkHooks().connect = [this](int16_t port, int32_t& baud, bool report) {
      trace << QStringLiteral("InstrConnect(%1,%2,%3)").arg(port).arg(baud).arg(report);
      // The rate is passed by reference; the changed value stands for one found by searching and
      // must find its way into the link state.
      baud = 38400;
      linkState().connected = instrumentThere;
    };
    msgBox_->showUnattended = [this](const MsgBoxRequest& r) { trace << "Unattended(" + r.text + ")"; };
    linkState().connected = false;
    linkState().configuredPort = 3;
    linkState().configuredBaud = 19200;
    DdeSetStatus(kDdeStatusDone);
    DdeSetReading(QString());
  }
  // The link state and the status and reading items are not hooks, so nothing else puts them back
  // for the next test.
  ~DdeCommandsTest() override {
    linkState().connected = false;
    linkState().configuredPort = kLowestComPort;
    linkState().configuredBaud = 19200;
    DdeSetStatus(kDdeStatusDone);
    DdeSetReading(QString());
  }

  // Runs a command that must not end the program and gives its status as the client reads it, such
  // as " 0" with its leading blank. An "Exit" that succeeds needs DdeExecute itself.
  QString run(const QString& text) {
    const DdeOutcome outcome = DdeExecute(text);
    EXPECT_FALSE(outcome.endsProgram);
    return DdeStatusText(outcome.status);
  }

  int16_t screenWindow = 5;
  int16_t waveformWindow = 7;
  int16_t readingStatus = kDdeStatusDone;
  bool instrumentThere = true;
  // The scoped hooks put the real functions back when the test ends, so a test may replace any of
  // them freely.
  ScopedHooks<AutomationHooks> automation_{automationHooks()};
  ScopedHooks<AutomationWorkers> workers_{automationWorkers()};
  ScopedHooks<LinkHooks> link_{linkHooks()};
};

TEST_F(DdeCommandsTest, EachCommandRunsItsWorkersAndLeavesItsStatus) {
  const QString running = "ScrFetchActual(running=1,unattended=0)";
  struct Case {
    const char* text;
    bool connected;
    const char* status;
    QStringList calls;
  };
  // Input A alone is selection 0, B alone 1 and both 2, in either order; readings 1 and 2 become
  // ids 11 and 21. Command words are case-sensitive. "Waveform C" gives 25 when connected but 27
  // when not, so the connect step comes before the check of the arguments.
  const Case cases[] = {
      {"Connect", true, " 0", {}},
      {"Screen", true, " 0", {running, "WindowCopyGraphics(5)"}},
      {"Waveform A,B", true, " 0", {"WavCmdReadInputs(2)", "ClipCmdCopyData(7)"}},
      {"Waveform B, A", true, " 0", {"WavCmdReadInputs(2)", "ClipCmdCopyData(7)"}},
      {"Waveform B", true, " 0", {"WavCmdReadInputs(1)", "ClipCmdCopyData(7)"}},
      // Only the first two comma parts count.
      {"Waveform A,B,C", true, " 0", {"WavCmdReadInputs(0)", "ClipCmdCopyData(7)"}},
      {"  Waveform   A  ", true, " 25", {}},
      {"Waveform C", true, " 25", {}},
      {"Waveform", true, " 25", {}},
      {"waveform A", true, " 25", {}},
      {"Reading 1,2,NoClip", true, " 0", {"MetGetReadingsForDde(11,21;first=11;clip=0)"}},
      {"Reading 2", true, " 0", {"MetGetReadingsForDde(21;first=21;clip=1)"}},
      {"Reading ,2", true, " 0", {"MetGetReadingsForDde(21;first=0;clip=1)"}},
      {"Reading NoClip,1", true, " 25", {}},
      {"Reading 3", true, " 25", {}},
      {"Exit", true, " 28", {}},
      {"Status", true, " 25", {}},
      {"", true, " 25", {}},
      // Not connected: the connect step runs and finds nothing.
      {"Connect", false, " 27", {"InstrConnectOrAsk(1,baud=0)"}},
      {"Screen", false, " 27", {"InstrConnectOrAsk(1,baud=0)"}},
      {"Waveform A", false, " 27", {"InstrConnectOrAsk(1,baud=0)"}},
      {"Reading 1", false, " 27", {"InstrConnectOrAsk(1,baud=0)"}},
      {"Waveform C", false, " 27", {"InstrConnectOrAsk(1,baud=0)"}},
      {"Exit", false, " 28", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    trace.clear();
    linkState().connected = c.connected;
    // Makes the connect step fail in the unconnected cases. The connected ones never reach it, as
    // their calls show.
    instrumentThere = false;
    EXPECT_EQ(run(c.text), c.status);
    EXPECT_EQ(trace, c.calls);
    // The status stays readable as an item after the command, with the same text.
    EXPECT_EQ(DdeStatusItem(), c.status);
    // The flag must be cleared after refused and failed commands as well.
    EXPECT_FALSE(appContext().ddeCommandRunning);
  }
}

TEST_F(DdeCommandsTest, WhatNothingCameOfLeavesTheClipboardAndTheReadingsAlone) {
  linkState().connected = true;
  screenWindow = 0;
  waveformWindow = 0;
  readingStatus = kDdeStatusNoReading;
  EXPECT_EQ(run("Screen"), " 42");
  EXPECT_EQ(run("Waveform A"), " 42");
  EXPECT_EQ(run("Reading 1"), " 41");
  // Matches both WindowCopyGraphics and ClipCmdCopyData, so neither may have run for window 0.
  EXPECT_FALSE(trace.join(u' ').contains("Copy"));
  EXPECT_EQ(DdeReadingItem(), "");

  readingStatus = kDdeStatusDone;
  EXPECT_EQ(run("Reading 1"), " 0");
  EXPECT_EQ(DdeReadingItem(), "\"V DC\"\t1.5E+0\t\"V\"");
  // A failing worker is reported and counts as nothing fetched.
  automationWorkers().wavReadInputs = [](int16_t, const ScriptRefill&) -> int16_t {
    throw std::runtime_error("broken");
  };
  // Catches the failure report in a list, where it would otherwise go to a system box.
  ScopedHooks<FailureHooks> failures(failureHooks());
  QStringList reports;
  failures->systemBox = [&reports](const QString&, const QString& text) { reports << text; };
  // The exception ends in the same status as window 0 and does not leave DdeExecute.
  EXPECT_EQ(run("Waveform A"), " 42");
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains("WavCmdReadInputs")) << reports[0].toStdString();
}

TEST_F(DdeCommandsTest, TheConnectStepSearchesTheRateAndAsksNobodyInServerMode) {
  for (const bool server : {false, true}) {
    SCOPED_TRACE(server);
    trace.clear();
    appContext().runMode = server ? kRunServer : kRunInteractive;
    linkState().connected = false;
    // Set back in each round, because the connect step changes it: to 0 before an interactive
    // connect, to the found rate in server mode.
    linkState().configuredBaud = 19200;
    instrumentThere = true;
    EXPECT_EQ(run("Connect"), " 0");
    // Interactive: the silent connect and the port dialog as usual; server:
    // only the connect on the stored port, whatever the stored flag says.
    const QString expected = server ? "InstrConnect(3,0,0)" : "InstrConnectOrAsk(1,baud=0)";
    EXPECT_EQ(trace, QStringList{expected});
    EXPECT_EQ(linkState().configuredBaud, server ? 38400 : 0);
    trace.clear();
    // The first command left the link connected, so this one succeeds without a call.
    EXPECT_EQ(run("Connect"), " 0");
    EXPECT_TRUE(trace.isEmpty()) << "connected: nothing to do";
  }
}

TEST_F(DdeCommandsTest, ErrorShowsTheCodesBoxAndOnlyServerModeDoesNotWaitForIt) {
  struct Case {
    const char* text;
    const char* status;
    const char* box;
  };
  // After a blank the rest must be a whole number: "Error 12x" is refused. Without one, leading
  // digits are enough and none count as 0: "Error12x" gives 12, "Errorx" gives 0. The code has to
  // fit 16 bits, so -32768 passes and 99999 does not.
  const Case cases[] = {
      {"Error 12", " 0", "Error 12."}, {"Error12", " 0", "Error 12."},
      {"Errorx", " 0", "Error 0."},    {"Error", " 0", "Error 0."},
      {"ErrorX 8", " 0", "Error 8."},  {"Error12x", " 0", "Error 12."},
      {"Error 12x", " 25", nullptr},   {"Error 99999", " 25", nullptr},
      {"Error99999", " 25", nullptr},  {"Error -32768", " 0", "Error -32768."},
      {"error 12", " 25", nullptr},
  };
  for (const bool server : {false, true}) {
    appContext().runMode = server ? kRunServer : kRunInteractive;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + (server ? " server" : " interactive"));
      trace.clear();
      EXPECT_EQ(run(c.text), c.status);
      QStringList expected;
      // No box is expected for a refused text. The trace holds nothing but the box, so the command
      // does not try to connect either, although the link is down.
      if (c.box != nullptr) expected << (server ? "Unattended(" : "Msg(") + QString(c.box) + ")";
      EXPECT_EQ(trace, expected);
    }
  }
}

TEST_F(DdeCommandsTest, InServerModeABoxDuringACommandIsNotWaitedForAndAfterItIsAgain) {
  appContext().runMode = kRunServer;
  linkState().connected = false;
  // The connect reports a rate the model cannot take, as the search does.
  linkHooks().connect = [](int16_t, int32_t& baud, bool) {
    // Shown from inside the connect, while the command is still running.
    MsgShowById1(12750, "19200");
    baud = 19200;
    linkState().connected = true;
  };
  texts_.set(12750, "This baud rate is not available. %s baud is used instead.");
  EXPECT_EQ(run("Connect"), " 0");
  EXPECT_EQ(trace, QStringList{"Unattended(This baud rate is not available. 19200 baud is used instead.)"});
  // The run mode is still server here; it is the end of the command that makes boxes wait again.
  EXPECT_FALSE(MsgIsUnattended());
  trace.clear();
  MsgShowById1(12750, "38400");
  EXPECT_EQ(trace, QStringList{"Msg(This baud rate is not available. 38400 baud is used instead.)"});
}

TEST_F(DdeCommandsTest, TextsThatCannotBeCommandsAreRefusedUnread) {
  // With the link up, status 25 can only come from the text, not from a failed connect.
  linkState().connected = true;
  QString controls;
  // Every control character from 1 to 31 in one text.
  for (char16_t c = 1; c < 32; ++c) controls += QChar(c);
  const QString texts[] = {
      QString(1 << 20, u'x'),
      QStringLiteral("Screen") + QString(kDdeCommandMaxLength, u' '),
      QStringLiteral("Waveform A,\x02"),
      QStringLiteral("Error\x01"),
      QStringLiteral("Screen\x7f"),
      QStringLiteral("Screen") + QChar(0x85),
      controls,
  };
  for (const QString& text : texts) {
    trace.clear();
    EXPECT_EQ(run(text), " 25") << text.left(20).toStdString();
    EXPECT_TRUE(trace.isEmpty());
  }
  // "Screen" has 6 characters, so this text is exactly the longest allowed, and its trailing
  // blanks do no harm. The one refused above is 6 longer.
  EXPECT_EQ(run(QStringLiteral("Screen") + QString(kDdeCommandMaxLength - 6, u' ')), " 0");
}

TEST_F(DdeCommandsTest, ExitSavesTheSettingsAnswersAndThenShutsDown) {
  start({"-s"});
  trace.clear();
  // Starts from another status, so that the " 0" read below must have been set by the command.
  DdeSetStatus(kDdeStatusNotConnected);
  // Called directly, because run() expects that the program does not end.
  const DdeOutcome outcome = DdeExecute("Exit");
  EXPECT_TRUE(outcome.endsProgram);
  EXPECT_EQ(outcome.status, kDdeStatusDone);
  EXPECT_EQ(DdeStatusItem(), " 0");
  // The close query saves and asks nothing while a command runs; shut-down
  // waits until the client has its answer.
  EXPECT_EQ(trace, QStringList{"IniSaveAll"});
  EXPECT_FALSE(ProjShutdownDone());
  // The second half of "Exit", which the caller runs once the answer is out: it removes the
  // keyboard hook, disconnects and marks the shutdown as done.
  DdeFinishExit();
  EXPECT_EQ(trace, (QStringList{"IniSaveAll", "KeyboardHookRemove", "InstrDisconnect(1)"}));
  EXPECT_TRUE(ProjShutdownDone());
}

TEST_F(DdeCommandsTest, ExitWhileTheProgramIsBusyStillSavesTheSettings) {
  start({"-s"});
  trace.clear();
  // A busy program puts off an ordinary close request; the command must get through all the same.
  StatSetBusy();
  const DdeOutcome outcome = DdeExecute("Exit");
  // Balances the busy call before anything is checked, so that a failed check cannot leave the
  // program busy.
  StatSetReady();
  EXPECT_TRUE(outcome.endsProgram);
  EXPECT_EQ(trace, QStringList{"IniSaveAll"});
}

}  // namespace
