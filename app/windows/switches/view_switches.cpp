/*
 * Each switch setter stores its flag in the window table and then redraws; cursors and data block
 * also hand the choice on as a default. A toggle reads the stored flag and calls its setter with
 * the opposite. The commands take the active window's number and go through a toggle, a setter or
 * the window's GraphFace, and the setters do nothing for a free entry.
 */
#include "windows/switches/view_switches.h"

#include "services/ui/status/ready_state.h"
#include "windows/descr/descr_hooks.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// A zoom step of the active window's graph, then the status line cleared.
template <typename Step>
void zoomActive(Step step) {
  // Read once, so that the graph looked up and the number given to the step belong to the same
  // window.
  const int16_t n = WindowActiveGet();
  if (GraphFace* graph = WindowGraphFace(n)) step(*graph, n);
  StatClearMessage();
}

}  // namespace

void WindowCursorsSet(bool shown, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  WindowCursorsValueSet(shown ? kSlotTrue : kSlotFalse, n);
  if (GraphFace* graph = WindowGraphFace(n)) graph->cursorsDefaultSet(shown);
  WindowRedraw(n, true);
}

void WindowCursorsToggle(int16_t n) { WindowCursorsSet(!WindowCursorsShown(n), n); }

void WindowDataBlockSet(bool shown, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  WindowDataBlockShownStore(shown, n);
  // DocumentKindFor's result is used without a null test, so this check has to come first. A
  // window of a kind without a data block still stores the flag above but sets no default.
  if (WindowKindHasDataBlock(n)) DocumentKindFor(WindowKindOf(n))->dataBlockDefaultSet(shown);
  WindowRedraw(n, true);
}

void WindowDataBlockToggle(int16_t n) { WindowDataBlockSet(!WindowDataBlockShown(n), n); }

void WindowDescrSet(bool shown, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  // The empty line is added before the flag is stored and the window drawn, so the redraw finds a
  // line to show. Existing lines are left alone.
  if (shown && !WindowHasDescrLines(n)) {
    descrHooks().clearFirstBox(n);
    descrHooks().addLines(n, 1);
  }
  WindowDescrShownStore(shown, n);
  // A minimized window only stores the flag.
  if (!WindowIsMinimized(n)) WindowRedraw(n, true);
}

void WindowDescrToggle(int16_t n) { WindowDescrSet(!WindowDescrShown(n), n); }

void WindowCmdToggleCursors() {
  BusyScope busy;
  WindowCursorsToggle(WindowActiveGet());
}

void WindowCmdToggleDataBlock() {
  BusyScope busy;
  WindowDataBlockToggle(WindowActiveGet());
}

void WindowCmdToggleDescription() {
  BusyScope busy;
  WindowDescrToggle(WindowActiveGet());
}

void WindowCmdShowDescription() {
  BusyScope busy;
  WindowDescrSet(true, WindowActiveGet());
}

void WindowCmdZoomIn() {
  zoomActive([](GraphFace& graph, int16_t n) { graph.zoomIn(n); });
}

void WindowCmdZoomOut() {
  zoomActive([](GraphFace& graph, int16_t n) { graph.zoomOut(n, false); });
}

void WindowCmdZoomReset() {
  zoomActive([](GraphFace& graph, int16_t n) { graph.zoomOut(n, true); });
}

void WindowCmdScaleDialog() {
  const int16_t n = WindowActiveGet();
  // An empty waveform window has no scales to set.
  if (WindowCanScale(n)) WindowGraphFace(n)->scaleDialog(n);
  StatClearMessage();
}

void WindowCmdGridDialog() {
  if (WindowSlotUsed(WindowActiveGet())) windowHostHooks().gridDialog();
}

}  // namespace zk
