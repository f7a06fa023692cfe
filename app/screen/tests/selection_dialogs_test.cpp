// The screen selection dialogs by family: what each shows, what each way out
// writes into the selection, and texts typed into the editable boxes that
// name no item refused with a message while the dialog stays open.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "link/comm/link_state.h"
#include "screen/data/screen_selection.h"
#include "screen/dialogs/fm_sc_sel.h"
#include "screen/dialogs/fm_sc_sel_p5x.h"
#include "screen/dialogs/fm_sc_sel_r3x.h"
#include "screen/dialogs/screen_select.h"
#include "screen/dialogs/selection_rules.h"
#include "services/ui/status/ready_state.h"
#include "zktest/dialog_driver.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"

namespace zk::test {
namespace {

// The help id by which count() recognises the message for a typed text that names no item.
constexpr int16_t kBadPosition = 13320;

// Writes through the line edit instead of choosing an index, so that a text matching no item can
// get into the box.
void typeInto(QComboBox* combo, const QString& text) {
  combo->setFocus();
  combo->lineEdit()->setText(text);
}

class SelectionDialogs : public ::testing::Test {
 protected:
  // The busy depth, the link state and the selection are shared by the whole process, so each test
  // starts from a drained depth and an empty selection whatever ran before it.
  void SetUp() override {
    useProgramFolder();
    while (StatBusyDepth() > 0) StatSetReady();
    ScrResetSelection();
  }
  void TearDown() override {
    linkState() = LinkState{};
    ScrResetSelection();
  }
  // Sets the link state that decides which dialog ScrShowSelectDialog opens and what it offers.
  // Call it before showing the dialog; replay is available to each family but M4x.
  void model(InstrumentModel m, int16_t screens, int16_t setups) {
    linkState().model = m;
    linkState().capabilities.screenCount = screens;
    linkState().capabilities.setupCount = setups;
    linkState().capabilities.replayAvailable = ModelFamilyOf(m) != ModelFamily::kM4x;
  }
  // Memories named "0" are empty.
  void memories(std::initializer_list<const char*> names) {
    list.clear();
    // Each item carries the plain name first and a "D " form last. The new-generation dialog shows
    // the first ("Memory 5  FIVE"), the M4x dialog the last ("Memory 3  D C").
    for (const char* name : names)
      list.push_back({QString::fromLatin1(name), 0, QStringLiteral("D ") + name});
    // Both hooks ignore their arguments and return the list as it is at the time of the call, so a
    // test may change it between two dialogs.
    select_->listMemories = [this](int16_t) { return list; };
    select_->listMemoryNames = [this](int16_t, int16_t) { return list; };
  }
  // Counts over the whole test, since requests are not cleared between dialogs.
  int16_t count(int32_t id) const {
    return static_cast<int16_t>(std::count_if(boxes.requests().begin(), boxes.requests().end(),
                                              [id](const MsgBoxRequest& r) { return r.helpId == id; }));
  }
  // The indexes of the chosen registers in ascending order, so tests can compare them with a plain
  // list.
  std::vector<int16_t> chosen() const {
    std::vector<int16_t> out;
    for (int16_t i = 0; i < kScreenRegisters; ++i)
      if (screenSelection()[static_cast<std::size_t>(i)].chosen) out.push_back(i);
    return out;
  }

  ScriptedMessageBox boxes;
  // Must stay declared before select_: members are destroyed in reverse order, so the list
  // outlives the hooks that read it.
  std::vector<SetupMemoryItem> list;
  ScopedHooks<ScreenSelectHooks> select_{screenSelectHooks()};
};

TEST_F(SelectionDialogs, P5xWithOneRegisterWritesAReplayRangeByNameAndNumber) {
  model(InstrumentModel::kP56, 1, 16);
  // The handler is registered before the dialog is shown, because ScrShowSelectDialog returns only
  // when the dialog has been left: 0 after a start, 1 after a cancel.
  onDialog<FmScSelP5x>([](FmScSelP5x& d) {
    // With a single register there is nothing to tick, so the first option stands for the active
    // screen, and the selection option and the register boxes are hidden.
    EXPECT_EQ(d.OpScr[0]->text(), QStringLiteral("Active screen"));
    EXPECT_TRUE(d.OpScr[1]->isHidden());
    EXPECT_TRUE(d.ChScreen[0]->isHidden());
    EXPECT_TRUE(d.OpScr[0]->isChecked());
    EXPECT_EQ(d.CbFrom->count(), 105);
    typeInto(d.CbFrom, QStringLiteral("Previous"));
    EXPECT_TRUE(d.OpScr[3]->isChecked()) << "a range box selects the range";
    typeInto(d.CbTo, QStringLiteral("-3"));
    d.BtStart->click();
  });
  EXPECT_EQ(ScrShowSelectDialog(), 0);
  const ScreenRequest& r = screenSelection()[0];
  EXPECT_TRUE(r.chosen);
  EXPECT_EQ(r.mode, kScreenModeReplayRange);
  // The request stores the item's value, not its text: "Previous" becomes 2, while "-3" becomes
  // -3.
  EXPECT_EQ(r.from, 2);
  EXPECT_EQ(r.to, -3);
  EXPECT_EQ(count(kBadPosition), 0);

  // Reopened, the replay range and both positions are there again.
  onDialog<FmScSelP5x>([](FmScSelP5x& d) {
    EXPECT_TRUE(d.OpScr[3]->isChecked());
    EXPECT_EQ(d.CbFrom->currentText(), QStringLiteral("Previous"));
    EXPECT_EQ(d.CbTo->currentText(), QStringLiteral("-3"));
    // Starting with the third option must replace the replay range stored by the first round.
    d.OpScr[2]->click();
    d.BtStart->click();
  });
  EXPECT_EQ(ScrShowSelectDialog(), 0);
  EXPECT_EQ(screenSelection()[0].mode, kScreenModeAllReplay);
}

TEST_F(SelectionDialogs, P5xRefusesAPositionThatIsNoItemAndStaysOpen) {
  model(InstrumentModel::kP59, 1, 16);
  // A copy to compare with, since neither the refused start nor the cancel may write to the
  // selection.
  const ScreenRequests before = screenSelection();
  // A negative number outside the list, a word and a positive number: looking like a position is
  // not enough, the text must be an item.
  for (const char* bad : {"-100", "Newest", "1"}) {
    SCOPED_TRACE(bad);
    bool stayed = false;
    onDialog<FmScSelP5x>([&](FmScSelP5x& d) {
      typeInto(d.CbFrom, QString::fromLatin1(bad));
      d.BtStart->click();
      // Read between the two clicks, as the cancel that follows closes the dialog in either case.
      // Without that cancel ScrShowSelectDialog would not return.
      stayed = d.isVisible();
      d.BtCancel->click();
    });
    EXPECT_EQ(ScrShowSelectDialog(), 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(screenSelection(), before);
  }
  // One message for each of the three texts; the cancels add none.
  EXPECT_EQ(count(kBadPosition), 3);
}

TEST_F(SelectionDialogs, NewGenerationListsUsedMemoriesAndChoosesTheOnePicked) {
  model(InstrumentModel::kP59C, 18, 16);
  memories({"ACT", "0", "TWO", "0", "0", "FIVE"});
  onDialog<FmScSelR3x>([](FmScSelR3x& d) {
    // Three of the six memories are used, and the "select all" row comes before them, which makes
    // four rows.
    ASSERT_EQ(d.CbScSel->count(), 4);
    EXPECT_EQ(d.CbScSel->itemText(0), QStringLiteral("<Select all screens.>"));
    EXPECT_EQ(d.CbScSel->currentIndex(), 1) << "the active memory first";
    EXPECT_EQ(d.CbScSel->itemText(3), QStringLiteral("Memory 5  FIVE"));
    d.CbScSel->setCurrentIndex(3);
    d.BtStart->click();
  });
  EXPECT_EQ(ScrShowSelectDialog(), 0);
  // Row 3 stands for memory 5 because the empty ones are left out, so the row number must not be
  // taken for the register.
  EXPECT_EQ(chosen(), std::vector<int16_t>{5});

  onDialog<FmScSelR3x>([](FmScSelR3x& d) {
    d.CbScSel->setCurrentIndex(0);
    d.BtStart->click();
  });
  EXPECT_EQ(ScrShowSelectDialog(), 0);
  // "Select all" chooses the used memories only, not all 18 registers.
  EXPECT_EQ(chosen(), (std::vector<int16_t>{0, 2, 5}));
}

TEST_F(SelectionDialogs, AnEditedMemoryTextThatNamesNoItemIsRefused) {
  model(InstrumentModel::kM42, 21, 19);
  memories({"ACT", "A", "B"});
  const ScreenRequests before = screenSelection();
  bool stayed = false;
  onDialog<FmScSel>([&](FmScSel& d) {
    // A number far beyond the list, as the text once was read.
    typeInto(d.CbScSel, QStringLiteral("Memory 30000"));
    d.BtOk->click();
    stayed = d.isVisible();
    d.BtCancel->click();
  });
  // The result is that of the cancel; the refused OK ended nothing and cost exactly one message.
  EXPECT_EQ(ScrShowSelectDialog(), 1);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(count(kBadPosition), 1);
  EXPECT_EQ(screenSelection(), before);
}

TEST_F(SelectionDialogs, M4xChoosesTheMemoryPickedAndTheM43CountsFromTheOtherEnd) {
  struct Case {
    InstrumentModel model;
    int16_t request;
  };
  // Four memories follow the active one. Memory 3 is the third from the front, request 3 on the
  // M42, and the second from the back, request 2 on the M43.
  for (const Case& c : {Case{InstrumentModel::kM42, 3}, Case{InstrumentModel::kM43, 2}}) {
    model(c.model, 21, 19);
    memories({"ACT", "A", "B", "C", "D", "0"});
    onDialog<FmScSel>([](FmScSel& d) {
      // One row ahead of the five used memories; the one named "0" is left out. So row 4 is memory
      // 3.
      EXPECT_EQ(d.CbScSel->count(), 6);
      EXPECT_FALSE(d.BtAll->isHidden());
      EXPECT_EQ(d.CbScSel->itemText(4), QStringLiteral("Memory 3  D C"));
      d.CbScSel->setCurrentIndex(4);
      d.BtOk->click();
    });
    EXPECT_EQ(ScrShowSelectDialog(), 0);
    EXPECT_EQ(chosen(), std::vector<int16_t>{c.request}) << int(c.model);
  }
}

// A memory's name shows its lines side by side: a NUL would show as a box.
TEST_F(SelectionDialogs, MemoryNamesShowTheirLinesSideBySide) {
  // The length is given because the text would otherwise end at its first NUL. The expected name
  // has a space between the two lines and nothing left of the blank third one.
  const QString name = QString::fromLatin1("LINE 1\0LINE 2\0 \0", 16);
  // The same text stands in both name fields, as the two dialogs below read different ones.
  list = {{"ACT", 0, "D ACT"}, {name, 0, name}};
  select_->listMemories = [this](int16_t) { return list; };
  select_->listMemoryNames = [this](int16_t, int16_t) { return list; };
  const QString shown = QStringLiteral("Memory 1  LINE 1 LINE 2");
  model(InstrumentModel::kP59C, 18, 16);
  onDialog<FmScSelR3x>([&](FmScSelR3x& d) {
    ASSERT_EQ(d.CbScSel->count(), 3);
    EXPECT_EQ(d.CbScSel->itemText(2), shown);
    d.BtCancel->click();
  });
  ScrShowSelectDialog();
  model(InstrumentModel::kM42, 21, 19);
  onDialog<FmScSel>([&](FmScSel& d) {
    ASSERT_EQ(d.CbScSel->count(), 3);
    EXPECT_EQ(d.CbScSel->itemText(2), shown);
    d.BtCancel->click();
  });
  ScrShowSelectDialog();
}

TEST(SelectionRules, RowsPerColumnOfTheRegisterBoxes) {
  // The row count does not simply grow with the registers: 6 give 5 rows, 7 fall back to 3, 11
  // give 5 again and 12 give 4.
  const std::pair<int16_t, int16_t> cases[] = {{1, 0},  {6, 5},  {7, 3},  {10, 4},
                                               {11, 5}, {12, 4}, {18, 5}, {21, 5}};
  for (const auto& [registers, rows] : cases) EXPECT_EQ(ScrSelRowsPerColumn(registers), rows) << registers;
}

TEST(SelectionRules, InitialOptionAndWhatEachOptionWrites) {
  ScreenRequests r{};
  r[0].chosen = r[1].chosen = r[2].chosen = true;
  // The same three flags mean "all" for three registers but a selection for four. With one
  // register the flags beyond it do not count.
  EXPECT_EQ(ScrSelInitialOption(r, 3), kOptionAll);
  EXPECT_EQ(ScrSelInitialOption(r, 4), kOptionSelection);
  EXPECT_EQ(ScrSelInitialOption(r, 1), kOptionAll);
  // The mode in entry 0 goes before the flags, which are unchanged since the check that gave a
  // selection.
  r[0].mode = kScreenModeAllReplay;
  EXPECT_EQ(ScrSelInitialOption(r, 4), kOptionAllReplay);

  std::array<bool, kScreenRegisters> ticked{};
  ticked[1] = ticked[5] = true;
  // Writing a selection rewrites the flags from the ticks, so entry 0 loses its flag, and sets the
  // mode back from the replay left there above.
  ScrSelWriteP5x(r, kOptionSelection, 4, ticked, 0, 0);
  EXPECT_FALSE(r[0].chosen);
  EXPECT_TRUE(r[1].chosen);
  EXPECT_FALSE(r[5].chosen) << "beyond the model's registers";
  EXPECT_EQ(r[0].mode, kScreenModeOwn);
  // A replay range is held in entry 0 alone: chosen, from 3, to -7 and the mode.
  ScrSelWriteP5x(r, kOptionReplayRange, 4, ticked, 3, -7);
  EXPECT_EQ(r[0], (ScreenRequest{true, 3, -7, kScreenModeReplayRange}));
  EXPECT_TRUE(r[1].chosen) << "the other entries keep their flags";
}

}  // namespace
}  // namespace zk::test
