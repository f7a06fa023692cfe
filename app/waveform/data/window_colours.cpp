/*
 * Reads and changes a waveform window's colours, its single-curve view and the titles of its
 * traces. A setter changes the window or trace, then tells the window's document and redraws;
 * colours and the single-curve view are also stored in the shared defaults, titles are not. An
 * unknown window or a missing trace ends the call before defaults or followers are touched.
 */
#include "waveform/data/window_colours.h"

#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk {
namespace {

// The trace at place `place` (1 to 4) of the window's list.
int16_t traceAt(int16_t w, int16_t place) {
  // Stays 0 when the list is shorter than the place asked for, and WavTrace turns 0 into null.
  int16_t found = 0;
  int16_t i = 0;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    if (++i == place) found = t;
  });
  return found;
}

// One of the three bits is enough; a trace that shows no record does not count.
bool showsBackgroundClass(int16_t t) {
  const WvRecord* rec = WavTraceShownRecord(t);
  return rec != nullptr && (rec->displayClass & (4 | 8 | 16)) != 0;
}

// Which default a trace's colour goes to: with display-class traces in the
// window, by how many traces of its own sort stand before it; else by its
// id's place in the window's block of four.
int32_t& defaultFor(int16_t w, int16_t t) {
  WaveformDefaults& d = waveformDefaults();
  bool anyClass = false;
  WavForEachTrace(w, [&](int16_t other, WvTrace&) { anyClass = anyClass || showsBackgroundClass(other); });
  // Trace 6, the second of its block, gives (6 - 1) % 4 = 1 and so the second default colour.
  if (!anyClass) return d.colWv[static_cast<size_t>((t - 1) % kWvTracesPerWindow)];
  const bool own = showsBackgroundClass(t);
  int16_t before = 0;
  bool reached = false;
  WavForEachTrace(w, [&](int16_t other, WvTrace&) {
    // The trace itself is marked as reached before the count, so it is not counted among those
    // before it.
    if (other == t) reached = true;
    if (!reached && showsBackgroundClass(other) == own) ++before;
  });
  // The display-class defaults alternate: a third such trace has two before it and returns to
  // entry 0. The two sorts are counted apart, so an ordinary trace behind two display-class ones
  // still gets colWv[0].
  return own ? d.colWvP[static_cast<size_t>(before % 2)] : d.colWv[static_cast<size_t>(before % 4)];
}

}  // namespace

// The answer 0 is also a real colour, black, so it does not prove that the number was wrong.
int32_t WavGetColor(int16_t w, int16_t number) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return 0;
  switch (number) {
    case kColourBackground:
      return win->colBg;
    case kColourGrid:
      return win->colGrid;
    case kColourText:
      return win->colText;
    case kColourCursor1:
      return win->cursors[0].colour;
    case kColourCursor2:
      return win->cursors[1].colour;
    default: {
      const WvTrace* tr =
          number >= kColourFirstTrace && number <= kColourLastTrace ? WavTrace(traceAt(w, number)) : nullptr;
      return tr ? tr->colour : 0;
    }
  }
}

void WavSetColor(int32_t colour, int16_t w, int16_t number, bool redraw) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  WaveformDefaults& d = waveformDefaults();
  switch (number) {
    case kColourBackground:
      win->colBg = d.colBg = colour;
      break;
    case kColourGrid:
      win->colGrid = d.colGrid = colour;
      break;
    case kColourText:
      win->colText = d.colText = colour;
      break;
    case kColourCursor1:
    case kColourCursor2: {
      const size_t c = number == kColourCursor1 ? 0 : 1;
      win->cursors[c].colour = d.colCursor[c] = colour;
      break;
    }
    default: {
      // The number is a place in the window's list, not a trace id, so it has to be looked up
      // first.
      const int16_t t = number >= kColourFirstTrace && number <= kColourLastTrace ? traceAt(w, number) : 0;
      WvTrace* tr = WavTrace(t);
      if (tr == nullptr) return;
      tr->colour = colour;
      defaultFor(w, t) = colour;
      break;
    }
  }
  // Told even when redraw is false, so followers hear of the change while the caller holds back
  // the drawing.
  WavAnnounce(w, DocumentChange::kView);
  if (redraw) WindowRedraw(w, false);
}

bool WavWindowSingleCurve(int16_t w) {
  const WvWindow* win = WavWindow(w);
  return win != nullptr && win->singleCurve != 0;
}

// Does not compare with the present state: setting the same value again still announces and
// redraws.
void WavSetSingleCurve(int16_t w, bool on) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  win->singleCurve = on ? kWvTrue : kWvFalse;
  waveformDefaults().singleCurve = on;
  WavAnnounce(w, DocumentChange::kView);
  WindowRedraw(w, true);
}

void WavToggleSingleCurve(int16_t w) { WavSetSingleCurve(w, !WavWindowSingleCurve(w)); }

void WavSetTraceTitle(const QString& text, int16_t t, bool redraw) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr || !WavTraceInUse(t)) return;
  QString title = text;
  if (title.isEmpty()) {
    if (const WvRecord* rec = WavTraceShownRecord(t)) title = WvText(rec->name);
  }
  // Compared after the fallback to the record's name, so clearing a title that already equals that
  // name announces nothing. With neither text nor record the title becomes empty.
  if (title == WvText(tr->title)) return;
  WvTextSet(tr->title, title);
  WavAnnounce(tr->windowNo, DocumentChange::kTitle);
  if (redraw) WindowRedraw(tr->windowNo, true);
}

}  // namespace zk
