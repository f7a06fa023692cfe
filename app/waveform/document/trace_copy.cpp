/*
 * Copies a trace with its records into another waveform window and deletes the active trace on
 * command. WavCopyTraceToWindow() either uses an existing target or has WvWinGet() fetch a new
 * window, and copyInto() does the work in both cases. The two commands wrap their work in
 * RunProcedure() between the busy and ready states.
 */
#include "waveform/document/trace_copy.h"

#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/data/record_services.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/waveform_text_ids.h"
#include "waveform/document/window_get.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {

namespace {

// Steps 2 to 7 into a window that exists; false when the copy could not be
// completed (the new trace is then freed again).
bool copyInto(int16_t t, int16_t target) {
  // The caller has already checked that t exists and is in use, so source is not tested here.
  WvTrace* source = WavTrace(t);
  if (WavWindow(target) == nullptr) return false;
  // Read before the new trace is created, so that the target can go back to the same record number
  // at the end.
  int16_t shown = WavWindowShownRecordNo(target);
  const int16_t n = WavTraceNew(target);
  if (n == 0) {
    MsgShowById1(waveform_text::kWindowFull, QStringLiteral("4"));
    return false;
  }
  WvTrace& copy = *WavTrace(n);
  WavTraceInit(n, target, false, -1);
  WavTraceCopySettings(*source, copy);
  int32_t to = WavTraceRecordBase(n);
  // Copies slot by slot into the new trace's own range: source slots 10 to 12 with a base of 200
  // go to 200, 201 and 202. A negative firstSlot skips the loop.
  for (int32_t from = source->firstSlot; from >= 0 && from <= WavTraceLastRecord(t); ++from, ++to) {
    WvRecord& rec = *WavRecord(to);
    WavRegInit(rec, n, to, 0);
    if (WavRegCopy(*WavRecord(from), rec) != 0) {
      WavTraceFree(n);
      return false;
    }
    // The count is still 0 for the first record copied, so only that one sets firstSlot.
    if (copy.runCount++ == 0) copy.firstSlot = static_cast<int16_t>(to);
  }
  bool allPoints = false;
  // If the copy is the active trace of the target, the shown record and the all-points state come
  // from the source. Otherwise it takes over the X axis settings of the target's active trace, so
  // that the traces share one time axis.
  if (WavWindowActiveTrace(target) == n) {
    shown = WavTraceShownRelativeNo(t);
    allPoints = source->allPoints != 0;
    source->allPoints = kWvFalse;
  } else {
    const WvTrace& active = *WavTrace(WavWindowActiveTrace(target));
    copy.xLeft = active.xLeft;
    copy.xPerDiv = active.xPerDiv;
    copy.allPoints = active.allPoints;
    copy.xTitleMode = active.xTitleMode;
    WvTextSet(copy.xTitle, WvText(active.xTitle));
    copy.vertYLabel = active.vertYLabel;
    // Remembers whether a trace other than the copy was showing all points and clears the flag on
    // all of them; WavScaleAllPoints() below then sets the view again with the new trace included.
    WavForEachTrace(target, [&](int16_t other, WvTrace& o) {
      if (o.allPoints != 0 && other != n) allPoints = true;
      o.allPoints = kWvFalse;
    });
  }
  copy.shownSlot = static_cast<int16_t>(WavTraceLastRecord(n));
  WavWindowShowRecordNo(shown, target);
  if (allPoints) WavScaleAllPoints(target, false);
  WavAnnounce(target, DocumentChange::kContent);
  return true;
}

}  // namespace

// A target of 0 asks for a new window. An existing target is shown and given the focus only after
// the copy has succeeded.
int16_t WavCopyTraceToWindow(int16_t t, int16_t target) {
  if (WavTrace(t) == nullptr || !WavTraceInUse(t)) return kCopyFailed;
  if (target != 0) {
    if (!copyInto(t, target)) return kCopyFailed;
    WindowShow(target);
    WindowFocus(target);
    return kCopyDone;
  }
  MsgAskOnceReset();
  bool overwrite = false;
  WvWinFill fill;
  // The new window starts empty; its first trace goes again. A copy that
  // cannot be completed takes the window with it.
  fill.fill = [t](int16_t w) {
    // With this trace gone the copy can become the window's active trace, the case in which
    // copyInto() takes the view from the source.
    WavTraceFree(WavWindowActiveTrace(w));
    return copyInto(t, w);
  };
  fill.markModified = false;
  return WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, {}, fill) != 0
             ? kCopyDone
             : kCopyFailed;
}

void WavCmdCopyTrace(int16_t t, int16_t target) {
  StatSetBusy();
  RunProcedure("WavCmdCopyTrace", [&] { WavCopyTraceToWindow(t, target); });
  StatSetReady();
}

// With ask false the trace is deleted without a question. The early returns leave only the lambda,
// so the ready state is still set afterwards.
void WavCmdDeleteActive(bool ask) {
  StatSetBusy();
  RunProcedure("WavCmdDeleteActive", [&] {
    const int16_t w = WindowActiveGet();
    const int16_t t = WavWindowActiveTrace(w);
    if (t == 0) return;
    if (ask && MsgAskById(waveform_text::kDeleteQuestion) != kMsgYes) return;
    // The question ran the event loop: the trace may have gone meanwhile.
    if (WavWindowActiveTrace(w) == t) WavDeleteTrace(t);
  });
  StatSetReady();
}

}  // namespace zk
