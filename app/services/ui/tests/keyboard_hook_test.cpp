#include "services/ui/whatsthis/keyboard_hook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

// A field that counts the F1 presses that reach it.
class F1Counter : public QLineEdit {
 public:
  int f1 = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_F1) ++f1;
    QLineEdit::keyPressEvent(e);
  }
};

class KeyboardHookTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    keyboard_->menuWhatsThis = [this] { ++whatsThis; };
    KeyboardHookInstall();
    field.show();
  }
  void TearDown() override {
    KeyboardHookRemove();
    ScreenTest::TearDown();
  }

  void press(Qt::Key key, bool autoRepeat = false) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&field, &e);
  }
  void release(Qt::Key key) {
    QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&field, &e);
  }

  F1Counter field;
  int whatsThis = 0;

 private:
  ScopedHooks<KeyboardHooks> keyboard_{keyboardHooks()};
};

TEST_F(KeyboardHookTest, ShiftThenF1EntersWhatsThisOnceAndSwallowsTheKey) {
  QTest::keyPress(&field, Qt::Key_Shift);
  QTest::keyPress(&field, Qt::Key_F1, Qt::ShiftModifier);
  press(Qt::Key_F1, true);  // held down: repeats do not count
  EXPECT_EQ(whatsThis, 1);
  EXPECT_EQ(field.f1, 1);  // the first press was swallowed, the repeat passes
}

TEST_F(KeyboardHookTest, F1AloneOrAfterShiftWasReleasedOpensNothing) {
  QTest::keyClick(&field, Qt::Key_F1);
  QTest::keyClick(&field, Qt::Key_Shift);
  QTest::keyClick(&field, Qt::Key_F1);
  press(Qt::Key_Shift);
  press(Qt::Key_A);
  release(Qt::Key_A);  // the release of any key disarms it
  press(Qt::Key_F1);
  EXPECT_EQ(whatsThis, 0);
  EXPECT_EQ(field.f1, 3);
}

}  // namespace
}  // namespace zk::testing
