// Start-up and shut-down with every call they make recorded in order: the
// hooks of the other parts of the program, the announcements and the main
// window's own steps write their names into one trace.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "link/comm/link_state.h"
#include "main/app_context.h"
#include "main/main_hooks.h"
#include "main/startup.h"
#include "services/core/events/program_events.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "zktest/text_fixture.h"

namespace zk::test {

// An empty file at `path`.
inline void TouchFile(const QString& path) {
  QFile file(path);
  // A failed ASSERT returns from this helper alone, so the calling test runs on without the file,
  // though it is marked as failed.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The window side of the trace. It holds the list by reference, so the list has to outlive it.
class TraceWindow : public StartupWindow {
 public:
  explicit TraceWindow(QStringList& trace) : trace_(trace) {}
  void menuInit() override { trace_ << "MenuInit"; }
  void applyBars() override { trace_ << "MenuApplyBars"; }
  void showMain(bool minimized) override { trace_ << (minimized ? "ShowMinimized" : "Show"); }
  void menuUpdateState() override {
    // The state of startupDone is written with the name, so the trace also tells whether the
    // update came before or after start-up was marked done.
    trace_ << QStringLiteral("MenuUpdateState(done=%1)").arg(appContext().startupDone);
  }
  void focusFirstButton() override { trace_ << "FocusButton1"; }

 private:
  QStringList& trace_;
};

// The constructor body fills the hooks with recorders, and the tests then change the answer
// members and call start(). The lambdas read those members when they are called, so a value set
// after construction still counts.
class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() {
    LifecycleHooks& h = lifecycleHooks();
    h.checkStartLibraries = [this] { return call("LangCheckLibraries", librariesPresent); };
    h.otherInstanceRunning = [this] { return call("OtherInstance", otherInstance); };
    h.iniLoadAll = [this] { trace << "IniLoadAll"; };
    h.iniSaveAll = [this] { trace << "IniSaveAll"; };
    h.keyboardHookInstall = [this] { trace << "KeyboardHookInstall"; };
    h.keyboardHookRemove = [this] { trace << "KeyboardHookRemove"; };
    ProgramEvents& events = programEvents();
    // The listener is the context object of these connections, so they end with it when the test
    // ends and nothing writes into a trace that is gone.
    QObject::connect(&events, &ProgramEvents::startupBegun, &listener, [this] { trace << "StartupBegun"; });
    QObject::connect(&events, &ProgramEvents::soleInstanceConfirmed, &listener,
                     [this] { trace << "SoleInstanceConfirmed"; });
    QObject::connect(&events, &ProgramEvents::startupFinished, &listener, [this] {
      trace << QStringLiteral("StartupFinished(done=%1)").arg(appContext().startupDone);
    });
    h.showLogo = [this] {
      trace << "FmLogo";
      return logoResult;
    };
    h.windowAskSave = [this](int16_t w) {
      trace << QStringLiteral("WindowAskSave(%1)").arg(w);
      return saveAnswer;
    };
    h.instrConnectOrAsk = [this](bool c) { trace << QStringLiteral("InstrConnectOrAsk(%1)").arg(c); };
    h.instrDisconnect = [this](bool r) { trace << QStringLiteral("InstrDisconnect(%1)").arg(r); };
    h.fileOpenByExt = [this](QString& path, bool forget) {
      trace << QStringLiteral("FileOpenByExt(%1,%2)").arg(path).arg(forget);
      return int16_t{1};
    };
    h.zkrRestoreLog = [this](const QString& p) {
      trace << "ZkrRestoreLog(" + p + ")";
      return int16_t{0};
    };
    h.settleReadingLogs = [this] {
      // Keeps a copy of the whole trace instead of adding a name to it: the settling does not show
      // up in the expected order of calls, yet a test can check what had run before it.
      settledAfter.push_back(trace);
      return QStringList();
    };
    msgBox_->answer = [this](const MsgBoxRequest& r) {
      trace << "Msg(" + r.text + ")";
      return answer;
    };
    while (StatBusyDepth() > 0) StatSetReady();
    // Needed after the loop above, which unwinds busy levels an earlier test in the same process
    // may have left.
    StatSetReadyFlag(true);
    appContext() = AppContext{};
    linkState().connectedAtLastExit = true;
  }
  ~LifecycleTest() override {
    while (StatBusyDepth() > 0) StatSetReady();
    // The context and the link state belong to the whole process, so both go back to their
    // defaults here. The hooks follow when the members below are destroyed.
    appContext() = AppContext{};
    linkState() = LinkState{};
  }

  int start(const QStringList& arguments) {
    return ProjStartup(window, arguments, QStringLiteral("/opt/zk"));
  }

  bool call(const char* name, bool result) {
    trace << name;
    return result;
  }

  QStringList trace;
  // Hears the announcements while the test runs.
  QObject listener;
  // Has to stay below the trace, which must exist before the window takes its reference.
  TraceWindow window{trace};
  bool librariesPresent = true;
  bool otherInstance = false;
  int16_t logoResult = kDialogAccepted;
  bool saveAnswer = true;
  int16_t answer = kMsgYes;
  // The trace as it stood at each settling of the reading logs.
  std::vector<QStringList> settledAfter;

  // The scoped hooks are members, so they exist before the constructor body replaces any hook.
  // Being declared after the trace and the answers, they are also destroyed before the data the
  // recorders use.
  ScopedHooks<LifecycleHooks> hooks_{lifecycleHooks()};
  ScopedHooks<MsgBoxHooks> msgBox_{msgBoxHooks()};
  FixtureTexts texts_{{{12300, "Zenkora"},
                       {12900, "%s is already running."},
                       {12920, "Other programs may still use this program. Exit anyway?"},
                       {13940, "Restore the readings?"}}};
};

}  // namespace zk::test
