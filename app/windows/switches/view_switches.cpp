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

bool graphKind(int16_t n) {
  const int16_t kind = WindowKindOf(n);
  return kind == kKindWaveform || kind == kKindSpectrum;
}

// A zoom step of the active window's graph, then the status line cleared.
template <typename Step>
void zoomActive(Step step) {
  const int16_t n = WindowActiveGet();
  if (graphKind(n)) step(*DocumentKindFor(WindowKindOf(n)), n);
  StatClearMessage();
}

}  // namespace

void WindowCursorsSet(bool shown, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  WindowCursorsValueSet(shown ? kSlotTrue : kSlotFalse, n);
  if (graphKind(n)) DocumentKindFor(WindowKindOf(n))->cursorsDefaultSet(shown);
  WindowRedraw(n, true);
}

void WindowCursorsToggle(int16_t n) { WindowCursorsSet(!WindowCursorsShown(n), n); }

void WindowDataBlockSet(bool shown, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  WindowDataBlockShownStore(shown, n);
  if (WindowKindHasDataBlock(n)) DocumentKindFor(WindowKindOf(n))->dataBlockDefaultSet(shown);
  WindowRedraw(n, true);
}

void WindowDataBlockToggle(int16_t n) { WindowDataBlockSet(!WindowDataBlockShown(n), n); }

void WindowDescrSet(bool shown, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  if (shown && !WindowHasDescrLines(n)) {
    descrHooks().clearFirstBox(n);
    descrHooks().addLines(n, 1);
  }
  WindowDescrShownStore(shown, n);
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
  zoomActive([](DocumentKind& kind, int16_t n) { kind.zoomIn(n); });
}

void WindowCmdZoomOut() {
  zoomActive([](DocumentKind& kind, int16_t n) { kind.zoomOut(n, false); });
}

void WindowCmdZoomReset() {
  zoomActive([](DocumentKind& kind, int16_t n) { kind.zoomOut(n, true); });
}

void WindowCmdScaleDialog() {
  const int16_t n = WindowActiveGet();
  const int16_t kind = WindowKindOf(n);
  // An empty waveform window has no scales to set.
  if (kind == kKindSpectrum || (kind == kKindWaveform && !WindowIsEmpty(n)))
    DocumentKindFor(kind)->scaleDialog(n);
  StatClearMessage();
}

void WindowCmdGridDialog() {
  if (WindowSlotUsed(WindowActiveGet())) windowHostHooks().gridDialog();
}

}  // namespace zk
