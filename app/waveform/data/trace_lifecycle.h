// Waveform windows and their traces from set-up to removal: a window starts
// (or restarts, overwritten, keeping its view settings), traces are added to
// its list, take their records' scales, are copied settings-wise, freed with
// all 100 record slots of their block, deleted; a window is brought back
// into its limits after traces changed, and its active trace is switched.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {

// Frees the window's traces, then sets it up: overwritten it keeps its
// colours, switches, fonts and cursors; otherwise it takes the defaults.
void WavWindowInit(int16_t w, bool overwrite);
// The lowest free trace id of the window, appended to its list (and active
// when it has none); 0 when the window holds four.
int16_t WavTraceNew(int16_t w);
// A trace ready for a new run; with keep its display settings stay, else it
// takes the defaults and the colour of its colour source (-1: by place).
void WavTraceInit(int16_t t, int16_t w, bool keep, int16_t colourSource);
// Every display setting of `from` except its identity and run.
void WavTraceCopySettings(const WvTrace& from, WvTrace& to);
// A freshly built record's scales go into its trace; X is shared.
void WavTraceSetScales(int16_t t, const WvRecord& rec);
// A trace read from a file is brought to the record's resolution.
void WavTraceNormalize(int16_t t, const WvRecord& rec);
// Frees the curves of all 100 slots and unlinks the trace.
void WavTraceFree(int16_t t);
void WavWindowFreeTraces(int16_t w, bool detach);
void WavWindowUpdateSpectra(int16_t w);
void WavDeleteTrace(int16_t t);
// Scales back into their limits; cursors outside the records unset.
void WavWindowRevalidate(int16_t w);
void WavSetActiveTrace(int16_t t);
// The window has traces and another waveform window exists.
bool WavHasOtherWindow(int16_t w);

}  // namespace zk
