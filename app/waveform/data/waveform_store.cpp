/*
 * Finds records, traces and windows by range-checked number and works out what a trace's run or a
 * whole window shows. The pointers handed out lead into the one shared store, so a caller that
 * writes through them changes it directly. Window questions mostly walk the trace list and combine
 * the answers of its traces. Lookups of a shown record pass through WavTraceRecord, so a shown
 * slot outside the run counts as no record.
 */
#include "waveform/data/waveform_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/texts/ansi_text.h"
#include "waveform/data/level_generation.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

struct Store {
  std::array<WvRecord, kWvRecordSlots> records{};
  std::array<WvTrace, kWvTraces + 1> traces{};  // 1-based
  std::array<WvWindow, kWvWindows + 1> windows{};
};

// Never deleted, so code that runs while static objects are being destroyed can still reach the
// arrays.
Store& store() {
  static Store* s = new Store();  // lives for the whole run
  return *s;
}

// Saturates instead of wrapping: 40000 becomes 32767, not a negative number.
int16_t toShort(int32_t v) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

WvRecord* WavRecord(int32_t slot) {
  if (slot < 0 || slot >= kWvRecordSlots) return nullptr;
  return &store().records[static_cast<size_t>(slot)];
}

WvTrace* WavTrace(int16_t t) {
  if (t < 1 || t > kWvTraces) return nullptr;
  return &store().traces[static_cast<size_t>(t)];
}

WvWindow* WavWindowAt(int16_t kindSlot) {
  if (kindSlot < 1 || kindSlot > kWvWindows) return nullptr;
  return &store().windows[static_cast<size_t>(kindSlot)];
}

bool WavIsWaveformWindow(int16_t w) { return WindowSlotUsed(w) && WindowKindOf(w) == kKindWaveform; }

// The kind has to be checked first, because WavWindowAt looks only at the range of the index and
// could not tell a window of another kind.
WvWindow* WavWindow(int16_t w) { return WavIsWaveformWindow(w) ? WavWindowAt(WindowKindIndex(w)) : nullptr; }

void WavStoreReset() {
  Store& s = store();
  for (WvRecord& r : s.records) {
    if (r.curves[0].levelArray || r.curves[1].levelArray || r.curves[2].levelArray ||
        r.curves[0].indexArray || r.curves[1].indexArray || r.curves[2].indexArray)
      libzksignal::WvSmpsFree(&r);
    WavLevelsRewritten(r);
    for (void** text : {&r.name, &r.yUnit, &r.yResText, &r.xUnit, &r.xResText}) WvTextSet(*text, QString());
    // Zeroing comes last, since it wipes the curve and text pointers that the steps above still
    // need.
    std::memset(&r, 0, sizeof r);
  }
  for (WvTrace& t : s.traces) {
    for (void** text : {&t.title, &t.yTitle, &t.yUnitLocal, &t.xTitle, &t.xUnitLocal})
      WvTextSet(*text, QString());
    std::memset(&t, 0, sizeof t);
  }
  for (WvWindow& w : s.windows) {
    for (WvFont& f : w.fonts) WvTextSet(f.name, QString());
    std::memset(&w, 0, sizeof w);
  }
}

WvRecord* WavTraceShownRecord(int16_t t) { return WavRecord(WavTraceRecord(t)); }

WvRecord* WavWindowShownRecord(int16_t w) { return WavTraceShownRecord(WavWindowActiveTrace(w)); }

QString WvText(const void* field) { return sysStringText(field); }
void WvTextSet(void*& field, const QString& text) { sysStringStore(field, text); }

// -- Slots and runs ---------------------------------------------------------------

int32_t WavTraceRecordBase(int16_t t) { return t <= 0 ? -1 : (t - 1) * kWvSlotsPerTrace; }

// Trace 3 owns slots 200 to 299, so this gives 299. Neither this nor WavTraceRecordBase checks t
// against kWvTraces; the slots of a trace 101 would start at 10000, which WavRecord answers with
// null.
int32_t WavTraceNewestSlot(int16_t t) {
  return t <= 0 ? -1 : (t - 1) * kWvSlotsPerTrace + kWvSlotsPerTrace - 1;
}

// Counts from the end of the block, not of the run. For trace 2, n = -3 gives slot 196, while n =
// 1 would give 200, which belongs to trace 3, and so answers -1.
int32_t WavRegRecordSlot(int16_t n, int16_t t) {
  if (t <= 0 || t > kWvTraces) return -1;
  const int32_t slot = WavTraceNewestSlot(t) + n;
  return slot >= WavTraceRecordBase(t) && slot <= WavTraceNewestSlot(t) ? slot : -1;
}

int32_t WavTraceFirstRecord(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? tr->firstSlot : -1;
}

// An empty run ends one slot before it begins: firstSlot 200 with runCount 0 gives 199.
int32_t WavTraceLastRecord(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? tr->firstSlot + tr->runCount - 1 : -1;
}

bool WavTraceHasRecord(int32_t slot, int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr && tr->runCount > 0 && tr->firstSlot >= 0 && slot >= tr->firstSlot &&
         slot <= WavTraceLastRecord(t);
}

int32_t WavTraceRecord(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr && WavTraceHasRecord(tr->shownSlot, t) ? tr->shownSlot : -1;
}

// Counts from the end of the run: with a run of slots 295 to 299, slot 297 is number -2. The slot
// is not checked against the run.
int16_t WavTraceRelativeNo(int32_t slot, int16_t t) { return toShort(slot - WavTraceLastRecord(t)); }

int32_t WavTraceSlotOfRelative(int16_t n, int16_t t) { return n + WavTraceLastRecord(t); }

int16_t WavTraceNewestRelativeNo(int16_t) { return 0; }

// Works out as 1 - runCount: five records give -4, and an empty run gives 1.
int16_t WavTraceOldestRelativeNo(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? toShort(tr->firstSlot - WavTraceLastRecord(t)) : 0;
}

int16_t WavTraceShownRelativeNo(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? WavTraceRelativeNo(tr->shownSlot, t) : 0;
}

int16_t WavTraceShowRecordNo(int16_t n, int16_t t) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return 1;
  // The cap at 0 is applied last, so an empty run, whose oldest number is 1, still ends at 0; its
  // slot then fails the run check below. With five records, a request for -9 becomes -4.
  n = std::min<int16_t>(std::max(n, WavTraceOldestRelativeNo(t)), 0);
  const int32_t slot = WavTraceSlotOfRelative(n, t);
  // A slot outside the run and the slot already shown both count as unchanged.
  if (!WavTraceHasRecord(slot, t) || slot == tr->shownSlot) return 1;
  tr->shownSlot = static_cast<int16_t>(slot);
  return 0;
}

// -- Windows ------------------------------------------------------------------------

int16_t WavWindowActiveTrace(int16_t w) {
  const WvWindow* win = WavWindow(w);
  return win ? win->activeTrace : 0;
}

int16_t WavWindowTraceCount(int16_t w) {
  int16_t n = 0;
  WavForEachTrace(w, [&n](int16_t, WvTrace&) { ++n; });
  return n;
}

bool WavWindowIsEmpty(int16_t w) { return WavWindowTraceCount(w) == 0; }

// A window number in the trace is not enough; that window's slot must also still be in use.
bool WavTraceInUse(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr && tr->windowNo != 0 && WindowSlotUsed(tr->windowNo);
}

int16_t WavWindowNewestRecordNo(int16_t w) {
  // Starts from the lowest value so that the first trace replaces it, while a window without
  // traces answers 0.
  int16_t n = WavWindowTraceCount(w) > 0 ? std::numeric_limits<int16_t>::min() : 0;
  WavForEachTrace(w, [&n](int16_t t, WvTrace&) { n = std::max(n, WavTraceNewestRelativeNo(t)); });
  return n;
}

// The longest run decides: runs of 3 and 8 records give -7.
int16_t WavWindowOldestRecordNo(int16_t w) {
  int16_t n = 0;
  WavForEachTrace(w, [&n](int16_t t, WvTrace&) { n = std::min(n, WavTraceOldestRelativeNo(t)); });
  return n;
}

// Traces may show different records; the furthest back wins, so 0 and -2 give -2.
int16_t WavWindowShownRecordNo(int16_t w) {
  int16_t n = WavWindowTraceCount(w) > 0 ? std::numeric_limits<int16_t>::max() : 0;
  WavForEachTrace(w, [&n](int16_t t, WvTrace&) { n = std::min(n, WavTraceShownRelativeNo(t)); });
  return n;
}

int16_t WavWindowMaxRecordCount(int16_t w) {
  int16_t n = 0;
  WavForEachTrace(w, [&n](int16_t, WvTrace& tr) { n = std::max(n, tr.runCount); });
  return n;
}

// The permitted range is that of the longest run, and a shorter one is clamped to its own oldest
// record. With runs of 3 and 8 records, n = -5 shows -2 in the first trace and -5 in the second.
// One changed trace is enough for the answer 0.
int16_t WavWindowShowRecordNo(int16_t n, int16_t w) {
  if (n < WavWindowOldestRecordNo(w) || n > WavWindowNewestRecordNo(w)) return 2;
  int16_t result = 1;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    if (WavTraceShowRecordNo(n, t) == 0) result = 0;
  });
  return result;
}

double WavWindowRecordDate(int16_t w) {
  const WvRecord* rec = WavWindowShownRecord(w);
  return rec ? rec->date : 0.0;
}

int32_t WavWindowTitleColor(int16_t w) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return 0;
  // A lone trace leaves the title in the window's text colour; from two traces on it takes the
  // colour of the active one.
  if (WavWindowTraceCount(w) < 2) return win->colText;
  const WvTrace* tr = WavTrace(win->activeTrace);
  return tr ? tr->colour : win->colText;
}

bool WavIsReadingKind(int16_t kind) { return kind >= kFirstReadingKind && kind <= kLastReadingKind; }

// Readings from a table have a kind below the range of the logged ones, so they need their own
// test. WavWindowShowsReadings leaves them out.
bool WavRecordHoldsReadings(const WvRecord& rec) {
  return WavIsReadingKind(rec.sourceKind) || rec.sourceKind == kTableReadingsKind;
}

bool WavWindowShowsReadings(int16_t w) {
  if (!WavIsWaveformWindow(w)) return false;
  // A shown record decides alone; the window's source is asked only when there is none.
  if (const WvRecord* rec = WavWindowShownRecord(w)) return WavIsReadingKind(rec->sourceKind);
  return WavIsReadingKind(WindowSourceGet(w));
}

int16_t WavWindowDivisions(int16_t w, bool x) {
  int16_t n = 0;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    if (const WvRecord* rec = WavTraceShownRecord(t)) n = std::max(n, x ? rec->xDivs : rec->yDivs);
  });
  n = std::min(n, kMaxDivisions);
  if (n < 1) return x ? 10 : 8;
  return n;
}

// -- X extents ----------------------------------------------------------------------

double WavRegFirstX(const WvRecord& rec) { return std::min(libzksignal::WvPntXval(0, &rec), rec.xLeft); }

// Takes in xLeft as well as the last point, so the extent never ends before the record's left
// edge.
double WavRegLastX(const WvRecord& rec) {
  return std::max(libzksignal::WvPntXval(rec.points - 1, &rec), rec.xLeft);
}

double WavWindowMinX(int16_t w) {
  double x = std::numeric_limits<double>::infinity();
  WavForEachTrace(w, [&x](int16_t t, WvTrace&) {
    if (const WvRecord* rec = WavTraceShownRecord(t)) x = std::min(x, WavRegFirstX(*rec));
  });
  // The start value is still infinite when no trace shows a record. It becomes 0 here and in
  // WavWindowMaxX, so the span of such a window is 0 and not an infinite or undefined number.
  return std::isfinite(x) ? x : 0.0;
}

double WavWindowMaxX(int16_t w) {
  double x = -std::numeric_limits<double>::infinity();
  WavForEachTrace(w, [&x](int16_t t, WvTrace&) {
    if (const WvRecord* rec = WavTraceShownRecord(t)) x = std::max(x, WavRegLastX(*rec));
  });
  return std::isfinite(x) ? x : 0.0;
}

double WavWindowXSpan(int16_t w) { return WavWindowMaxX(w) - WavWindowMinX(w); }

int32_t WavRegPointsPerDiv(const WvRecord& rec) {
  if (rec.xPerPoint == 0) return 0;
  // Rounding absorbs the small error of the division: 0.001 per division at 0.000004 per point
  // gives 250 even if the quotient falls just beside it.
  const double q = std::nearbyint(rec.xPerDiv / rec.xPerPoint);
  if (!std::isfinite(q)) return 0;
  // Clamped before the cast, because converting a double beyond the range of int32_t is undefined
  // behaviour.
  return static_cast<int32_t>(std::clamp(q, -2147483647.0, 2147483647.0));
}

}  // namespace zk
