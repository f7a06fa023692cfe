// Where every waveform document lives: 10000 records, 100 traces and 25
// windows in fixed arrays for the whole run, tied together by arithmetic that
// the file libraries and the spectrum documents compute the same way:
//
//   window kind index s owns the traces (s-1)×4+1 .. s×4;
//   trace t owns the record slots (t-1)×100 .. (t-1)×100+99, the last one
//   being where a freshly fetched record lands.
//
// A trace shows a run of consecutive slots of its block; relative record
// numbers count back from the newest of the run (0 newest, -1 the one
// before). Every accessor answers null, 0 or the neutral value for a number
// outside its range, and a window number that does not name a used waveform
// window reaches no WvWindow.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk {

inline constexpr int32_t kWvRecordSlots = 10000;
inline constexpr int16_t kWvTraces = 100;
inline constexpr int16_t kWvWindows = 25;
inline constexpr int16_t kWvTracesPerWindow = 4;
inline constexpr int16_t kWvSlotsPerTrace = 100;

// The 16-bit booleans of the records.
inline constexpr int16_t kWvTrue = -1;
inline constexpr int16_t kWvFalse = 0;
// A cursor X that means "not placed".
inline constexpr double kCursorUnset = -1e20;
// An exponent field of a record that was never set.
inline constexpr int16_t kExponentUnset = 32767;
// Meter-reading trends: reading id + 256.
inline constexpr int16_t kFirstReadingKind = 256;
inline constexpr int16_t kLastReadingKind = 356;
// Meter readings opened from a table: a trend no longer logged, which keeps
// a trend's dating (when its first reading was taken) and labels.
inline constexpr int16_t kTableReadingsKind = 254;
// The most divisions a window draws.
inline constexpr int16_t kMaxDivisions = 100;

// -- The arrays ---------------------------------------------------------------

// Null outside 0..9999.
WvRecord* WavRecord(int32_t slot);
// Null outside 1..100.
WvTrace* WavTrace(int16_t t);
// By the window's kind index 1..25; null outside.
WvWindow* WavWindowAt(int16_t kindSlot);
// The WvWindow of a used waveform window; null for any other number.
WvWindow* WavWindow(int16_t w);
// Whether w is a used waveform window.
bool WavIsWaveformWindow(int16_t w);
// Frees every curve array and text of the arrays and zeroes them: the state
// of a fresh start (tests, shut-down).
void WavStoreReset();

// The record a trace shows; null when it shows none.
WvRecord* WavTraceShownRecord(int16_t t);
// The record the active trace of window w shows; null when none.
WvRecord* WavWindowShownRecord(int16_t w);

// The text of a record text field and its replacement.
QString WvText(const void* field);
void WvTextSet(void*& field, const QString& text);

// -- Slots and runs of a trace ---------------------------------------------------

int32_t WavTraceRecordBase(int16_t t);
int32_t WavTraceNewestSlot(int16_t t);
// The slot of relative number n counted from the trace's newest slot; -1 when
// it falls outside the trace's block.
int32_t WavRegRecordSlot(int16_t n, int16_t t);
int32_t WavTraceFirstRecord(int16_t t);
int32_t WavTraceLastRecord(int16_t t);
bool WavTraceHasRecord(int32_t slot, int16_t t);
// The shown slot when it lies in the run, else -1.
int32_t WavTraceRecord(int16_t t);
int16_t WavTraceRelativeNo(int32_t slot, int16_t t);
int32_t WavTraceSlotOfRelative(int16_t n, int16_t t);
int16_t WavTraceNewestRelativeNo(int16_t t);
int16_t WavTraceOldestRelativeNo(int16_t t);
int16_t WavTraceShownRelativeNo(int16_t t);
// Shows relative record n (clamped into the run): 0 changed, 1 unchanged.
int16_t WavTraceShowRecordNo(int16_t n, int16_t t);

// -- Windows ----------------------------------------------------------------------

int16_t WavWindowActiveTrace(int16_t w);
int16_t WavWindowTraceCount(int16_t w);
bool WavWindowIsEmpty(int16_t w);
bool WavTraceInUse(int16_t t);
// The traces of window w in list order (empty for any other number).
template <typename F>
void WavForEachTrace(int16_t w, F&& f);
int16_t WavWindowNewestRecordNo(int16_t w);
int16_t WavWindowOldestRecordNo(int16_t w);
int16_t WavWindowShownRecordNo(int16_t w);
int16_t WavWindowMaxRecordCount(int16_t w);
// Shows relative record n in every trace: 0 changed, 1 unchanged, 2 outside
// the window's records.
int16_t WavWindowShowRecordNo(int16_t n, int16_t w);
double WavWindowRecordDate(int16_t w);
int32_t WavWindowTitleColor(int16_t w);
bool WavIsReadingKind(int16_t kind);
// A trend of meter readings, logged here or opened from a table.
bool WavRecordHoldsReadings(const WvRecord& rec);
bool WavWindowShowsReadings(int16_t w);
// The largest X (x true) or Y division count of the shown records, at most
// 100; 10 or 8 when there is none.
int16_t WavWindowDivisions(int16_t w, bool x);

// -- X extents ------------------------------------------------------------------

double WavRegFirstX(const WvRecord& rec);
double WavRegLastX(const WvRecord& rec);
double WavWindowMinX(int16_t w);
double WavWindowMaxX(int16_t w);
double WavWindowXSpan(int16_t w);
int32_t WavRegPointsPerDiv(const WvRecord& rec);

// -- Implementation of the walk ------------------------------------------------

template <typename F>
void WavForEachTrace(int16_t w, F&& f) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  // A list longer than a window's four traces is damaged: stop there.
  int16_t t = win->firstTrace;
  for (int guard = 0; t != 0 && guard < kWvTracesPerWindow; ++guard) {
    WvTrace* trace = WavTrace(t);
    if (trace == nullptr) return;
    const int16_t next = trace->nextTrace;
    f(t, *trace);
    t = next;
  }
}

}  // namespace zk
