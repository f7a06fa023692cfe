// Window lists: which windows a list of kinds takes, their order newest
// first, and the selection dialog with its preselection, purposes and ways
// out.
#include "windows/lists/window_list.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <vector>

#include "services/ui/dialogs/dialog_stack.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/tests/options_fixture.h"

namespace zk::test {
namespace {

using WindowLists = OptionsTest;

// Copies the shared list into a vector, so that it can be compared whole, count and order
// together. The next list call fills the same object again.
std::vector<int16_t> listed() {
  const WindowList& list = windowList();
  std::vector<int16_t> numbers;
  for (int i = 0; i < list.count; ++i) numbers.push_back(list.at(i));
  return numbers;
}

// The window numbers of the dialog's selected items, in list order.
std::vector<int16_t> selectedIn(const FmWinSel& form) {
  std::vector<int16_t> numbers;
  const QListWidget* shown = form.list();
  for (int row = 0; row < shown->count(); ++row) {
    // The row says nothing about the window, so the number is read from the item's user data.
    if (shown->item(row)->isSelected())
      numbers.push_back(static_cast<int16_t>(shown->item(row)->data(Qt::UserRole).toInt()));
  }
  return numbers;
}

// Counts the modal dialogs that come up while armed and closes them, for
// the calls that must not ask.
class DialogWatch {
 public:
  // The timer fires inside the modal dialog's own event loop. Closing the dialog there lets the
  // blocked call return, so an unwanted dialog shows up as a count and not as a test that hangs.
  DialogWatch() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++shown;
        modal->close();
      }
    });
    timer_.start();
  }
  // Stays 0 as long as no tick has found a modal dialog.
  int shown = 0;

 private:
  QTimer timer_;
};

// A kind registered beside the four, on the next bit.
constexpr int16_t kFifthKind = kKindSetup << 1;

TEST_F(WindowLists, KindsAndPictureFiles) {
  KindRegister(std::make_shared<TestKind>("fifth", kFifthKind));
  const int16_t waveform = openShown(kKindWaveform);
  const int16_t picture = openShown(kKindScreen);
  // Makes this window one that shows a picture file. A list of screens leaves it out unless
  // includePictures is set.
  kinds.screen->window(picture).picture = true;
  const int16_t screen = openShown(kKindScreen);
  const int16_t setup = openShown(kKindSetup);
  const int16_t fifth = openShown(kFifthKind);
  const struct {
    // A mask of kind bits, so kinds can be combined with |.
    int16_t kinds;
    bool includePictures;
    std::vector<int16_t> expected;
  } cases[] = {
      // A list of every kind keeps the windows showing picture files, and
      // the windows of a kind the program registers beside the four.
      {kKindsAll, false, {waveform, picture, screen, setup, fifth}},
      {kKindScreen, false, {screen}},
      {kKindScreen, true, {picture, screen}},
      {static_cast<int16_t>(kKindWaveform | kKindSetup), false, {waveform, setup}},
      {kKindSpectrum, true, {}},
      {kFifthKind, false, {fifth}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kinds " << c.kinds << " pictures " << c.includePictures);
    // A value left from an earlier list, to show that filling the list sets the preselection back
    // to the active window.
    windowList().preselect = 7;
    WindowListOfKinds(c.kinds, c.includePictures);
    EXPECT_EQ(listed(), c.expected);
    EXPECT_EQ(windowList().kinds, c.kinds);
    EXPECT_EQ(windowList().preselect, kPreselectActive);
  }

  WindowActiveSet(screen);
  WindowListActive(kKindScreen);
  EXPECT_EQ(listed(), std::vector<int16_t>{screen});
  // The active window is a screen, so a list of the active waveform is empty; it does not fall
  // back to another waveform window.
  WindowListActive(kKindWaveform);
  EXPECT_EQ(listed(), std::vector<int16_t>{});
  WindowActiveSet(fifth);
  WindowListActive(kKindsAll);
  EXPECT_EQ(listed(), std::vector<int16_t>{fifth});
  EXPECT_EQ(WindowCountOfKind(kKindsAll), 5);
}

TEST_F(WindowLists, OneWindowOrNoneIsChosenWithoutAsking) {
  // Made before the first call so that its timer is already running if a dialog should come up.
  DialogWatch watch;
  WindowChooseList(kKindsAll, kListPrint, 1);
  EXPECT_EQ(listed(), std::vector<int16_t>{});
  const int16_t n = openShown(kKindSpectrum);
  openShown(kKindSetup);
  // The setup window is open too but is not of the kind asked for, which leaves one candidate and
  // nothing to ask.
  WindowChooseList(kKindSpectrum, kListPrint, 1);
  EXPECT_EQ(listed(), std::vector<int16_t>{n});
  // Gives a dialog that was opened without blocking the chance to be seen by the timer.
  QCoreApplication::processEvents();
  EXPECT_EQ(watch.shown, 0);
}

TEST_F(WindowLists, SavePreselectsTheModifiedWindowsOrTheOneItIsFor) {
  const int16_t a = openShown();
  const int16_t b = openShown(kKindSpectrum);
  const int16_t c = openShown(kKindSetup);
  WindowModifiedSet(true, a);
  WindowModifiedSet(true, c);
  // The active window is the unmodified one, so the test can tell a preselection by modified flag
  // from one by activity.
  WindowActiveSet(b);

  std::vector<int16_t> preselected;
  QStringList captions;
  // Set up before WindowChooseList, which returns only after the dialog has closed. The handler
  // therefore runs during that call, while the captured locals are still alive.
  onDialog<FmWinSel>([&](FmWinSel& form) {
    preselected = selectedIn(form);
    for (int row = 0; row < form.list()->count(); ++row) captions << form.list()->item(row)->text();
    EXPECT_EQ(form.list(), form.LxWin[0]);
    EXPECT_EQ(form.BtOk->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(form.BtAll->isEnabled());
    form.BtOk->click();
  });
  // With 0 as the window, the modified ones are preselected; the second call passes a window
  // number and gets just that one.
  WindowChooseList(kKindsAll, kListSave, 0);
  EXPECT_EQ(preselected, (std::vector<int16_t>{a, c}));
  EXPECT_EQ(captions, (QStringList{WindowCaptionGet(a), WindowCaptionGet(b), WindowCaptionGet(c)}));
  EXPECT_EQ(listed(), (std::vector<int16_t>{a, c}));

  // For one window: that window; here the active one.
  onDialog<FmWinSel>([&](FmWinSel& form) {
    preselected = selectedIn(form);
    // Rows count from 0 in the order of the list, so the second window opened is in row 1.
    EXPECT_EQ(form.list()->currentRow(), 1);
    form.BtOk->click();
  });
  WindowChooseList(kKindsAll, kListSave, b);
  EXPECT_EQ(preselected, std::vector<int16_t>{b});
  EXPECT_EQ(listed(), std::vector<int16_t>{b});
}

TEST_F(WindowLists, AllClearAndTheButtonsTheyEnable) {
  const int16_t a = openShown();
  const int16_t b = openShown();
  const int16_t c = openShown();
  WindowActiveSet(b);
  onDialog<FmWinSel>([&](FmWinSel& form) {
    EXPECT_EQ(form.BtOk->text(), QStringLiteral("&Print"));
    // A click on a disabled button does nothing, so this also relies on the dialog opening with
    // something selected. With the selection gone, OK and Clear are disabled and only All is left.
    form.BtClear->click();
    EXPECT_FALSE(form.BtOk->isEnabled());
    EXPECT_FALSE(form.BtClear->isEnabled());
    EXPECT_TRUE(form.BtAll->isEnabled());
    form.BtAll->click();
    EXPECT_TRUE(form.BtOk->isEnabled());
    // Once every item is selected, All has nothing to add and is disabled.
    EXPECT_FALSE(form.BtAll->isEnabled());
    form.BtOk->click();
  });
  WindowChooseList(kKindsAll, kListPrint, 1);
  EXPECT_EQ(listed(), (std::vector<int16_t>{a, b, c}));
}

TEST_F(WindowLists, EveryWayOutButOkLeavesTheListEmpty) {
  openShown();
  const int16_t b = openShown();
  WindowModifiedSet(true, b);
  // The button, the window's close and the Escape key must all count as a cancel. Each one gets a
  // dialog of its own in the loop below.
  const std::function<void(FmWinSel&)> ways[] = {
      [](FmWinSel& form) { form.BtCancel->click(); },
      [](FmWinSel& form) { form.close(); },
      [](FmWinSel& form) { QTest::keyClick(form.list(), Qt::Key_Escape); },
  };
  for (const auto& way : ways) {
    onDialog<FmWinSel>(way);
    WindowChooseList(kKindsAll, kListSave, 0);
    EXPECT_EQ(listed(), std::vector<int16_t>{});
    EXPECT_FALSE(WindowIsModified(1)) << "the windows stay as they were";
    // A cancelled save must not clear the modified flag, or the change would later look stored.
    EXPECT_TRUE(WindowIsModified(b));
  }
}

TEST_F(WindowLists, CopyingChoosesOneWindow) {
  const int16_t a = openShown();
  const int16_t b = openShown();
  WindowActiveSet(a);
  onDialog<FmWinSel>([&](FmWinSel& form) {
    // Copying uses the second list box, which allows a single selection; saving uses the first.
    // form.list() gives the one in use, and the other stays hidden.
    EXPECT_EQ(form.list(), form.LxWin[1]);
    EXPECT_FALSE(form.LxWin[0]->isVisible());
    EXPECT_TRUE(form.LxWin[1]->isVisible());
    EXPECT_FALSE(form.BtAll->isVisible());
    EXPECT_FALSE(form.BtClear->isVisible());
    EXPECT_EQ(form.BtOk->text(), QStringLiteral("&Copy"));
    EXPECT_EQ(form.LxWin[1]->selectionMode(), QAbstractItemView::SingleSelection);
    // With single selection this takes the place of the preselected row, so the result is the
    // second window and not both.
    form.list()->item(1)->setSelected(true);
    form.BtOk->click();
  });
  WindowChooseList(kKindsAll, kListCopy, 1);
  EXPECT_EQ(listed(), std::vector<int16_t>{b});
}

TEST_F(WindowLists, InsertKeyChoosesOnlyWhenInserting) {
  openShown();
  const int16_t b = openShown();
  for (const int16_t purpose : {kListInsert, kListPrint}) {
    SCOPED_TRACE(purpose);
    WindowListOfKinds(kKindsAll, false);
    // Purpose and preselection are set after WindowListOfKinds, because filling the list resets
    // the preselection.
    windowList().purpose = purpose;
    windowList().preselect = b;
    bool stillOpen = false;
    onDialog<FmWinSel>([&](FmWinSel& form) {
      QTest::keyClick(form.list(), Qt::Key_Insert);
      stillOpen = form.isVisible();
      // When printing, the Insert key leaves the dialog open, so it has to be cancelled here or
      // DialogShowModal would not return.
      if (stillOpen) form.BtCancel->click();
    });
    FmWinSel form;
    // Shown directly and not through WindowChooseList, so that the dialog's result can be checked
    // beside the list it leaves.
    const int16_t result = DialogShowModal(&form);
    EXPECT_EQ(stillOpen, purpose != kListInsert);
    EXPECT_EQ(result, purpose == kListInsert ? kDialogAccepted : kDialogCancelled);
    EXPECT_EQ(listed(), purpose == kListInsert ? std::vector<int16_t>{b} : std::vector<int16_t>{});
  }
}

}  // namespace
}  // namespace zk::test
