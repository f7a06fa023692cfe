// The view switches of a window and the View and Options commands on the
// active window.
#include "windows/switches/view_switches.h"

#include <gtest/gtest.h>

#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

class ViewSwitches : public LifecycleTest {};

TEST_F(ViewSwitches, SwitchesRedrawAndBecomeTheKindsDefault) {
  const struct {
    const char* name;
    int16_t kind;
    void (*toggle)();
    bool (*shown)(int16_t);
    // The 1 in a logged call is the new state of the switch, not a window number: the setup window
    // is the third one opened here and its row still expects 1.
    const char* defaultCall;  // empty: the kind keeps no default
  } cases[] = {
      {"cursors of a waveform window", kKindWaveform, WindowCmdToggleCursors, WindowCursorsShown,
       "wv.cursorsDefault(1)"},
      {"cursors of a screen window", kKindScreen, WindowCmdToggleCursors, WindowCursorsShown, ""},
      {"data block of a setup window", kKindSetup, WindowCmdToggleDataBlock, WindowDataBlockShown,
       "su.dataBlockDefault(1)"},
      {"data block of a screen window", kKindScreen, WindowCmdToggleDataBlock, WindowDataBlockShown, ""},
      {"description of a spectrum window", kKindSpectrum, WindowCmdToggleDescription, WindowDescrShown, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t n = openWindow(c.kind);
    // Has to come after the opening, so that the draw and the logged calls checked below are those
    // of the toggle alone.
    kinds.reset();
    c.toggle();
    EXPECT_TRUE(c.shown(n));
    TestKind& kind = kinds.of(c.kind);
    EXPECT_EQ(kind.draws, 1);
    // With no matching call the filtered list is empty and value(0) gives an empty string, which
    // equals an empty defaultCall; indexing with [0] would be out of range there.
    EXPECT_EQ(kind.log.filter("Default").value(0), QString::fromLatin1(c.defaultCall));
    EXPECT_EQ(StatBusyDepth(), 0);
    c.toggle();
    EXPECT_FALSE(c.shown(n));
  }
}

TEST_F(ViewSwitches, ADescriptionSwitchedOnWithoutLinesGetsAnEmptyOne) {
  QStringList calls;
  ScopedHooks<DescrHooks> descr{descrHooks()};
  descr->clearFirstBox = [&calls](int16_t n) { calls << QStringLiteral("clear(%1)").arg(n); };
  descr->addLines = [&calls](int16_t n, int16_t count) {
    calls << QStringLiteral("add(%1,%2)").arg(n).arg(count);
    // Storing the count lets the later switching on find a line; without it the window would still
    // have none and the box would be cleared a second time.
    WindowDescrLineCountStore(count, n);
  };
  const int16_t n = openWindow();
  kinds.reset();
  WindowCmdShowDescription();
  EXPECT_EQ(calls, (QStringList{"clear(1)", "add(1,1)"}));
  EXPECT_TRUE(WindowDescrShown(n));
  EXPECT_EQ(kinds.waveform->draws, 1);
  WindowDescrSet(false, n);
  WindowDescrSet(true, n);
  EXPECT_EQ(calls.size(), 2) << "a window with lines keeps them";

  // A minimized window is not drawn.
  WindowStateSet(kStateMinimized, n);
  kinds.reset();
  WindowDescrToggle(n);
  EXPECT_FALSE(WindowDescrShown(n));
  EXPECT_EQ(kinds.waveform->draws, 0);
}

TEST_F(ViewSwitches, ZoomAndScaleCommandsReachTheActiveGraph) {
  const int16_t waveform = openWindow(kKindWaveform);
  const int16_t spectrum = openWindow(kKindSpectrum);
  const int16_t screen = openWindow(kKindScreen);
  int grids = 0;
  ScopedHooks<WindowHostHooks> host{windowHostHooks()};
  host->gridDialog = [&grids] { ++grids; };
  kinds.reset();
  // The screen window takes part although the expected log has no entry for it: zoom and scale
  // pass it by, while the grid dialog opens for it too, which makes three grids.
  for (const int16_t n : {waveform, spectrum, screen}) {
    WindowFocus(n);
    WindowCmdZoomIn();
    WindowCmdZoomOut();
    WindowCmdZoomReset();
    WindowCmdScaleDialog();
    WindowCmdGridDialog();
  }
  // An empty window gets no scale dialog, so the command below must add no ninth entry to the log.
  kinds.waveform->window(waveform).empty = true;
  WindowFocus(waveform);
  WindowCmdScaleDialog();
  // Zooming out and resetting both arrive as zoomOut; the second argument tells them apart, 1 for
  // the reset.
  EXPECT_EQ(kinds.logs(),
            (QStringList{"wv.zoomIn(1)", "wv.zoomOut(1,0)", "wv.zoomOut(1,1)", "wv.scaleDialog(1)",
                         "sp.zoomIn(2)", "sp.zoomOut(2,0)", "sp.zoomOut(2,1)", "sp.scaleDialog(2)"}));
  EXPECT_EQ(grids, 3);
}

}  // namespace
}  // namespace zk::test
