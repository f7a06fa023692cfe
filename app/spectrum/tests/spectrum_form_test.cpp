// The spectrum window's form on a real MDI area, driven by Qt's events: a
// press near a drawn cursor drags it along the bars (4 pixels away, not 5;
// cursor 1 on a tie), within the shown bars and by whole bars only; the
// arrow keys move the cursors; a right button released during a drag leaves
// it going; a moved cursor repaints only its figures and its readout.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/document/spectrum_draw.h"
#include "spectrum/form/mf_sp.h"
#include "spectrum/tests/spectrum_paint_fixture.h"
#include "spectrum/views/bar_geometry.h"
#include "spectrum/views/cursors.h"

namespace zk::spectrum::testing {
namespace {

class FormTest : public SpectrumPaint {
 protected:
  void SetUp() override {
    SpectrumPaint::SetUp();
    n = spectrum({1.0, 0.5, 0.3, 0.2, 0.1});
    ASSERT_NE(n, 0);
    SpSettings& s = settings();
    FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
    FftScaleSetLastBar(40, s, *SpDataOf(n), false);
    WindowCursorsValueSet(1, n);
    // Placed anew for the 40 bars shown.
    view().cursor[0].bar = view().cursor[1].bar = -1;
    form = SpFormOf(n);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(SpDraw(n, true));
    QTest::qWait(10);
  }
  SpSettings& settings() { return *SpSettingsOf(n); }
  SpView& view() { return *SpViewOf(n); }
  const SpCursor& cursor(int c) { return view().cursor[c - 1]; }
  void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p) {
    QWidget* g = form->PbGraph;
    QMouseEvent e(type, p, g->mapToGlobal(p), button, held, {});
    QApplication::sendEvent(g, &e);
  }
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, b, b, p); }
  void drag(QPoint p) { mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p); }
  void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, b, {}, p); }
  QPoint nearCursor(int c, int dx) {
    return {cursor(c).x + dx, (view().graphRect.top + view().graphRect.bottom) / 2};
  }
  void key(int k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(form->PbGraph, static_cast<Qt::Key>(k), m);
  }

  int16_t n = 0;
  MfSp* form = nullptr;
  test::ScriptedMessageBox boxes;
};

TEST_F(FormTest, CursorsStartAQuarterAndThreeQuartersIntoTheShownBars) {
  EXPECT_EQ(cursor(1).bar, 11);
  EXPECT_EQ(cursor(2).bar, 31);
  EXPECT_NE(cursor(1).drawn, 0);
}

TEST_F(FormTest, APressFourPixelsFromACursorDragsItFiveDoNot) {
  press(nearCursor(1, 5));
  EXPECT_EQ(form->dragState(), SpDragState::kIdle);
  release(nearCursor(1, 5));
  press(nearCursor(1, -4));
  EXPECT_EQ(form->dragState(), SpDragState::kCursor);
  EXPECT_NE(cursor(1).dragging, 0);
  EXPECT_EQ(cursor(2).dragging, 0);
  EXPECT_EQ(form->PbGraph->cursor().shape(), Qt::SizeHorCursor);
  release(nearCursor(1, -4));
  EXPECT_EQ(form->dragState(), SpDragState::kIdle);
  EXPECT_EQ(cursor(1).dragging, 0);
}

TEST_F(FormTest, EquallyNearToBothCursor1IsDragged) {
  // Where the cursors' marks stand is all the hit test reads.
  const int32_t middle = (view().graphRect.left + view().graphRect.right) / 2;
  view().cursor[0].x = middle + 3;
  view().cursor[1].x = middle - 3;
  press({middle, view().graphRect.top + 10});
  EXPECT_NE(cursor(1).dragging, 0);
  EXPECT_EQ(cursor(2).dragging, 0);
}

TEST_F(FormTest, DraggingStopsAtTheShownBarsAndMovesByWholeBars) {
  const int32_t start = cursor(1).bar;
  press(nearCursor(1, 0));
  const int32_t barWidth = (view().graphRect.right - view().graphRect.left) / settings().shownBars;
  drag(nearCursor(1, barWidth / 2));
  EXPECT_EQ(cursor(1).bar, start) << "less than a bar";
  drag({view().graphRect.right + 50, 40});
  EXPECT_EQ(cursor(1).bar, FftScaleLastShownBar(settings(), *SpDataOf(n)));
  // A right button released on the way does not end the drag.
  release(nearCursor(1, 0), Qt::RightButton);
  EXPECT_EQ(form->dragState(), SpDragState::kCursor);
  for (int i = 0; i < 5; ++i) drag({view().graphRect.left - 50, 40});
  EXPECT_EQ(cursor(1).bar, FftScaleFirstShownBar(settings(), *SpDataOf(n)));
  release({0, 0});
  EXPECT_EQ(form->dragState(), SpDragState::kIdle);
}

TEST_F(FormTest, WithCursorsHiddenAPressDoesNothing) {
  WindowCursorsValueSet(0, n);
  ASSERT_TRUE(SpDraw(n, true));
  mouse(QEvent::MouseMove, Qt::NoButton, {}, nearCursor(1, 0));
  EXPECT_NE(form->PbGraph->cursor().shape(), Qt::SizeHorCursor);
  press(nearCursor(1, 0));
  EXPECT_EQ(form->dragState(), SpDragState::kIdle);
}

TEST_F(FormTest, ArrowKeysMoveTheCursorsByOneBar) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int cursor;
    int32_t bar;
  };
  const Case cases[] = {
      {Qt::Key_Right, {}, 1, 12},
      {Qt::Key_Left, Qt::ShiftModifier, 2, 30},
      {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, 2, 31},
      {Qt::Key_Left, Qt::AltModifier, 1, 12},
  };
  for (const Case& c : cases) {
    key(c.key, c.modifiers);
    EXPECT_EQ(cursor(c.cursor).bar, c.bar) << c.key << " " << c.modifiers;
  }
  // With Ctrl a cursor beyond the shown bars first steps onto the last one.
  int32_t bar = 80;
  FftSetCursorBar(n, 1, bar);
  key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(cursor(1).bar, 40);
}

// Every pixel a cursor step changed lies in the old or new figure of the
// cursor or in the cursor-value box; and the picture equals a full redraw.
TEST_F(FormTest, AStepRepaintsOnlyTheCursorAndItsReadout) {
  const QImage before = form->PbGraph->picture().copy();
  const SpCursor old = cursor(1);
  key(Qt::Key_Right);
  const QImage after = form->PbGraph->picture().copy();
  const SpCursor now = cursor(1);
  ASSERT_NE(old.x, now.x);
  const GraphRect& box = view().cursorBoxRect;
  const GraphRect& g = view().graphRect;
  int outside = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      const bool inBox = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
      const bool column = std::abs(x - old.x) <= 4 || std::abs(x - now.x) <= 4;
      const bool row = y == old.y || y == now.y || (std::abs(y - old.y) <= 8 || std::abs(y - now.y) <= 8);
      const bool inPlot = x >= g.left - 4 && x <= g.right + 4;
      if (!inBox && !(inPlot && (column || row))) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  ASSERT_TRUE(SpDraw(n, false));
  const QImage full = form->PbGraph->picture().copy();
  EXPECT_EQ(full.convertToFormat(QImage::Format_RGB32), after.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace zk::spectrum::testing
