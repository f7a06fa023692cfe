// Choosing the readings to log: the previous choice carried over by label
// and unit, one reading chosen by itself, the chosen slots in order, and the
// selection dialog's boxes and buttons.
#include <gtest/gtest.h>

#include <QTest>

#include "meter/commands/reading_choice.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "meter/tests/meter_fixture.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "zktest/dialog_driver.h"

namespace {

using namespace zk;
using namespace zk::testing;

// Fills one slot of the shared readings. It does not touch selected, so a test sets that itself
// after the call. The id follows the slot and not the label: "DC" has id 12 in slot 2 but 13 in
// slot 3, so a moved reading can't be recognised by its id.
void put(int16_t slot, const QString& label, bool valid, bool selectable = true) {
  ReadingRecord& r = MetReading(slot);
  r.present = true;
  r.valid = valid;
  r.selectable = selectable;
  r.readingId = int16_t(10 + slot);
  r.label = r.shortLabel = label;
  r.unitText = "V";
}

TEST_F(MeterTest, TheChoiceCarriesOverByLabelAndUnitAndOneReadingIsChosenByItself) {
  // carried is what MetCarrySelection returns, and it also counts a match that is not measured
  // now. With "AC" chosen before and invalid now it is 1, yet the chosen list is {2}, the first
  // measured reading.
  struct Case {
    const char* what;
    std::vector<std::pair<QString, bool>> before;  // label, selected
    std::vector<std::pair<QString, bool>> now;     // label, valid
    int16_t carried;
    SlotList chosen;
  };
  const Case cases[] = {
      {"a moved reading keeps its choice",
       {{"AC", false}, {"DC", true}},
       {{"X", true}, {"Y", true}, {"DC", true}},
       1,
       {3}},
      {"nothing before: the first measured reading", {}, {{"AC", false}, {"DC", true}, {"Hz", true}}, 0, {2}},
      {"the carried choice is not measured now", {{"AC", true}}, {{"AC", false}, {"DC", true}}, 1, {2}},
      {"nothing measured", {{"AC", true}}, {{"AC", false}}, 1, {}},
      {"both carried", {{"AC", true}, {"DC", true}}, {{"AC", true}, {"DC", true}}, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    meterState() = MeterState{};
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      put(int16_t(i + 1), c.before[i].first, true);
      MetReading(int16_t(i + 1)).selected = c.before[i].second;
    }
    // Taken before the reset, because the carry compares the old readings with those put in
    // afterwards.
    const ReadingSnapshot before = meterState().readings;
    MetResetReadings();
    for (std::size_t i = 0; i < c.now.size(); ++i) put(int16_t(i + 1), c.now[i].first, c.now[i].second);
    EXPECT_EQ(MetCarrySelection(before), c.carried);
    // Must follow the carry: run earlier, it would find nothing chosen and pick a reading even
    // where an old choice carries over.
    MetSelectFirstWhenNoneChosen();
    EXPECT_EQ(MetChosenSlots(true), c.chosen);
  }
  // A reading whose unit changed is another reading.
  meterState() = MeterState{};
  put(1, "AC", true);
  MetReading(1).selected = true;
  const ReadingSnapshot before = meterState().readings;
  MetResetReadings();
  put(1, "AC", true);
  // Set after put, which writes "V". Label, slot and id all match the old reading, so the unit
  // alone makes the count 0.
  MetReading(1).unitText = "A";
  EXPECT_EQ(MetCarrySelection(before), 0);
}

TEST_F(MeterTest, ChosenSlotsComeInEitherOrderAndOnlyWhenOffered) {
  put(1, "A", true);
  put(2, "B", false);
  put(3, "C", true, false);
  put(5, "D", true);
  // Selecting all four shows what the list filters: slot 2 drops out as not valid, slot 3 as not
  // selectable.
  for (int16_t slot : {1, 2, 3, 5}) MetReading(slot).selected = true;
  EXPECT_EQ(MetChosenSlots(true), (SlotList{1, 5}));
  EXPECT_EQ(MetChosenSlots(false), (SlotList{5, 1}));
  // These counts need not match the list above: measured is 1 although slots 1 and 5 are both
  // valid and selectable.
  const ReadingCounts counts = MetCountReadings();
  EXPECT_EQ(counts.offered, 2);
  EXPECT_EQ(counts.measured, 1);
}

// Five readings of which four are selectable, so box index and slot part ways after slot 4:
// ChReading[3] stands for slot 5. Slot 3 is chosen but not measured, which gives the disabled box.
class SelectionDialogTest : public MeterTest {
 protected:
  void SetUp() override {
    MeterTest::SetUp();
    put(1, "Input A AC", true);
    put(2, "Input B AC", true);
    put(3, "A-B", false);
    put(4, "Not offered", true, false);
    put(5, "Input A DC", true);
    MetReading(1).selected = true;
    MetReading(3).selected = true;
  }

  // Runs the dialog with `act` once it is up; its result.
  int16_t run(std::function<void(FmMtSel&)> act) {
    // Registered before the dialog opens, since DialogShowModal returns only once the dialog is
    // closed. Each action therefore has to end with a click that closes it.
    zk::test::onDialog<FmMtSel>(std::move(act));
    FmMtSel form;
    return DialogShowModal(&form);
  }
};

TEST_F(SelectionDialogTest, BoxesShowTheChoosableReadingsAndStartWritesThemBack) {
  const int16_t result = run([](FmMtSel& f) {
    EXPECT_EQ(f.boxSlots(), (std::vector<int16_t>{1, 2, 3, 5}));
    EXPECT_EQ(f.ChReading[0]->text(), " Input A AC");
    EXPECT_TRUE(f.ChReading[0]->isChecked());
    EXPECT_FALSE(f.ChReading[2]->isEnabled()) << "not measured now";
    EXPECT_FALSE(f.ChReading[2]->isChecked()) << "chosen before, but not measured now";
    EXPECT_TRUE(f.ChReading[3]->isVisible());
    EXPECT_FALSE(f.ChReading[4]->isVisible());
    EXPECT_TRUE(f.BtOk->isEnabled());
    EXPECT_TRUE(f.BtAll->isEnabled());
    // All checks boxes 0, 1 and 3; with no enabled box left to check, the button goes grey.
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    EXPECT_FALSE(f.BtAll->isEnabled());
    EXPECT_FALSE(f.ChReading[2]->isChecked()) << "All leaves a disabled box alone";
    QTest::mouseClick(f.BtClear, Qt::LeftButton);
    EXPECT_FALSE(f.BtOk->isEnabled());
    EXPECT_FALSE(f.BtClear->isEnabled());
    // Box 1 is slot 2, the only box checked when Start is clicked, so slots 1 and 5 lose their
    // choice below.
    QTest::mouseClick(f.ChReading[1], Qt::LeftButton);
    EXPECT_TRUE(f.BtOk->isEnabled());
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  EXPECT_EQ(result, kDialogAccepted);
  EXPECT_FALSE(MetReading(1).selected);
  EXPECT_TRUE(MetReading(2).selected);
  EXPECT_TRUE(MetReading(3).selected) << "a disabled box leaves the choice as it was";
  EXPECT_FALSE(MetReading(5).selected);
}

TEST_F(SelectionDialogTest, StartAsksBeforeManyReadingsAndNoKeepsTheDialogOpen) {
  std::vector<int32_t> asked;
  // Answers No to the first question and Yes to the next.
  hooks_->confirmMany = [&asked](int32_t n) {
    asked.push_back(n);
    return asked.size() > 1;
  };
  const int16_t result = run([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible()) << "No keeps the dialog open";
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  EXPECT_EQ(result, kDialogAccepted);
  // Both clicks on Start ask, each with 3: slots 1, 2 and 5. The disabled slot 3 is not counted,
  // though it is still marked as selected.
  EXPECT_EQ(asked, (std::vector<int32_t>{3, 3}));
}

TEST_F(SelectionDialogTest, CancelLeavesTheChoiceAndScopeModeTakesItsOwnTexts) {
  // Set before run builds the form, whose title and group texts depend on the mode.
  meterState().currentMode = 0;
  const int16_t result = run([](FmMtSel& f) {
    EXPECT_EQ(f.windowTitle(), LangText(15550));
    EXPECT_EQ(f.FrReadings->title(), LangText(15565));
    // Unchecks slot 1, so its choice surviving below shows that Cancel writes nothing back.
    QTest::mouseClick(f.ChReading[0], Qt::LeftButton);
    QTest::mouseClick(f.BtCancel, Qt::LeftButton);
  });
  EXPECT_EQ(result, kDialogCancelled);
  EXPECT_TRUE(MetReading(1).selected);
  meterState().currentMode = 1;
  EXPECT_EQ(MetHelpOffset(), 0);
}

}  // namespace
