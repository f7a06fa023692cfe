// A script's command that comes in over the bus while the user's own command
// works the simulated instrument: it never runs inside the user's command.
// During a fetch of inputs A and B it waits until the fetch has ended and
// then runs; during a logging run, which goes on for minutes, the script
// hears at once that the program is busy. Either way the user's command
// ends as it would have without the script, and the instrument is released.
// Afterwards, a script's screen or waveforms leave the user's window of
// that kind as the user left it.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/automation/dde_server.h"
#include "main/dde_commands.h"
#include "main/tests/main_window_fixture.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "meter/logging/logging_run.h"
#include "meter/tests/logging_fixture.h"
#include "screen/commands/screen_fetch.h"
#include "screen/tests/fetch_fixture.h"
#include "services/ui/commands/automation_workers.h"
#include "services/ui/commands/command_registry.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/document/trace_copy.h"
#include "waveform/tests/waveform_fixture.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"
#include "zktest/dialog_driver.h"
#include "zktest/private_bus.h"
#include "zktest/pump_events.h"

namespace zk::testing {
namespace {

constexpr int16_t kP59B = 23;
constexpr const char* kTwoReadings = "11,1,1,1,1,0,12345E-04,21,1,2,2,1,0,-2500E-03";

// The reply text of a finished call, or its error's name.
QString replyOf(const QDBusPendingCall& pending) {
  QDBusPendingReply<QString> reply = pending;
  return reply.isError() ? reply.error().name() : reply.value();
}

// The main window over the fixture of the user's command, and the automation
// server on a bus of the test's own with a script's connection to it.
template <typename Base>
class ScriptDuring : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    program.install();
    program.open();
    ASSERT_FALSE(bus_.address().isEmpty()) << "no message bus daemon";
    automation_->execute = DdeExecute;
    server_ = std::make_unique<DdeServer>(QDBusConnection::connectToBus(bus_.address(), "during-server"));
    ASSERT_TRUE(server_->serve());
    script_ = QDBusConnection::connectToBus(bus_.address(), "during-script");
    ASSERT_TRUE(script_.isConnected());
  }
  void TearDown() override {
    server_.reset();
    QDBusConnection::disconnectFromBus("during-server");
    QDBusConnection::disconnectFromBus("during-script");
    program.close();
    DdeSetStatus(kDdeStatusDone);
    DdeSetReading(QString());
    Base::TearDown();
  }

  QDBusPendingCall send(const char* method, const QString& text) {
    QDBusMessage m = QDBusMessage::createMethodCall(kDdeBusName, kDdeObjectPath, kDdeInterface,
                                                    QString::fromLatin1(method));
    m << text;
    return script_.asyncCall(m, 120000);
  }
  // Sends `texts` one after the other and pumps events, as the user's
  // command does while it waits, until the server has each of them: waiting
  // for its turn, or answered.
  std::vector<QDBusPendingCall> arrive(const QStringList& texts) {
    std::vector<QDBusPendingCall> calls;
    for (const QString& text : texts) {
      calls.push_back(send("Execute", text));
      const QDBusPendingCall& last = calls.back();
      EXPECT_TRUE(test::pumpUntil([&] { return server_->waiting() > 0 || last.isFinished(); }, 10000))
          << text.toStdString();
    }
    return calls;
  }
  // Sends one command and waits for its answer.
  QString execute(const QString& text) {
    std::vector<QDBusPendingCall> calls = arrive({text});
    return test::pumpUntil([&] { return calls[0].isFinished(); }, 60000) ? replyOf(calls[0])
                                                                         : QStringLiteral("no answer");
  }
  QString request(const char* item) {
    QDBusPendingCall pending = send("Request", QString::fromLatin1(item));
    return test::pumpUntil([&] { return pending.isFinished(); }, 10000) ? replyOf(pending)
                                                                        : QStringLiteral("no answer");
  }

  // The commands the instrument heard from the first `from` on.
  std::vector<std::string> heardFrom(const std::string& from) const {
    const std::vector<std::string> all = this->heard();
    const auto first = std::find(all.begin(), all.end(), from);
    return std::vector<std::string>(first, all.end());
  }

  MainWindowOverFetch program;
  ScopedHooks<AutomationHooks> automation_{automationHooks()};
  ScopedHooks<AutomationWorkers> workers_{automationWorkers()};
  zk::test::PrivateBus bus_;
  std::unique_ptr<DdeServer> server_;
  QDBusConnection script_{QString()};
};
using ScriptDuringFetch = ScriptDuring<FetchTest>;
using ScriptDuringLogging = ScriptDuring<LoggingTest>;
using ScriptAfterScreen = ScriptDuring<ScreenFetchTest>;

// What the program was started as, and whether a script's command then
// refills the window the user filled.
struct CopyMode {
  const char* what;
  int16_t runMode;
  bool refillsUsersWindow;
};
const CopyMode kCopyModes[] = {
    {"interactive", kRunInteractive, false},
    {"server", kRunServer, true},
};

// "Waveform B" comes in while the user's fetch of inputs A and B is reading
// input A: it runs once the user's fetch has released the instrument, and
// the script gets its status without anybody clicking a box.
TEST_F(ScriptDuringFetch, AWaveformCommandWaitsForTheUsersFetchAndThenRuns) {
  startWith(kP59B, rampTrace(200));
  std::vector<QDBusPendingCall> calls;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    const std::vector<std::string> said = heard();
    if (std::find(said.begin(), said.end(), "QW10") == said.end()) return;
    poll.stop();
    calls = arrive({"Waveform B"});
  });
  poll.start();
  questions.clear();
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_EQ(calls.size(), 1u) << "the fetch ended before input A was asked for";
  EXPECT_FALSE(calls[0].isFinished()) << "answered before the user's fetch ended";
  ASSERT_TRUE(test::pumpUntil([&] { return calls[0].isFinished(); }, 60000));
  EXPECT_EQ(replyOf(calls[0]), " 0");
  EXPECT_EQ(request("DDEStatus"), " 0");

  // The user's fetch read both inputs and released the instrument before
  // the script's command held it again for input B.
  EXPECT_EQ(heardFrom("QW10"),
            (std::vector<std::string>{"QW10", "QS", "QW20", "AT", "IS", "HO", "QW20", "AT"}));
  std::vector<int16_t> sources;
  for (int16_t w : waveformWindows()) {
    WavForEachTrace(w, [&sources](int16_t t, WvTrace&) {
      if (const WvRecord* rec = WavTraceShownRecord(t)) sources.push_back(rec->sourceKind);
    });
  }
  EXPECT_EQ(std::count(sources.begin(), sources.end(), 0), 1) << "input A";
  EXPECT_GE(std::count(sources.begin(), sources.end(), 1), 1) << "input B";
  EXPECT_TRUE(questions.empty()) << "a box came up: " << questions.front();
  EXPECT_TRUE(StatIsReady());
}

// Three commands that would talk to the instrument come in between two
// updates of a logging run: each is told at once that the program is busy,
// and the run logs every update to its end.
TEST_F(ScriptDuringLogging, CommandsThatWouldTalkToTheInstrumentAreToldTheProgramIsBusy) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}, {"12350E-04,-2300E-03", 0}, {"12351E-04,-2200E-03", 0}};
  std::vector<QDBusPendingCall> calls;
  std::vector<std::string> heardBefore;
  // The wait for the next update pumps events: the script's commands come in
  // during the first one.
  const std::function<bool()> next = meter_->waitNext;
  meter_->waitNext = [&, next] {
    if (calls.empty()) {
      heardBefore = heard();
      calls = arrive({"Reading 1,2,NoClip", "Waveform A", "Screen"});
      test::pumpUntil(
          [&] { return std::all_of(calls.begin(), calls.end(), [](auto& c) { return c.isFinished(); }); },
          5000);
    }
    return next();
  };
  test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  questions.clear();
  MetStartLogging();
  ASSERT_EQ(calls.size(), 3u);
  for (const QDBusPendingCall& c : calls) EXPECT_EQ(replyOf(c), " 6");
  EXPECT_EQ(request("DDEStatus"), " 6");

  // Nothing of the script's reached the instrument: after the first update
  // it heard only the run's own queries of the values.
  const std::vector<std::string> all = heard();
  const std::vector<std::string> after(all.begin() + static_cast<std::ptrdiff_t>(heardBefore.size()),
                                       all.end());
  EXPECT_EQ(after, std::vector<std::string>(3, "QM 11,21"));
  EXPECT_TRUE(steps.empty()) << "every update was logged";
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(WavTraceShownRecord(WavWindow(windows[0])->firstTrace)->points, 4);
  EXPECT_TRUE(questions.empty()) << "a box came up: " << questions.front();
  EXPECT_EQ(server_->waiting(), 0);
}

// The user takes the instrument's screen (the actual-screen command,
// Ctrl+I) and keeps it unsaved; then the instrument shows another screen and
// a script asks for it. In an interactive copy the script's screen goes to a
// window of its own, which its next "Screen" refills; the user's window
// keeps its caption and its picture. In server mode the script refills the
// fitting window, as it does there.
TEST_F(ScriptAfterScreen, AScriptsScreenLeavesTheUsersUnsavedScreenInAnInteractiveCopy) {
  for (const CopyMode& mode : kCopyModes) {
    SCOPED_TRACE(mode.what);
    connectModel(18);
    appContext().runMode = mode.runMode;
    workers_->scrFetchActual = ScrFetchActualForScript;
    CommandWorker(Cmd::kActualScreen) = ScrGetActualCommand;
    CommandRun(Cmd::kActualScreen);
    ASSERT_EQ(screenWindows().size(), 1u);
    const int16_t users = screenWindows()[0];
    const QString caption = WindowCaptionGet(users);
    const QImage picture = shown(users);
    ASSERT_TRUE(WindowIsModified(users));

    content().screens[1] = sim::compressedScreen(true);
    for (const char* attempt : {"first", "second"}) {
      SCOPED_TRACE(attempt);
      std::vector<QDBusPendingCall> calls = arrive({"Screen"});
      ASSERT_TRUE(test::pumpUntil([&] { return calls[0].isFinished(); }, 60000));
      EXPECT_EQ(replyOf(calls[0]), " 0");
      const std::vector<int16_t> windows = screenWindows();
      if (mode.refillsUsersWindow) {
        EXPECT_EQ(windows, std::vector<int16_t>{users});
        EXPECT_FALSE(shown(users) == picture);
        continue;
      }
      ASSERT_EQ(windows.size(), 2u) << "the script's screen has a window of its own";
      EXPECT_EQ(WindowCaptionGet(users), caption);
      EXPECT_TRUE(shown(users) == picture) << "the user's screen is kept";
      EXPECT_TRUE(WindowIsModified(users));
      const int16_t scripts = windows[0] == users ? windows[1] : windows[0];
      EXPECT_FALSE(shown(scripts) == picture) << "the script's window shows the new screen";
    }
    TearDown();
    SetUp();
  }
}

// The user fetches inputs A and B into one window (the A+B button) and
// keeps it unsaved; then the instrument's waveforms change and a script
// sends "Waveform A,B". In an interactive copy the script's waveforms go to
// a window of their own, which its next "Waveform A,B" refills; the user's
// window keeps its caption and its traces. In server mode the script
// refills the fitting window.
// The levels of each trace of a waveform window, in the window's order.
std::vector<std::vector<int32_t>> levelsOf(int16_t w) {
  std::vector<std::vector<int32_t>> levels;
  WavForEachTrace(w, [&levels](int16_t t, WvTrace&) {
    levels.push_back(WavCurveRead(WavTraceShownRecord(t)->curves[0]).levels);
  });
  return levels;
}

TEST_F(ScriptDuringFetch, AScriptsWaveformsLeaveTheUsersUnsavedWindowInAnInteractiveCopy) {
  for (const CopyMode& mode : kCopyModes) {
    SCOPED_TRACE(mode.what);
    startWith(kP59B, rampTrace(200));
    appContext().runMode = mode.runMode;
    CommandRun(Cmd::kReadInputsAB);
    ASSERT_EQ(waveformWindows().size(), 1u);
    const int16_t users = waveformWindows()[0];
    const QString caption = WindowCaptionGet(users);
    const auto traces = levelsOf(users);
    ASSERT_EQ(traces.size(), 2u);
    ASSERT_TRUE(WindowIsModified(users));

    content().waveforms[10].values.assign(200, 7);
    content().waveforms[20].values.assign(200, 3);
    for (const char* attempt : {"first", "second"}) {
      SCOPED_TRACE(attempt);
      std::vector<QDBusPendingCall> calls = arrive({"Waveform A,B"});
      ASSERT_TRUE(test::pumpUntil([&] { return calls[0].isFinished(); }, 60000));
      EXPECT_EQ(replyOf(calls[0]), " 0");
      const std::vector<int16_t> windows = waveformWindows();
      const std::vector<std::vector<int32_t>> fetched{std::vector<int32_t>(200, 7),
                                                      std::vector<int32_t>(200, 3)};
      if (mode.refillsUsersWindow) {
        EXPECT_EQ(windows, std::vector<int16_t>{users});
        EXPECT_EQ(levelsOf(users), fetched);
        continue;
      }
      ASSERT_EQ(windows.size(), 2u) << "the script's waveforms have a window of their own";
      EXPECT_EQ(WindowCaptionGet(users), caption);
      EXPECT_EQ(levelsOf(users), traces) << "the user's traces are kept";
      EXPECT_TRUE(WindowIsModified(users));
      const int16_t scripts = windows[0] == users ? windows[1] : windows[0];
      EXPECT_EQ(levelsOf(scripts), fetched);
    }
    TearDown();
    SetUp();
  }
}

// A screen window is the script's own only while it holds the script's
// screen. Once the user has put a screen of theirs there (the window closed
// and its place taken by the user's next screen, or overwritten by it), the
// script's next "Screen" goes to a new window, and the user's unsaved
// screen stays as the user took it.
TEST_F(ScriptAfterScreen, AScriptsScreenWindowThatTheUserTookOverIsNoLongerRefilled) {
  struct TakeOver {
    const char* what;
    bool closed;
  };
  const TakeOver takeOvers[] = {
      {"closed, and the user's next screen took its place", true},
      {"overwritten by the user's screen", false},
  };
  for (const TakeOver& takeOver : takeOvers) {
    SCOPED_TRACE(takeOver.what);
    connectModel(18);
    appContext().runMode = kRunInteractive;
    workers_->scrFetchActual = ScrFetchActualForScript;
    CommandWorker(Cmd::kActualScreen) = ScrGetActualCommand;
    fetch_->overwrites = [&takeOver] { return !takeOver.closed; };
    const std::string scriptsScreen = content().screens[1];
    EXPECT_EQ(execute("Screen"), " 0");
    ASSERT_EQ(screenWindows().size(), 1u);
    const int16_t window = screenWindows()[0];
    if (takeOver.closed) {
      WindowModifiedSet(false, window);
      WindowClose(window);
      ASSERT_TRUE(screenWindows().empty());
    }
    content().screens[1] = sim::compressedScreen(true);
    CommandRun(Cmd::kActualScreen);
    ASSERT_EQ(screenWindows(), std::vector<int16_t>{window}) << "the user's screen is where the script's was";
    const QString caption = WindowCaptionGet(window);
    const QImage users = shown(window);
    ASSERT_TRUE(WindowIsModified(window));

    content().screens[1] = scriptsScreen;
    EXPECT_EQ(execute("Screen"), " 0");
    const std::vector<int16_t> windows = screenWindows();
    ASSERT_EQ(windows.size(), 2u) << "the script's screen has a new window";
    EXPECT_EQ(WindowCaptionGet(window), caption);
    EXPECT_TRUE(shown(window) == users) << "the user's screen is kept";
    EXPECT_TRUE(WindowIsModified(window));
    EXPECT_FALSE(shown(windows[0] == window ? windows[1] : windows[0]) == users);
    TearDown();
    SetUp();
  }
}

// In an interactive copy the script's waveforms of input A, of input B and
// of both have a window each, which its next command for the same inputs
// refills, whatever it asked for in between.
TEST_F(ScriptDuringFetch, AScriptsWaveformsOfEachChoiceOfInputsRefillTheirOwnWindow) {
  startWith(kP59B, rampTrace(200));
  appContext().runMode = kRunInteractive;
  const QStringList texts = {"Waveform A", "Waveform B", "Waveform A,B"};
  std::vector<int16_t> first;
  for (const int32_t level : {7, 3}) {
    SCOPED_TRACE(level);
    content().waveforms[10].values.assign(200, level);
    content().waveforms[20].values.assign(200, level + 10);
    for (const QString& text : texts) EXPECT_EQ(execute(text), " 0") << text.toStdString();
    const std::vector<int16_t> windows = waveformWindows();
    ASSERT_EQ(windows.size(), 3u) << "one window for each choice of inputs";
    if (first.empty()) first = windows;
    EXPECT_EQ(windows, first) << "the second round refilled the first round's windows";
    const std::vector<int32_t> a(200, level);
    const std::vector<int32_t> b(200, level + 10);
    std::vector<std::vector<std::vector<int32_t>>> shownLevels;
    for (const int16_t w : windows) shownLevels.push_back(levelsOf(w));
    const std::vector<std::vector<std::vector<int32_t>>> expected{{a}, {b}, {a, b}};
    EXPECT_EQ(shownLevels, expected);
  }
}

// The user deletes a trace from the script's window of inputs A and B, so
// that it no longer fits them; the script's next "Waveform A,B" goes to a
// new window, never to the user's unsaved window that does fit, and leaves
// the script's old window as the user left it.
TEST_F(ScriptDuringFetch, AScriptWhoseOwnWindowNoLongerFitsGetsANewWindowNotTheUsers) {
  startWith(kP59B, rampTrace(200));
  appContext().runMode = kRunInteractive;
  CommandRun(Cmd::kReadInputsAB);
  ASSERT_EQ(waveformWindows().size(), 1u);
  const int16_t users = waveformWindows()[0];
  const auto usersTraces = levelsOf(users);
  ASSERT_TRUE(WindowIsModified(users));

  content().waveforms[10].values.assign(200, 7);
  content().waveforms[20].values.assign(200, 3);
  EXPECT_EQ(execute("Waveform A,B"), " 0");
  ASSERT_EQ(waveformWindows().size(), 2u);
  const int16_t scripts = waveformWindows()[0] == users ? waveformWindows()[1] : waveformWindows()[0];
  WindowActiveSet(scripts);
  WavCmdDeleteActive(false);
  const auto scriptsLeft = levelsOf(scripts);
  ASSERT_EQ(scriptsLeft.size(), 1u);

  content().waveforms[10].values.assign(200, 5);
  content().waveforms[20].values.assign(200, 1);
  EXPECT_EQ(execute("Waveform A,B"), " 0");
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 3u) << "the script's waveforms have a new window";
  EXPECT_EQ(levelsOf(users), usersTraces) << "the user's traces are kept";
  EXPECT_TRUE(WindowIsModified(users));
  EXPECT_EQ(levelsOf(scripts), scriptsLeft);
  const int16_t added =
      *std::find_if(windows.begin(), windows.end(), [&](int16_t w) { return w != users && w != scripts; });
  EXPECT_EQ(levelsOf(added),
            (std::vector<std::vector<int32_t>>{std::vector<int32_t>(200, 5), std::vector<int32_t>(200, 1)}));
}

}  // namespace
}  // namespace zk::testing
