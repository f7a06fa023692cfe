// The from and to boxes of replay frames: what a code selects, what an item
// gives back, and typed texts that are no item.
#include "services/ui/controls/position_combo.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "zktest/program_folder.h"

namespace zk {
namespace {

class PositionCombo : public ::testing::Test {
 protected:
  // 105 items come from the two fill calls: five named positions, then the frames 0 down to -99.
  void SetUp() override {
    test::useProgramFolder();
    combo.setEditable(true);
    SequenceFillCombo(combo, 15672);
    SequenceAddFrames(combo);
  }
  QComboBox combo;
};

// Codes 1 to 5 stand at index code - 1, and codes 0 and below at 5 - code, so -3 is item 8 and -99
// is item 104, the last.
TEST_F(PositionCombo, CodesSelectTheirItemsAndComeBack) {
  ASSERT_EQ(combo.count(), 105);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("First"));
  EXPECT_EQ(combo.itemText(5), QStringLiteral("0"));
  EXPECT_EQ(combo.itemText(104), QStringLiteral("-99"));
  const std::pair<int16_t, int> cases[] = {{1, 0}, {5, 4}, {0, 5}, {-3, 8}, {-99, 104}};
  for (const auto& [code, index] : cases) {
    SequenceSelectCombo(combo, code);
    EXPECT_EQ(combo.currentIndex(), index) << code;
    EXPECT_EQ(SequenceComboCode(combo), code) << code;
  }
}

TEST_F(PositionCombo, CodesThatAreNoFrameSelectNothing) {
  // 6 and -100 lie just past the two ends of the list; -32768 has no positive counterpart in
  // int16_t.
  for (const int16_t code : {6, 7, 100, -100, -32768}) {
    SequenceSelectCombo(combo, code);
    EXPECT_EQ(combo.currentIndex(), -1) << code;
  }
}

TEST_F(PositionCombo, OnlyATextThatIsAnItemMatches) {
  for (const char* good : {"Previous", "-7", "0"}) {
    combo.setCurrentIndex(-1);
    combo.lineEdit()->setText(QString::fromLatin1(good));
    EXPECT_TRUE(SequenceComboMatch(combo)) << good;
    EXPECT_EQ(combo.currentText(), QString::fromLatin1(good));
  }
  // Texts are compared, not codes: "1" is a code but no item's text. Case and blanks count too, so
  // "previous" and " -7" fail.
  for (const char* bad : {"-100", "1", "previous", " -7", ""}) {
    combo.lineEdit()->setText(QString::fromLatin1(bad));
    EXPECT_FALSE(SequenceComboMatch(combo)) << bad;
  }
}

}  // namespace
}  // namespace zk
