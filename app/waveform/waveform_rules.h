// The enable rules of the waveform commands: fetching, sending, the traces'
// copy, deletion and choice, one curve and the Y scales. Part of
// WaveformInstall; apart so that tests of the menus can have the rules
// without the rest.
#pragma once

namespace zk {

// What the rules read of a waveform window (KindFacts keys): its traces, a
// waveform window besides it, and the View switches; and of the program,
// whether a waveform can be sent to the instrument.
inline constexpr char kWavFactTraceCount[] = "waveform.traceCount";
inline constexpr char kWavFactHasOtherWindow[] = "waveform.hasOtherWindow";
inline constexpr char kWavFactAllYScales[] = "waveform.allYScales";
inline constexpr char kWavFactSingleCurve[] = "waveform.singleCurve";
inline constexpr char kWavFactCanSend[] = "waveform.canSend";

// The rules and the facts they read.
void WaveformRulesInstall();

}  // namespace zk
