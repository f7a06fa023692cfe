// Where the remote-control panel's keys lie and which keyboard keys press
// them, and the key command's two forms.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <set>

#include "link/comm/link_state.h"
#include "link/control/control_commands.h"
#include "link/control/key_map.h"

namespace {

using namespace zk;

TEST(ControlKeyMap, PointsOfThePictureGiveTheirKeys) {
  struct Case {
    int x, y;
    int16_t key;
  };
  const Case cases[] = {
      // The function-key row; its bounds press nothing.
      {120, 330, 35},
      {100, 330, kNoKey},
      {101, 330, 35},
      {200, 345, 30},
      {250, 322, 31},
      {330, 330, 32},
      {400, 335, 34},
      {150, 330, kNoKey},
      {120, 346, kNoKey},
      // The soft-key labels at the foot of the screen, left of the screen
      // picture too; keys 30 and 31 part halfway.
      {20, 226, 35},
      {85, 226, 35},
      {86, 226, 30},
      {162, 226, 30},
      {163, 226, 31},
      {239, 226, 31},
      {240, 226, 32},
      {300, 230, 32},
      {10, 226, kNoKey},
      {314, 226, kNoKey},
      {120, 217, kNoKey},
      // The keypad: the first row whose x range holds the point decides,
      // even where its y bands give no key.
      {395, 400, kNoKey},
      {374, 390, kNoKey},
      {385, 500, 22},
      {385, 540, 2},
      {330, 390, 33},
      {330, 420, 27},
      {330, 450, 3},
      {130, 390, 29},
      {130, 420, 5},
      {130, 460, 23},
      {233, 400, 25},
      {233, 450, 1},
      {190, 420, 28},
      {270, 420, 26},
      // The row of A ... B, and the gaps above and below it.
      {120, 500, 11},
      {170, 500, 18},
      {230, 500, 19},
      {280, 500, 20},
      {330, 500, 21},
      {120, 475, kNoKey},
      {120, 515, kNoKey},
      {205, 500, kNoKey},
      // The lower rows.
      {120, 530, 17},
      {120, 560, 4},
      {120, 585, kNoKey},
      {330, 530, 16},
      {330, 560, 10},
      {160, 530, 12},
      {160, 583, 6},
      {290, 530, 15},
      {290, 583, 9},
      {210, 530, 13},
      {210, 555, kNoKey},
      {210, 570, 7},
      {250, 530, 14},
      {250, 570, 8},
      {250, 588, kNoKey},
      // Elsewhere.
      {300, 50, kNoKey},
      {500, 400, kNoKey},
      {-5, -5, kNoKey},
  };
  for (const Case& c : cases) EXPECT_EQ(CntrlKeyFromPoint(c.x, c.y), c.key) << c.x << ", " << c.y;
}

// The picture draws the keys from the same table the clicks go through:
// every pixel of a drawn key presses that key, and every key has one.
TEST(ControlKeyMap, EveryDrawnKeyPressesItsKey) {
  std::set<int16_t> drawn;
  for (const KeyArea& a : CntrlKeyAreas()) {
    ASSERT_TRUE(a.rect.isValid()) << a.key;
    for (int x = a.rect.left(); x <= a.rect.right(); ++x) {
      for (int y = a.rect.top(); y <= a.rect.bottom(); ++y) {
        ASSERT_EQ(CntrlKeyFromPoint(x, y), a.key) << x << ", " << y;
      }
    }
    drawn.insert(a.key);
  }
  for (int16_t key = kFirstInstrumentKey; key <= kLastInstrumentKey; ++key) {
    EXPECT_EQ(drawn.count(key), key == 24 ? 0u : 1u) << "key " << key;
  }
}

TEST(ControlKeyMap, KeyboardKeysPressInstrumentKeys) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int16_t key;
  };
  const Case cases[] = {
      {Qt::Key_Left, Qt::NoModifier, 28},
      {Qt::Key_4, Qt::KeypadModifier, 28},
      {Qt::Key_Up, Qt::NoModifier, 25},
      {Qt::Key_8, Qt::KeypadModifier, 25},
      {Qt::Key_Right, Qt::NoModifier, 26},
      {Qt::Key_6, Qt::KeypadModifier, 26},
      {Qt::Key_Down, Qt::NoModifier, 1},
      {Qt::Key_2, Qt::KeypadModifier, 1},
      {Qt::Key_A, Qt::NoModifier, 11},
      {Qt::Key_B, Qt::NoModifier, 21},
      {Qt::Key_F1, Qt::NoModifier, 35},
      {Qt::Key_F2, Qt::NoModifier, 30},
      {Qt::Key_F3, Qt::NoModifier, 31},
      {Qt::Key_F4, Qt::NoModifier, 32},
      // Every other key presses nothing: the digits above the letters are
      // no keypad, and Escape does not close the panel either.
      {Qt::Key_4, Qt::NoModifier, kNoKey},
      {Qt::Key_Escape, Qt::NoModifier, kNoKey},
      {Qt::Key_F5, Qt::NoModifier, kNoKey},
      {Qt::Key_C, Qt::NoModifier, kNoKey},
      {Qt::Key_Return, Qt::NoModifier, kNoKey},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
    EXPECT_EQ(CntrlKeyFromKeyboard(VirtualKeyOf(event)), c.key)
        << QKeySequence(c.qtKey).toString().toStdString();
  }
}

TEST(ControlKeyMap, TheCaptionNamesTheKeyAndKey23DiffersByPanel) {
  EXPECT_EQ(CntrlKeyTextId(23, true), 18637);
  EXPECT_EQ(CntrlKeyTextId(23, false), 18609);
  EXPECT_EQ(CntrlKeyTextId(1, false), 18611);
  EXPECT_EQ(CntrlKeyTextId(35, true), 18602);
  EXPECT_EQ(CntrlKeyTextId(24, false), 0);
  EXPECT_EQ(CntrlKeyTextId(36, false), 0);
  EXPECT_EQ(CntrlKeyTextId(kNoKey, false), 0);
}

TEST(ControlKeyCommand, ShortFormForTheTomoAndFromFirmware703) {
  struct Case {
    InstrumentModel model;
    double firmware;
    const char* text;
  };
  const Case cases[] = {
      {InstrumentModel::kP59B, 7.01, "EX 2580, 12"}, {InstrumentModel::kP59B, 7.00, "EX 2580, 12"},
      {InstrumentModel::kP59B, 7.02, "EX 2580, 12"}, {InstrumentModel::kP59B, 7.03, "KY 12"},
      {InstrumentModel::kR32C, 8.10, "KY 12"},       {InstrumentModel::kP59Tomo, 6.00, "KY 12"},
      {InstrumentModel::kP59Tomo, 7.01, "KY 12"},
  };
  const LinkState saved = linkState();
  for (const Case& c : cases) {
    linkState().model = c.model;
    linkState().firmware = c.firmware;
    EXPECT_EQ(CntrlKeyCommand(12).toStdString(), c.text) << int(c.model) << " " << c.firmware;
  }
  // The access number keeps its four digits.
  linkState().model = InstrumentModel::kP59B;
  linkState().firmware = 7.0;
  const int16_t access = CntrlKeyAccessNumber();
  CntrlKeyAccessNumber() = 1001;
  EXPECT_EQ(CntrlKeyCommand(5).toStdString(), "EX 1001, 5");
  CntrlKeyAccessNumber() = access;
  linkState() = saved;
}

}  // namespace
