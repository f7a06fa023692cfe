// Closing document windows: the save questions, Close and Close All, the
// close refused while a command runs or a dialog is open, the unload, and
// numbers that name another document after a question.
#include <gtest/gtest.h>

#include <vector>

#include "services/core/failure/failure_report.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/registry/kind_traits.h"
#include "windows/table/window_hooks.h"
#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

constexpr int32_t kSaveOne = 13240;
constexpr int32_t kSaveAll = 13210;

class WindowClosing : public LifecycleTest {
 public:
  // A modified window of the kind, fetched and shown.
  int16_t openModified(int16_t kind = kKindWaveform) {
    const int16_t n = openWindow(kind);
    WindowModifiedSet(true, n);
    return n;
  }
};

QList<int32_t> asked(const ScriptedMessageBox& box) {
  QList<int32_t> ids;
  for (const MsgBoxRequest& r : box.requests()) ids << r.helpId;
  return ids;
}

TEST_F(WindowClosing, ClosingAModifiedWindowAsksOnce) {
  const struct {
    const char* name;
    std::vector<int16_t> answers;
    bool closes;
    int saveAs;
  } cases[] = {
      {"No drops the changes and closes", {kMsgNo}, true, 0},
      {"Cancel keeps the window", {kMsgCancel}, false, 0},
      {"a box that could not be shown keeps it", {kMsgNone}, false, 0},
      {"Yes with a Save As that saved nothing asks again", {kMsgYes, kMsgNo}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t n = openModified();
    openModified();
    saveAsCalls.clear();
    ScriptedMessageBox box(c.answers);
    WindowFrame(n)->close();
    EXPECT_EQ(WindowSlotUsed(n), !c.closes);
    EXPECT_EQ(asked(box), QList<int32_t>(static_cast<qsizetype>(c.saveAs) + 1, kSaveOne));
    EXPECT_EQ(saveAsCalls.size(), static_cast<std::size_t>(c.saveAs));
    if (!c.closes) {
      EXPECT_TRUE(WindowIsModified(n));
    }
  }

  // The close command asks once too: the unload finds nothing left to save.
  const int16_t n = openModified();
  WindowFocus(n);
  ScriptedMessageBox box({kMsgNo});
  WindowCmdClose();
  EXPECT_FALSE(WindowSlotUsed(n));
  EXPECT_EQ(asked(box), QList<int32_t>{kSaveOne});
  EXPECT_EQ(StatBusyDepth(), 0);

  // A Save As that saves ends the questions.
  const int16_t saved = openModified();
  WindowFocus(saved);
  saveAs = [](int16_t window) { WindowModifiedSet(false, window); };
  ScriptedMessageBox yes({kMsgYes});
  WindowCmdClose();
  EXPECT_FALSE(WindowSlotUsed(saved));
  EXPECT_EQ(asked(yes), QList<int32_t>{kSaveOne});
}

TEST_F(WindowClosing, UnmodifiedAndEmptyWindowsCloseWithoutAQuestion) {
  const int16_t plain = openWindow();
  const int16_t empty = openModified();
  kinds.waveform->window(empty).empty = true;
  ScriptedMessageBox box;
  WindowFrame(plain)->close();
  WindowFrame(empty)->close();
  EXPECT_EQ(WindowCountOfKind(0), 0);
  EXPECT_TRUE(box.requests().empty());
}

TEST_F(WindowClosing, CloseAll) {
  // With one window open the question is the one-window question about it.
  {
    const int16_t n = openModified();
    ScriptedMessageBox box({kMsgNo});
    WindowCmdCloseAll();
    EXPECT_FALSE(WindowSlotUsed(n));
    EXPECT_EQ(asked(box), QList<int32_t>{kSaveOne});
  }
  // Cancel at the question about all windows closes none.
  {
    const int16_t a = openModified();
    const int16_t b = openModified(kKindSetup);
    ScriptedMessageBox box({kMsgCancel});
    WindowCmdCloseAll();
    EXPECT_TRUE(WindowSlotUsed(a));
    EXPECT_TRUE(WindowSlotUsed(b));
    EXPECT_EQ(asked(box), QList<int32_t>{kSaveAll});
    ScriptedMessageBox no({kMsgNo});
    WindowCmdCloseAll();
    EXPECT_EQ(WindowCountOfKind(0), 0);
    EXPECT_EQ(asked(no), QList<int32_t>{kSaveAll});
    EXPECT_FALSE(WindowIsModified(0));
  }
  // A window that turns out modified again while the others close asks on
  // its own; Cancel there ends the command, the windows closed stay closed.
  {
    const int16_t a = openModified();
    const int16_t b = openModified();
    const int16_t c = openModified();
    const int16_t d = openModified();
    kinds.waveform->onClose = [c](int16_t n) {
      if (n == 2) WindowModifiedSet(true, c);
      WindowFormUnload(n);
    };
    ScriptedMessageBox box({kMsgNo, kMsgCancel});
    WindowCmdCloseAll();
    kinds.waveform->onClose = nullptr;
    EXPECT_FALSE(WindowSlotUsed(a));
    EXPECT_FALSE(WindowSlotUsed(b));
    EXPECT_TRUE(WindowSlotUsed(c));
    EXPECT_TRUE(WindowSlotUsed(d));
    EXPECT_EQ(asked(box), (QList<int32_t>{kSaveAll, kSaveOne}));
  }
}

TEST_F(WindowClosing, NoWindowClosesWhileACommandRuns) {
  const int16_t n = openModified();
  ScriptedMessageBox box({kMsgNo});
  StatSetBusy();
  WindowEnableClose(0, false);
  EXPECT_FALSE(WindowCloseEnabled(n));
  EXPECT_FALSE(WindowFrame(n)->close());
  EXPECT_TRUE(WindowSlotUsed(n));
  EXPECT_TRUE(box.requests().empty()) << "refused without a question";
  StatSetReady();
  WindowEnableClose(0, true);
  EXPECT_TRUE(WindowCloseEnabled(n));
  const QAction* item = WindowFrame(n)->systemMenu()->findChild<QAction*>(QStringLiteral("SysClose"));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->text().isEmpty()) << "the item keeps its text";

  // The program closes a window itself while its command runs. The program
  // stays busy meanwhile: a close request of the main window or a menu
  // that comes while the window's question waits must find it busy.
  StatSetBusy();
  ScopedHooks<MsgBoxHooks> boxes{msgBoxHooks()};
  std::vector<bool> readyWhileAsking;
  boxes->answer = [&](const MsgBoxRequest&) {
    readyWhileAsking.push_back(WindowProjIsReady());
    return kMsgNo;
  };
  WindowClose(n);
  EXPECT_FALSE(WindowSlotUsed(n));
  EXPECT_EQ(readyWhileAsking, std::vector<bool>{false});
  EXPECT_FALSE(StatIsReady());
  StatSetReady();
}

TEST_F(WindowClosing, ANumberThatNamesAnotherDocumentAfterAQuestionIsNotClosed) {
  // While the close command's question waits, the window closes and a new
  // document takes its number.
  const int16_t n = openModified();
  WindowFocus(n);
  ScopedHooks<MsgBoxHooks> boxes{msgBoxHooks()};
  int16_t newcomer = 0;
  boxes->answer = [&](const MsgBoxRequest&) {
    if (newcomer == 0) {
      WindowModifiedSet(false, n);
      WindowClose(n);
      newcomer = openWindow();
    }
    return kMsgNo;
  };
  WindowCmdClose();
  EXPECT_EQ(newcomer, n);
  EXPECT_TRUE(WindowSlotUsed(n)) << "the new document stays";

  // While a form's own close question waits, the window takes another
  // document: the answer was not about it, so the window stays.
  WindowModifiedSet(true, n);
  boxes->answer = [&](const MsgBoxRequest&) {
    bool overwrite = true;
    WindowSlotCreate({kKindWaveform, 0, {}, false, n}, overwrite, WindowGeometryDefault(kKindWaveform));
    return kMsgNo;
  };
  WindowFrame(n)->close();
  EXPECT_TRUE(WindowSlotUsed(n));
  EXPECT_NE(WindowForm(n), nullptr);
}

// The program closes a window itself while a dialog is open: the window
// stays, without a question, and the program's close takes it once the
// dialog has gone.
TEST_F(WindowClosing, AnOpenDialogKeepsEvenAWindowTheProgramCloses) {
  const int16_t n = openModified();
  ScriptedMessageBox box({kMsgNo});
  ZkDialog dialog;
  DialogOnLoad(&dialog, false);
  WindowClose(n);
  EXPECT_TRUE(WindowSlotUsed(n));
  EXPECT_NE(WindowFrame(n), nullptr);
  EXPECT_TRUE(box.requests().empty());
  DialogOnUnload();
  WindowClose(n);
  EXPECT_FALSE(WindowSlotUsed(n));
  EXPECT_EQ(asked(box), QList<int32_t>{kSaveOne});
}

// While the question of the program's own close waits, the window goes and
// a new document takes its number. The program closes only the document
// it meant to: the newcomer's close request is the user's, refused while
// the command runs.
TEST_F(WindowClosing, TheProgramsOwnCloseIsOfTheDocumentItMeant) {
  const int16_t n = openModified();
  const QPointer<QMdiSubWindow> first = WindowFrame(n);
  ScopedHooks<MsgBoxHooks> boxes{msgBoxHooks()};
  int16_t newcomer = 0;
  bool newcomerClosed = false;
  boxes->answer = [&](const MsgBoxRequest&) {
    if (newcomer == 0) {
      WindowOnUnload(n);
      newcomer = openWindow();
      newcomerClosed = WindowFrame(newcomer)->close();
    }
    return kMsgNo;
  };
  StatSetBusy();
  WindowClose(n);
  StatSetReady();
  EXPECT_EQ(newcomer, n);
  EXPECT_FALSE(newcomerClosed);
  EXPECT_TRUE(WindowSlotUsed(n)) << "the new document stays";
  EXPECT_NE(WindowFrame(n), first.data());
  delete first.data();
}

TEST_F(WindowClosing, TheUnloadFreesTheWindowAndRestartsItsRecording) {
  const struct {
    const char* name;
    int16_t kind;
    bool another;  // a window of the kind stays open
    std::vector<int16_t> closed;
    bool readings = false;  // the waveform window shows logged readings
  } cases[] = {
      {"the last waveform window", kKindWaveform, false, {kRecorderWaveforms}},
      {"the last screen window", kKindScreen, false, {0}},
      {"the last setup window", kKindSetup, false, {kRecorderSetups}},
      {"another waveform window is left", kKindWaveform, true, {}},
      {"the last spectrum window feeds no recording", kKindSpectrum, false, {}},
      {"the last readings window", kKindWaveform, false, {kRecorderReadings}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (const int16_t m = WindowNextUsed(0)) WindowClose(m);
    kinds.reset();
    recordingsClosed.clear();
    const int16_t n = openWindow(c.kind);
    kinds.of(c.kind).window(n).readings = c.readings;
    if (c.another) openWindow(c.kind);
    openWindow(c.kind == kKindSetup ? kKindScreen : kKindSetup);
    WindowClose(n);
    EXPECT_FALSE(WindowSlotUsed(n));
    EXPECT_EQ(WindowForm(n), nullptr);
    EXPECT_EQ(kinds.of(c.kind).log.filter(QStringLiteral(".free(%1)").arg(n)).size(), 1);
    EXPECT_EQ(recordingsClosed, c.closed);
  }

  // A kind that has freed a window's data no longer knows that it showed
  // readings: what the window records is asked before.
  struct ForgettingKind : TestKind {
    ForgettingKind() : TestKind(QStringLiteral("wv"), kKindWaveform) {}
    void freeData(int16_t n) override {
      TestKind::freeData(n);
      window(n) = Window{};
    }
  };
  while (const int16_t m = WindowNextUsed(0)) WindowClose(m);
  auto forgetting = std::make_shared<ForgettingKind>();
  ScopedHooks<KindRegistry> forgetful{kindRegistry()};
  KindRegister(forgetting);
  recordingsClosed.clear();
  const int16_t n = openWindow(kKindWaveform);
  forgetting->window(n).readings = true;
  WindowClose(n);
  EXPECT_EQ(recordingsClosed, std::vector<int16_t>{kRecorderReadings});
}

TEST_F(WindowClosing, FailuresCloseTheWindowAndSaySo) {
  ScopedHooks<FailureHooks> failure{failureHooks()};
  QStringList reports;
  failure->systemBox = [&reports](const QString&, const QString& text) { reports << text; };
  ScriptedMessageBox box;
  const int16_t a = openWindow();
  WindowCloseWithMessage(a, QStringLiteral("WvWinGet"), kErrorOutOfMemory);
  const int16_t b = openWindow();
  WindowCloseWithMessage(b, QStringLiteral("WvWinGet"), 9);
  const int16_t c = openWindow();
  kinds.waveform->onDraw = [](int16_t n) { WindowCloseOnFailure(n); };
  WindowRedraw(c, true);
  kinds.waveform->onDraw = nullptr;
  EXPECT_EQ(WindowCountOfKind(0), 0);
  EXPECT_EQ(asked(box), (QList<int32_t>{12500, 12502}));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].startsWith("Program Failure: WvWinGet")) << reports[0].toStdString();
}

}  // namespace
}  // namespace zk::test
