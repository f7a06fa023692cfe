// A document window's life on the MDI area: placement of a new window,
// activation, the layout after a resize (deferred while the mouse button is
// held), window states and graph sizes.
#include <gtest/gtest.h>

#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

class WindowLifecycle : public LifecycleTest {};

TEST_F(WindowLifecycle, PlacementOfANewWindow) {
  const struct {
    const char* name;
    int16_t kind;
    WindowGeometry geometry;
    QPoint position;  // (-1, -1): where the area places it
    QSize inner;      // a width of 0: the largest frame's
    QSize base;
    QSize picture;  // the graph of a setup window, the unscaled image of a screen
  } cases[] = {
      {"waveform from its form's own size, placed by the area", kKindWaveform,
       WindowGeometryMake(0x7FFF, 0x7FFF, 0, 0, 0, 0, 0, 0), QPoint(-1, -1), QSize(kFormWidth, kFormHeight),
       QSize(kFormWidth, kFormHeight), QSize()},
      {"spectrum at a position with a graph size", kKindSpectrum,
       WindowGeometryMake(30, 40, 0, 0, 250, 150, 0, 0), QPoint(30, 40), QSize(250, 150),
       QSize(kFormWidth, kFormHeight), QSize()},
      {"an unset left with a set top still places", kKindWaveform,
       WindowGeometryMake(0x7FFF, 40, 0, 0, 200, 100, 0, 0), QPoint(0x7FFF, 40), QSize(200, 100),
       QSize(kFormWidth, kFormHeight), QSize()},
      {"a damaged file's geometry is bounded", kKindWaveform,
       WindowGeometryMake(2000000000, -2000000000, 0, 0, 2000000000, 100, 0, 0), QPoint(32767, -32767),
       QSize(0, 100), QSize(kFormWidth, kFormHeight), QSize()},
      {"screen of the connected instrument", kKindScreen, WindowGeometryMake(5, 6, 0, 0, 0, 0, 0, 0),
       QPoint(5, 6), QSize(256, 256), QSize(256, 256), QSize(256, 256)},
      {"screen with its base size", kKindScreen, WindowGeometryMake(5, 6, 0, 0, 0, 0, 336, 256), QPoint(5, 6),
       QSize(336, 256), QSize(336, 256), QSize(336, 256)},
      {"setup", kKindSetup, WindowGeometryMake(1, 2, 0, 0, 0, 0, 0, 0), QPoint(1, 2), QSize(425, 132),
       QSize(425, 132), QSize(425, 132)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t n = openWindow(c.kind, c.geometry);
    ASSERT_NE(n, 0);
    const DocumentForm* form = WindowForm(n);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->window(), n);
    EXPECT_EQ(forms[n]->loads, 1);
    if (c.position.x() >= 0) {
      EXPECT_EQ(frameRect(n).topLeft(), c.position);
    }
    if (c.inner.width() == 0) {
      EXPECT_EQ(frameRect(n).width(),
                WindowLargestFrame(area.viewport()->size().expandedTo(area.screen()->availableVirtualSize()))
                    .width());
      EXPECT_EQ(form->height(), c.inner.height());
    } else {
      EXPECT_EQ(form->size(), c.inner);
    }
    EXPECT_EQ(QSize(WindowBaseGraphWidth(n), WindowBaseGraphHeight(n)), c.base);
    if (c.kind == kKindSetup) {
      EXPECT_EQ(form->graph()->size(), c.picture);
    }
    if (c.kind == kKindScreen) {
      EXPECT_EQ(QSize(WindowDefGraphWidth(n), WindowDefGraphHeight(n)), c.picture);
    }
    EXPECT_TRUE(WindowShownGet(n));
    EXPECT_EQ(WindowGeometryGet(n).left, frameRect(n).x());
    EXPECT_EQ(WindowGeometryGet(n).width, frameRect(n).width());
  }

  // So is a rectangle a damaged file gives a window that is open already.
  const int16_t n = WindowNextUsed(0);
  WindowGeometryApply(WindowGeometryMake(INT32_MAX, INT32_MIN, INT32_MAX, 300, 0, 0, 0, 0), n);
  EXPECT_EQ(frameRect(n), QRect(32767, -32767, 32767, 300));
}

TEST_F(WindowLifecycle, DefaultSizeGoesBackToTheBaseGraph) {
  const int16_t n = openWindow(kKindWaveform);
  EXPECT_TRUE(WindowIsDefaultSize(n));
  WindowFrame(n)->resize(500, 300);
  EXPECT_FALSE(WindowIsDefaultSize(n));
  WindowActiveSet(n);
  WindowCmdDefaultSize();
  EXPECT_TRUE(WindowIsDefaultSize(n));
  EXPECT_EQ(WindowForm(n)->size(), QSize(kFormWidth, kFormHeight));

  // The description band lies under the graph: the form grows by its height.
  ScopedHooks<DescrHooks> band{descrHooks()};
  band->height = [](int16_t) { return int32_t{30}; };
  WindowSetGraphSize(n, 200, 100);
  EXPECT_EQ(WindowForm(n)->size(), QSize(200, 130));
  EXPECT_EQ(WindowGraphHeight(n), 100);
}

TEST_F(WindowLifecycle, TheActiveWindowIsOursToKeep) {
  const int16_t a = openWindow();
  EXPECT_EQ(WindowActiveGet(), a);
  const int16_t b = openWindow();
  const int16_t c = openWindow();
  EXPECT_EQ(WindowActiveGet(), c) << "a new window comes to the front";
  EXPECT_EQ(forms[b]->deactivations, 1);

  WindowFocus(a);
  EXPECT_EQ(WindowActiveGet(), a);
  EXPECT_EQ(forms[c]->deactivations, 1);

  // Another program or a dialog takes the focus: the area reports no active
  // window, the document windows keep theirs.
  const int deactivations = forms[a]->deactivations;
  emit area.subWindowActivated(nullptr);
  EXPECT_EQ(WindowActiveGet(), a);
  EXPECT_EQ(forms[a]->deactivations, deactivations);

  // Closing a window in the background leaves the active one.
  WindowClose(b);
  EXPECT_FALSE(WindowSlotUsed(b));
  EXPECT_EQ(WindowActiveGet(), a);
  // Closing the active one activates the one active before it.
  WindowClose(a);
  EXPECT_EQ(WindowActiveGet(), c);
  WindowClose(c);
  EXPECT_EQ(WindowActiveGet(), 0);
  EXPECT_GE(captionRefreshes, 3);
}

TEST_F(WindowLifecycle, AWindowMadeBehindADialogStaysBehindIt) {
  const int16_t a = openWindow();
  mainActive = false;
  const int16_t b = openWindow();
  WindowFocus(a);
  WindowBringToFront(b);
  EXPECT_EQ(WindowActiveGet(), a);
  mainActive = true;
  WindowBringToFront(b);
  EXPECT_EQ(WindowActiveGet(), b);
}

TEST_F(WindowLifecycle, ADragLaysOutOnceAfterTheButtonIsReleased) {
  const int16_t n = openWindow();
  bool overwrite = false;
  const int16_t hidden =
      WindowSlotCreate({kKindWaveform, 0, {}, false, 0}, overwrite, WindowGeometryDefault(kKindWaveform));
  ASSERT_TRUE(WindowFormLoad(new TestForm(kKindWaveform)));
  layouts.clear();
  kinds.reset();

  buttonHeld = true;
  for (int step = 1; step <= 5; ++step) WindowFrame(n)->resize(400 + 10 * step, 300);
  WindowFrame(hidden)->resize(450, 280);
  EXPECT_EQ(layouts[n], 0) << "no layout while the border is dragged";
  EXPECT_EQ(layouts[hidden], 1) << "a window not shown yet is laid out at once";
  EXPECT_TRUE(WindowLayoutPendingGet(n));
  for (int tick = 0; tick < 10; ++tick) WindowDeferredLayout();
  EXPECT_EQ(layouts[n], 0);

  buttonHeld = false;
  WindowDeferredLayout();
  EXPECT_EQ(layouts[n], 1);
  EXPECT_EQ(kinds.waveform->draws, 1);
  EXPECT_FALSE(WindowLayoutPendingGet(n));
  EXPECT_EQ(WindowGraphWidth(n), WindowForm(n)->width());
  WindowDeferredLayout();
  EXPECT_EQ(layouts[n], 1);

  // A drag that never ends is laid out after 25 ticks.
  buttonHeld = true;
  WindowFrame(n)->resize(300, 300);
  for (int tick = 1; tick < 25; ++tick) WindowDeferredLayout();
  EXPECT_EQ(layouts[n], 1);
  WindowDeferredLayout();
  EXPECT_EQ(layouts[n], 2);

  // A resize by code while arranging lays out at once.
  WindowArrange(kArrangeCascade);
  EXPECT_EQ(layouts[n], 3);
  EXPECT_FALSE(WindowLayoutDeferred());
}

TEST_F(WindowLifecycle, StatesChangeWithoutALayoutAndKeepTheNormalRectangle) {
  const int16_t n = openWindow(kKindWaveform, WindowGeometryMake(20, 30, 0, 0, 200, 100, 0, 0));
  const QRect normal = frameRect(n);
  layouts.clear();
  WindowStateSet(kStateMaximized, n);
  EXPECT_TRUE(WindowIsMaximized(n));
  EXPECT_EQ(layouts[n], 0) << "the state change is guarded";
  EXPECT_EQ(WindowGeometryGet(n).left, normal.x());
  EXPECT_EQ(WindowGeometryGet(n).width, normal.width());

  // A rectangle applied while maximized waits for the restore.
  WindowGeometryApply(WindowGeometryMake(50, 60, 300, 200, 0, 0, 0, 0), n);
  EXPECT_TRUE(WindowIsMaximized(n));
  EXPECT_EQ(WindowGeometryGet(n).left, 50);
  WindowStateSet(kStateNormal, n, true);
  EXPECT_EQ(frameRect(n), QRect(50, 60, 300, 200));
  EXPECT_EQ(layouts[n], 1) << "an unguarded change lays out";

  WindowStateSet(kStateMinimized, n);
  EXPECT_TRUE(WindowIsMinimized(n));
  EXPECT_TRUE(WindowAnyMinimized());
  EXPECT_FALSE(WindowAnyNotMinimized());
  WindowLayout(n);
  EXPECT_EQ(layouts[n], 1) << "a minimized window is not laid out";
  EXPECT_EQ(WindowStateGet(0), kStateNormal);
}

}  // namespace
}  // namespace zk::test
