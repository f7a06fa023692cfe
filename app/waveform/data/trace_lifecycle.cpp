/*
 * Manages waveform windows and the traces they own, from set-up through scaling to removal. Each
 * window has a fixed block of trace ids derived from its kind slot, and a trace whose windowNo is
 * 0 is free. The traces in use form a singly linked list that starts at the window's firstTrace,
 * with activeTrace naming one of them. WavTraceNew claims an id and links it, WavTraceInit
 * prepares it, and a record then supplies its scales. Removal runs the other way, after which
 * WavWindowRevalidate pulls the remaining scales and cursors back into their limits.
 */
#include "waveform/data/trace_lifecycle.h"

#include <algorithm>
#include <cstring>

#include "link/commands/meter/unit_texts.h"
#include "services/core/events/program_events.h"
#include "services/core/general/numeric.h"
#include "services/core/strings/time_text.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/record_services.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/data/waveform_store.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Kind slots count from 1 and trace ids too: with four traces per window, slot 1 owns ids 1 to 4
// and slot 2 owns 5 to 8.
int16_t firstId(int16_t kindSlot) { return static_cast<int16_t>((kindSlot - 1) * kWvTracesPerWindow + 1); }

// The window a trace belongs to, even while its window-table entry is
// being freed.
WvWindow* ownerOf(const WvTrace& tr) {
  WvWindow* win = WavWindowAt(tr.windowKindSlot);
  // The slot may meanwhile hold another window, so its number must match too.
  return win != nullptr && win->windowNo == tr.windowNo ? win : nullptr;
}

// Takes the trace out of its window's list by pointing its predecessor, or the window itself, at
// its successor: removing 6 from 5, 6, 7 leaves 5, 7. It needs windowNo and windowKindSlot still
// set, as it finds the list through them.
void unlink(WvTrace& tr) {
  WvWindow* win = ownerOf(tr);
  if (win == nullptr) return;
  if (win->firstTrace == tr.traceId) {
    win->firstTrace = tr.nextTrace;
  } else {
    // The guard ends the walk after one window's worth of steps, so a list that loops back on
    // itself can't hang it.
    for (int16_t t = win->firstTrace, guard = 0; t != 0 && guard < kWvTracesPerWindow; ++guard) {
      WvTrace* p = WavTrace(t);
      if (p == nullptr) break;
      if (p->nextTrace == tr.traceId) {
        p->nextTrace = tr.nextTrace;
        break;
      }
      t = p->nextTrace;
    }
  }
  // The list head is already updated here, so the active trace becomes the new first one, or 0
  // when the list is now empty.
  if (win->activeTrace == tr.traceId) win->activeTrace = win->firstTrace;
  tr.nextTrace = 0;
}

void copyText(void*& to, const void* from) { WvTextSet(to, WvText(from)); }

}  // namespace

void WavWindowInit(int16_t w, bool overwrite) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  const int16_t kindSlot = WindowKindIndex(w);
  // Closing is announced only when the window isn't being overwritten.
  WavWindowFreeTraces(w, !overwrite);
  // A trace of this window's block that its list lost is freed too.
  for (int16_t t = firstId(kindSlot); t < firstId(kindSlot) + kWvTracesPerWindow; ++t) {
    if (WvTrace* tr = WavTrace(t); tr != nullptr && tr->windowNo != 0) {
      // WavTraceFree finds the owning window by this slot, so it is set before the call.
      tr->windowKindSlot = kindSlot;
      WavTraceFree(t);
      tr->windowNo = 0;
    }
  }
  win->windowNo = w;
  win->kindSlot = kindSlot;
  win->readingsWindow = kWvFalse;
  win->firstTrace = 0;
  win->activeTrace = 0;
  // Everything below is view state, which an overwritten window keeps; the trace list above was
  // reset in both cases.
  if (overwrite) return;

  const WaveformDefaults& d = waveformDefaults();
  WindowDataBlockShownStore(d.viewDb, w);
  WindowCursorsValueSet(d.viewCursors ? kWvTrue : kWvFalse, w);
  for (size_t i = 0; i < d.fonts.size(); ++i) {
    WvTextSet(win->fonts[i].name, d.fonts[i].name);
    win->fonts[i].size = d.fonts[i].size;
  }
  win->allYScales = d.allYScales ? kWvTrue : kWvFalse;
  win->singleCurve = d.singleCurve ? kWvTrue : kWvFalse;
  win->showXGrid = d.showXGrid ? kWvTrue : kWvFalse;
  win->showYGrid = d.showYGrid ? kWvTrue : kWvFalse;
  win->showXTics = d.showXTics ? kWvTrue : kWvFalse;
  win->showYTics = d.showYTics ? kWvTrue : kWvFalse;
  win->colBg = d.colBg;
  win->colText = d.colText;
  win->colGrid = d.colGrid;
  for (size_t c = 0; c < 2; ++c) {
    WvCursor& cursor = win->cursors[c];
    // Clears the cursor's remaining fields, so that nothing from the slot's previous use stays
    // beside the new position and colour.
    std::memset(&cursor, 0, sizeof cursor);
    cursor.x = d.cursorX[c];
    cursor.colour = d.colCursor[c];
  }
  win->yScrolled = kWvFalse;
}

// Searches the window's id block from the bottom but appends at the end of the list, so list order
// can differ from id order: with 1 and 3 in use, id 2 is returned and the list reads 1, 3, 2. The
// first trace, which leads the shared X scale, therefore stays the same. Display settings are left
// as they were until WavTraceInit.
int16_t WavTraceNew(int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return 0;
  const int16_t kindSlot = WindowKindIndex(w);
  for (int16_t t = firstId(kindSlot); t < firstId(kindSlot) + kWvTracesPerWindow; ++t) {
    WvTrace* tr = WavTrace(t);
    if (tr == nullptr || tr->windowNo != 0) continue;
    tr->windowNo = w;
    tr->windowKindSlot = kindSlot;
    tr->traceId = t;
    tr->nextTrace = 0;
    if (win->firstTrace == 0) {
      win->firstTrace = t;
    } else {
      int16_t last = win->firstTrace;
      for (int guard = 0; guard < kWvTracesPerWindow; ++guard) {
        const WvTrace* p = WavTrace(last);
        if (p == nullptr || p->nextTrace == 0) break;
        last = p->nextTrace;
      }
      if (WvTrace* p = WavTrace(last)) p->nextTrace = t;
    }
    if (win->activeTrace == 0) win->activeTrace = t;
    return t;
  }
  return 0;
}

// Doesn't touch nextTrace, so the trace must already have been linked by WavTraceNew.
void WavTraceInit(int16_t t, int16_t w, bool keep, int16_t colourSource) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return;
  tr->windowNo = w;
  tr->windowKindSlot = WindowKindIndex(w);
  tr->traceId = t;
  tr->runCount = 0;
  // Slot -1 stands for no record; the trace has none until a run fills its block.
  tr->shownSlot = -1;
  tr->firstSlot = -1;
  tr->zoomDepth = 0;
  if (keep) return;
  const WaveformDefaults& d = waveformDefaults();
  WvTextSet(tr->title, QString());
  WvTextSet(tr->xTitle, d.xTitle);
  WvTextSet(tr->yTitle, d.yTitle);
  tr->xTitleMode = d.xTitleMode;
  tr->yTitleMode = d.yTitleMode;
  tr->vertYLabel = d.vertYLabel ? kWvTrue : kWvFalse;
  tr->xPerDiv = d.xPerDiv;
  tr->xLeft = d.xLeft;
  // A default division of 0 means unset; WavTraceNormalize replaces it with the record's own.
  tr->yPerDiv = d.yPerDiv;
  tr->yCentre = d.yCentre;
  tr->allPoints = d.allPoints ? kWvTrue : kWvFalse;
  std::memset(tr->yLabelBox, 0, sizeof tr->yLabelBox);
  std::memset(tr->blockColumn, 0, sizeof tr->blockColumn);
  tr->colour = WavDefaultTraceColour(colourSource, t);
}

void WavTraceCopySettings(const WvTrace& from, WvTrace& to) {
  // Copying onto itself would hand memcpy overlapping memory, which is undefined.
  if (&from == &to) return;
  copyText(to.title, from.title);
  copyText(to.yTitle, from.yTitle);
  to.yTitleMode = from.yTitleMode;
  to.vertYLabel = from.vertYLabel;
  copyText(to.yUnitLocal, from.yUnitLocal);
  to.yPerDiv = from.yPerDiv;
  to.yCentre = from.yCentre;
  copyText(to.xTitle, from.xTitle);
  to.xTitleMode = from.xTitleMode;
  copyText(to.xUnitLocal, from.xUnitLocal);
  to.xPerDiv = from.xPerDiv;
  to.xLeft = from.xLeft;
  to.allPoints = from.allPoints;
  to.colour = from.colour;
  std::memcpy(to.yLabelBox, from.yLabelBox, sizeof to.yLabelBox);
  std::memcpy(to.blockColumn, from.blockColumn, sizeof to.blockColumn);
  // Depth and stack go together, so the copy's depth matches the entries it holds.
  to.zoomDepth = from.zoomDepth;
  std::memcpy(to.zoomStack, from.zoomStack, sizeof to.zoomStack);
}

// The window's first trace takes the record's X scale as it is. A later one merges its own with
// the first trace's, and the result goes to every trace in the window, as they share one X axis. Y
// scales and units stay the trace's own.
void WavTraceSetScales(int16_t t, const WvRecord& rec) {
  WvTrace* tr = WavTrace(t);
  const WvWindow* win = tr ? WavWindow(tr->windowNo) : nullptr;
  if (win == nullptr) return;
  WvTextSet(tr->title, WvText(rec.name));
  if (win->firstTrace == t) {
    tr->xLeft = rec.xLeft;
    tr->xPerDiv = rec.xPerDiv;
  } else if (const WvTrace* first = WavTrace(win->firstTrace)) {
    // The earlier start and the coarser division win: a first trace at left 0 with 2 per division
    // and a record at left -1 with 0.5 give -1 and 2 for all.
    const double left = std::min(rec.xLeft, first->xLeft);
    const double perDiv = std::max(rec.xPerDiv, first->xPerDiv);
    WavForEachTrace(tr->windowNo, [&](int16_t, WvTrace& o) {
      o.xLeft = left;
      o.xPerDiv = perDiv;
    });
  }
  tr->yCentre = rec.yCentre;
  tr->yPerDiv = rec.yPerDiv;
  WvTextSet(tr->xUnitLocal, InstrUnitLocal(WvText(rec.xUnit)));
  WvTextSet(tr->yUnitLocal, InstrUnitLocal(WvText(rec.yUnit)));
  if (tr->allPoints == kWvTrue) {
    tr->allPoints = kWvFalse;
    WavScaleAllPoints(tr->windowNo, false);
  }
}

void WavTraceNormalize(int16_t t, const WvRecord& rec) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return;
  // Zero means no division was given, so the record's is taken before rounding.
  if (tr->yPerDiv == 0) tr->yPerDiv = rec.yPerDiv;
  tr->yPerDiv = WavScaleRoundYPerDiv(rec, tr->yPerDiv);
  // A division finer than the record's grain (a record of no resolution)
  // rounds to nothing; the trace takes the record's own instead of showing
  // "0 /Div", and is written and read back with it.
  if (tr->yPerDiv == 0) tr->yPerDiv = WavScaleRoundYPerDiv(rec, rec.yPerDiv);
  tr->yCentre = WavSnap(tr->yCentre, WavRecYValueGrain(rec));
  const int16_t w = tr->windowNo;
  // The window's X step as a power of ten: an exponent of -3 gives a grain of 0.001.
  const double grain = WavScalePow10(WavWindowXStepExp(w));
  if (tr->xPerDiv == 0) tr->xPerDiv = rec.xPerDiv;
  // Raised to the window's smallest division first and snapped afterwards, so that the stored
  // value lies on the grain.
  tr->xPerDiv = WavSnap(std::max(tr->xPerDiv, WavWindowSmallestXPerDiv(w)), grain);
  tr->xLeft = WavSnap(tr->xLeft, grain);
  // The emptiness test has to come before the next statement rewrites the title.
  if (WvText(tr->yTitle).isEmpty()) tr->yTitleMode = 0;
  WvTextSet(tr->yTitle, StatUnitToPlaceholder(WvText(tr->yTitle), WavScaleDefaultYTitle(t)));
  if (WvText(tr->xTitle).isEmpty()) tr->xTitleMode = 0;
  WvTextSet(tr->xTitle, StatUnitToPlaceholder(WvText(tr->xTitle), WavScaleDefaultXTitle(t)));
}

// Clears the link, the slots and the run count but leaves titles, scales and colour in place, so
// WavTraceInit with keep finds them when the id is used again. A second call for the same trace
// returns at once, because windowNo is already 0.
void WavTraceFree(int16_t t) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr || tr->windowNo == 0) return;
  // The curves go whatever became of the window's entry, so that none leaks.
  for (int32_t slot = WavTraceRecordBase(t); slot >= 0 && slot <= WavTraceNewestSlot(t); ++slot)
    WavRegFreeCurves(*WavRecord(slot));
  // Must come before windowNo is cleared: ownerOf compares that number, and with 0 there the trace
  // would stay in the list.
  unlink(*tr);
  tr->windowNo = 0;
  tr->firstSlot = -1;
  tr->shownSlot = -1;
  tr->runCount = 0;
}

void WavWindowFreeTraces(int16_t w, bool detach) {
  if (WavWindow(w) == nullptr) return;
  // The callback zeroes the trace's nextTrace, so the walk must not rely on reading it afterwards.
  // The closing signal goes out while the trace still has its records.
  WavForEachTrace(w, [detach](int16_t t, WvTrace&) {
    if (detach) emit programEvents().traceClosing(t);
    WavTraceFree(t);
  });
}

// Computes nothing itself; it signals a change for each trace and leaves the work to the
// listeners.
void WavWindowUpdateSpectra(int16_t w) {
  WavForEachTrace(w, [](int16_t t, WvTrace&) { emit programEvents().traceChanged(t); });
}

void WavDeleteTrace(int16_t t) {
  if (!WavTraceInUse(t)) return;
  // Kept aside because WavTraceFree sets windowNo to 0, and the steps after it need the window.
  const int16_t w = WavTrace(t)->windowNo;
  emit programEvents().traceClosing(t);
  WavTraceFree(t);
  WavWindowRevalidate(w);
  WavAnnounce(w, DocumentChange::kContent);
  WindowRedraw(w, true);
}

// Clamps X through the active trace alone, then Y trace by trace. Traces without a shown record
// are skipped, as their limits come from that record.
void WavWindowRevalidate(int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  const int16_t active = win->activeTrace;
  if (const WvTrace* tr = WavTrace(active); tr != nullptr && WavTraceShownRecord(active) != nullptr) {
    const double lo = WavWindowSmallestXPerDiv(w);
    // std::clamp needs its lower bound not to exceed the upper. If the smallest division is 0.01
    // and all points would fit in 0.004, both bounds become 0.01.
    const double hi = std::max(lo, WavWindowAllPointsXPerDiv(w));
    WavScaleSetXPerDiv(std::clamp(tr->xPerDiv, lo, hi), active, false);
    // Asked for after the division is set, so that the range is read with the new division in
    // place.
    const ScaleRange range = WavWindowXLeftRange(w);
    double left = std::clamp(tr->xLeft, range.low, range.high);
    WavScaleSetXLeft(left, active, false);
  }
  WavForEachTrace(w, [](int16_t t, WvTrace& tr) {
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr) return;
    const double lo = WavRecSmallestYPerDiv(*rec);
    WavScaleSetYPerDiv(std::clamp(tr.yPerDiv, lo, std::max(lo, WavRecLargestYPerDiv(*rec))), t, false);
    const ScaleRange range = WavTraceYCentreRange(t);
    WavScaleSetYCentre(std::clamp(tr.yCentre, range.low, range.high), t, false, false);
  });
  const int16_t e = WavWindowXStepExp(w);
  for (WvCursor& cursor : win->cursors) {
    if (!GeneralInRangeTol(cursor.x, WavWindowMinX(w), WavWindowMaxX(w), e)) cursor.x = kCursorUnset;
  }
}

void WavSetActiveTrace(int16_t t) {
  if (!WavTraceInUse(t)) return;
  WvWindow* win = WavWindow(WavTrace(t)->windowNo);
  // Choosing the trace that is already active causes no announcement and no redraw.
  if (win == nullptr || win->activeTrace == t) return;
  win->activeTrace = t;
  WavAnnounce(win->windowNo, DocumentChange::kView);
  WindowRedraw(win->windowNo, true);
}

// The count includes the window itself, hence more than one.
bool WavHasOtherWindow(int16_t w) { return !WavWindowIsEmpty(w) && WindowCountOfKind(kKindWaveform) > 1; }

}  // namespace zk
