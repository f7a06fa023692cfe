/*
 * Drives the dialog stack through real modal runs. DialogShow does not return until the dialog is
 * closed, so a test puts its checks in whileOpen, which runs inside that call and must end the
 * dialog itself. Nesting comes from calling DialogShow again within such a callback. Tests that
 * need no modal loop call DialogOnLoad and DialogOnUnload on plain widgets, and have to pair them
 * by hand. The status line, the main window and the program's events are observed through the
 * screen fixture.
 */
#include "services/ui/dialogs/dialog_stack.h"

#include <QPushButton>

#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

// A dialog that registers with the stack the way every form of the program
// does, and can run something while it is on screen.
class TestDialog : public ZkDialog {
 public:
  // Gets the dialog itself as argument and has to close it as its last act, or the surrounding
  // DialogShow goes on waiting.
  std::function<void(TestDialog*)> whileOpen;

 protected:
  void formLoad() override {
    DialogOnLoad(this, false);
    if (whileOpen) {
      // The zero timer puts the callback off until the event loop runs, so a callback that closes
      // the dialog does not do so in the middle of its loading. With `this` as context the call is
      // dropped if the dialog is destroyed first.
      QTimer::singleShot(0, this, [this] { whileOpen(this); });
    }
  }
  // Takes off the entry formLoad put on; the tests rely on the pair when they expect a count of 0
  // after DialogShow.
  void formUnload() override { DialogOnUnload(); }
};

class DialogStackTest : public ScreenTest {};

TEST_F(DialogStackTest, ResultsOfClosingADialog) {
  const struct {
    std::function<void(TestDialog*)> close;
    int16_t result;
  } cases[] = {
      {[](TestDialog* d) { d->close(); }, kDialogCancelled},  // the title bar's close
      {[](TestDialog* d) { DialogClose(d, kDialogAccepted); }, kDialogAccepted},
      {[](TestDialog* d) { DialogClose(d, kDialogStart); }, kDialogStart},
  };
  for (const auto& c : cases) {
    TestDialog dialog;
    dialog.whileOpen = [&c](TestDialog* d) {
      EXPECT_EQ(DialogStackCount(), 1);
      EXPECT_TRUE(DialogIsOpen());
      c.close(d);
    };
    EXPECT_EQ(DialogShow(&dialog), c.result);
    EXPECT_EQ(DialogStackCount(), 0);
  }
}

TEST_F(DialogStackTest, AMessageBoxInsideADialogStacksAndLeavesTheDialogsResultAlone) {
  TestDialog dialog;
  int depthInBox = 0;
  bool hourglassOnBox = false;
  bool dialogKeepsArrow = false;
  dialog.whileOpen = [&](TestDialog* d) {
    // Has to be set up before MsgAskById, which blocks until the box is answered. The trailing 2
    // matches the depth read in the box: the dialog and the box above it.
    onTopDialog(
        [&](QWidget* box) {
          depthInBox = DialogStackCount();
          StatShowMessage("Reading");  // the pointer goes to the topmost dialog
          hourglassOnBox = box->cursor().shape() == Qt::WaitCursor;
          dialogKeepsArrow = d->cursor().shape() == Qt::ArrowCursor;
          // Ends only the box: MsgAskById returns kMsgNo, and the outer callback then closes the
          // dialog with a result of its own.
          asBox(box)->BtNo->click();
        },
        2);
    EXPECT_EQ(MsgAskById(12000), kMsgNo);
    DialogClose(d, kDialogStart);
  };
  EXPECT_EQ(DialogShow(&dialog), kDialogStart);
  EXPECT_EQ(depthInBox, 2);
  EXPECT_TRUE(hourglassOnBox);
  EXPECT_TRUE(dialogKeepsArrow);
}

TEST_F(DialogStackTest, TheParkedStatusMessageAndPointerComeBack) {
  StatShowMessage("Reading file.");
  TestDialog dialog;
  dialog.whileOpen = [this](TestDialog* d) {
    // Loading the dialog has put "Reading file." aside, so the working state is off and the panel
    // holds only the blank that precedes each text.
    EXPECT_FALSE(StatIsWorking());
    EXPECT_EQ(host->panels()->panelText(1), " ");
    StatShowHelp("Dialog help");
    EXPECT_EQ(host->panels()->panelText(1), " Dialog help");
    d->close();
  };
  DialogShow(&dialog);
  EXPECT_TRUE(StatIsWorking());
  EXPECT_EQ(host->panels()->panelText(1), " Reading file.");
  EXPECT_EQ(host->cursor().shape(), Qt::WaitCursor);
}

TEST_F(DialogStackTest, AParkedHelpLineComesBackAsAHelpLine) {
  StatShowHelp("Main help");
  TestDialog dialog;
  dialog.whileOpen = [](TestDialog* d) { d->close(); };
  DialogShow(&dialog);
  EXPECT_FALSE(StatIsWorking());
  EXPECT_EQ(host->panels()->panelText(1), " Main help");
}

TEST_F(DialogStackTest, FourNestedDialogsEachKeepTheirResult) {
  TestDialog d1, d2, d3, d4;
  int deepest = 0;
  // Filled from the inside out: d4 closes with 0, which d3 pushes; d3 is closed by close(), which
  // gives 1; d2 closes with 2, which d1 pushes. The 0 of d1 goes to the test itself.
  std::vector<int16_t> results;
  d1.whileOpen = [&](TestDialog* d) {
    results.push_back(DialogShow(&d2));
    DialogClose(d, 0);
  };
  d2.whileOpen = [&](TestDialog* d) {
    results.push_back(DialogShow(&d3));
    DialogClose(d, 2);
  };
  d3.whileOpen = [&](TestDialog* d) {
    results.push_back(DialogShow(&d4));
    d->close();
  };
  d4.whileOpen = [&](TestDialog* d) {
    deepest = DialogStackCount();
    EXPECT_EQ(DialogStackTop(), d);
    DialogClose(d, 0);
  };
  EXPECT_EQ(DialogShow(&d1), 0);
  EXPECT_EQ(deepest, 4);
  EXPECT_EQ(results, (std::vector<int16_t>{0, 1, 2}));
  EXPECT_EQ(DialogStackCount(), 0);
}

TEST_F(DialogStackTest, AResetForgetsOnlyDialogsThatNoLongerExist) {
  auto gone = std::make_unique<QWidget>();
  QWidget open;
  DialogOnLoad(gone.get(), false);
  DialogOnLoad(&open, false);
  // Destroyed without an unload, so its entry is still on the stack below `open` until the reset
  // drops it.
  gone.reset();
  DialogStackReset();
  EXPECT_EQ(DialogStackCount(), 1);
  EXPECT_EQ(DialogStackTop(), &open);
  DialogOnUnload();
  DialogOnUnload();  // an unload on an empty stack leaves it empty
  EXPECT_EQ(DialogStackCount(), 0);
}

TEST_F(DialogStackTest, ADialogIsActiveOnlyWhileItIsTheActiveWindow) {
  QWidget dialog, other;
  QWidget* active = &dialog;
  // Reads `active` by reference, so each assignment below changes the answer without any real
  // change of focus.
  dialogHooks().activeWindow = [&] { return active; };
  EXPECT_FALSE(DialogIsActive());
  DialogOnLoad(&dialog, false);
  EXPECT_TRUE(DialogIsActive());
  active = &other;
  EXPECT_FALSE(DialogIsActive());
  active = nullptr;
  EXPECT_FALSE(DialogIsActive());
  DialogOnUnload();
}

TEST_F(DialogStackTest, LoadAndUnloadRefreshTheCommandStates) {
  int dialogs = 0, captions = 0;
  bool removeCloseAsked = false;
  // Context of both connections. Declared after the counters, it is destroyed before them, so the
  // long-lived sender cannot call a lambda whose captured variables are gone.
  QObject heard;
  QObject::connect(&programEvents(), &ProgramEvents::dialogStackChanged, &heard, [&] { ++dialogs; });
  dialogHooks().removeSysMenuItems = [&](QWidget*, bool removeClose) { removeCloseAsked = removeClose; };
  QObject::connect(&programEvents(), &ProgramEvents::captionFactsChanged, &heard, [&] { ++captions; });
  QWidget form;
  DialogOnLoad(&form, true);
  EXPECT_TRUE(removeCloseAsked);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(menuRefreshes, 1);
  StatShowHelp("Help");
  DialogOnUnload();
  EXPECT_EQ(host->panels()->panelText(1), " ");
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(menuRefreshes, 2);
  // One caption event over the whole pair, against two stack events: load and unload do not both
  // send it.
  EXPECT_EQ(captions, 1);
}

TEST_F(DialogStackTest, AMinimizedMainWindowIsHiddenWhileDialogsAreOpen) {
  host->showMinimized();
  ASSERT_TRUE(host->isMinimized());
  TestDialog outer, inner;
  bool hiddenInInner = false, hiddenAfterInner = false;
  outer.whileOpen = [&](TestDialog* d) {
    DialogShow(&inner);
    // The outer dialog is still open here, so closing the inner one must not bring the main window
    // back.
    hiddenAfterInner = host->isHidden();
    d->close();
  };
  inner.whileOpen = [&](TestDialog* d) {
    hiddenInInner = host->isHidden();
    d->close();
  };
  DialogShow(&outer);
  EXPECT_TRUE(hiddenInInner);
  EXPECT_TRUE(hiddenAfterInner);
  EXPECT_TRUE(host->isVisible());
}

// Only the first dialog tells that it comes up over the main window; one
// opened inside it does not.
TEST_F(DialogStackTest, OnlyTheFirstDialogAnnouncesItsOpening) {
  std::vector<int> depthsAnnounced;
  QObject::connect(&programEvents(), &ProgramEvents::firstDialogOpening, &listener,
                   [&] { depthsAnnounced.push_back(DialogStackCount()); });
  TestDialog outer, inner;
  outer.whileOpen = [&](TestDialog* d) {
    DialogShow(&inner);
    d->close();
  };
  inner.whileOpen = [](TestDialog* d) { d->close(); };
  DialogShow(&outer);
  // The depth is 0 because the event comes before the dialog is put on the stack.
  EXPECT_EQ(depthsAnnounced, std::vector<int>{0});
  // The stack is empty again, so the same dialog that was silent when nested now counts as the
  // first.
  DialogShow(&inner);
  EXPECT_EQ(depthsAnnounced, (std::vector<int>{0, 0}));
}

TEST_F(DialogStackTest, AFailureWhileShowingReportsLackOfMemoryAndGivesThree) {
  // The exception leaves the slot inside DialogShow, before the dialog is on the stack, so nothing
  // remains to be taken off.
  QObject::connect(&programEvents(), &ProgramEvents::firstDialogOpening, &listener,
                   [] { throw std::bad_alloc(); });
  TestDialog dialog;
  EXPECT_EQ(DialogShow(&dialog), kDialogFailed);
  EXPECT_EQ(systemBoxes, (std::vector<QString>{"Insufficient memory."}));
  EXPECT_EQ(DialogStackCount(), 0);
}

}  // namespace
}  // namespace zk::testing
