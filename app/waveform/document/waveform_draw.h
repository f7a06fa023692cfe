// WvDraw: a shown waveform window painted into its form's graph, with its
// status message, description band, scroll bars and caption.
#pragma once

#include <cstdint>

namespace zk {

// The window's form, made and loaded when it has none; null when it cannot.
class WaveformForm;
WaveformForm* WavSelectForm(int16_t w);
// True when painted. A window not shown yet draws nothing. A failure is
// reported and the window kept as it is, so a modified document never goes
// without its save question.
bool WvDraw(int16_t w, bool fullLayout);

}  // namespace zk
