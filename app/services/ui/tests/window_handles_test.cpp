/*
 * Checks the numbers that stand for widgets: zero for no widget, one lasting number for each
 * widget, and the lookup from a screen point back to the number.
 */
#include "services/ui/host/window_handles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

namespace {

using zk::WindowHandleAt;
using zk::WindowHandleOf;

TEST(WindowHandles, OneNumberPerWidgetForItsLifetime) {
  EXPECT_EQ(WindowHandleOf(nullptr), 0u);
  QWidget a;
  QWidget b;
  const uint32_t first = WindowHandleOf(&a);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(WindowHandleOf(&a), first);
  EXPECT_NE(WindowHandleOf(&b), first);
  auto gone = std::make_unique<QWidget>();
  const uint32_t goneHandle = WindowHandleOf(gone.get());
  gone.reset();
  QWidget next;
  EXPECT_NE(WindowHandleOf(&next), goneHandle);  // never given again
}

TEST(WindowHandles, TheWidgetUnderAScreenPoint) {
  QWidget window;
  window.setGeometry(100, 100, 200, 100);
  auto* left = new QWidget(&window);
  left->setGeometry(0, 0, 100, 100);
  window.show();
  // The lookup goes by what is on the screen, so the window must be exposed before its points are
  // asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // `left` covers only the left half of the window, so x = 50 must find the child and x = 150 the
  // window itself.
  const QPoint inLeft = left->mapToGlobal(QPoint(50, 50));
  const QPoint inWindow = window.mapToGlobal(QPoint(150, 50));
  EXPECT_EQ(WindowHandleAt(inLeft.x(), inLeft.y()), WindowHandleOf(left));
  EXPECT_EQ(WindowHandleAt(inWindow.x(), inWindow.y()), WindowHandleOf(&window));
  const QPoint outside = window.mapToGlobal(QPoint(-50, -50));
  EXPECT_EQ(WindowHandleAt(outside.x(), outside.y()), 0u);
}

}  // namespace
