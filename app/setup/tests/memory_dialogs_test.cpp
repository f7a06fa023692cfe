// The memory dialogs: the grid's places and buttons as tables, the list of
// the memories that hold a setup with one memory chosen from it, and the
// control panel's recall dialog.
#include <gtest/gtest.h>

#include "link/control/control_commands.h"
#include "link/control/control_hooks.h"
#include "services/core/texts/lang.h"
#include "setup/dialogs/memory_dialogs.h"
#include "setup/dialogs/memory_grid.h"
#include "setup/tests/setup_fixture.h"

namespace zk::testing {
namespace {

// Memory 0 stands alone at the top of column 0, and the others count from row 1. With 16 memories
// a column holds ten, so memory 11 starts column 1 at row 1; with 11 memories it holds five, so
// memory 6 does.
TEST(MemoryGrid, ColumnsOfFiveBelowTwelveMemoriesElseTen) {
  struct Row {
    int16_t count, memory;
    GridPlace place;
  };
  for (const Row& r : {Row{16, 0, {0, 0}}, Row{16, 1, {0, 1}}, Row{16, 10, {0, 10}}, Row{16, 11, {1, 1}},
                       Row{16, 15, {1, 5}}, Row{11, 5, {0, 5}}, Row{11, 6, {1, 1}}, Row{11, 10, {1, 5}}}) {
    const GridPlace p = SetGridPlace(r.memory, r.count);
    EXPECT_EQ(p.column, r.place.column) << r.count << " " << r.memory;
    EXPECT_EQ(p.row, r.place.row) << r.count << " " << r.memory;
  }
  // OK and Clear need at least one tick; All is off only when all 16 are ticked.
  struct Buttons {
    int16_t ticked;
    bool ok, clear, all;
  };
  for (const Buttons& b :
       {Buttons{0, false, false, true}, Buttons{3, true, true, true}, Buttons{16, true, true, false}}) {
    const GridButtons g = SetGridButtons(b.ticked, 16);
    EXPECT_EQ(g.ok, b.ok) << b.ticked;
    EXPECT_EQ(g.clear, b.clear) << b.ticked;
    EXPECT_EQ(g.all, b.all) << b.ticked;
  }
}

// Memory 12 gets a copy of memory 1's setup, so that the list has an entry there whose text is
// known.
TEST_F(SetupTest, OneMemoryChosenFromTheListIsTheOnlyOneFetched) {
  connectModel(24);
  content().setups[12] = content().setups[1];
  // Everything starts selected, so the last loop can show that the choice replaces the old
  // selection instead of adding to it.
  setupSelection().fill(true);
  test::onDialog<FmSuSelDsp>([](FmSuSelDsp& d) {
    const int entry = d.CbSuSel->findData(12);
    // findData gives -1 for a memory that is not listed, and entry 0 is not accepted for it
    // either.
    ASSERT_GT(entry, 0);
    EXPECT_TRUE(d.CbSuSel->itemText(entry).startsWith(LangText(18636) + QStringLiteral(" 12  ")))
        << "two blanks after the number";
    // The name's lines side by side, no NUL shown as a box.
    EXPECT_EQ(d.CbSuSel->itemText(entry),
              LangText(18636) + QStringLiteral(" 12  LINE 1 LINE 2 LINE 3 LINE 4 14/12/2026 10:30:00"));
    d.CbSuSel->setCurrentIndex(entry);
    d.BtOk->click();
  });
  // The dialog's handler is set up before this call, because the call returns only with the
  // dialog's result.
  EXPECT_EQ(SetShowFetchDialog(), kDialogAccepted);
  for (int i = 0; i < kSetupMemories; ++i) EXPECT_EQ(setupSelection()[std::size_t(i)], i == 12) << i;
}

// Memories count from 1 and list entries from 0: memory 4 shows as entry 3, and choosing entry 2
// sends "RS 3" and is remembered as memory 3.
TEST_F(SetupTest, TheControlPanelRecallsTheMemoryChosenInItsDialog) {
  connectModel(8, "V1.00");
  CntrlSetupMemoryNumber() = 4;
  test::onDialog<FmSuSel>([](FmSuSel& d) {
    EXPECT_EQ(d.CxSetup->count(), 18) << "memories 1 to 18";
    EXPECT_EQ(d.CxSetup->currentIndex(), 3) << "the memory chosen last";
    d.CxSetup->setCurrentIndex(2);
    d.BtOk->click();
  });
  const ScopedHooks<ControlHooks> control{controlHooks()};
  // The recall reaches the dialog through this hook, which SetupInstall sets in the program; the
  // test sets it itself.
  controlHooks().chooseSetupMemory = SetChooseMemory;
  CntrlSetupMemory(kSetupRecall);
  EXPECT_EQ(heard().back(), "RS 3");
  EXPECT_EQ(CntrlSetupMemoryNumber(), 3);
}

}  // namespace
}  // namespace zk::testing
