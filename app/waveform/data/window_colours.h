// The colours of a waveform window by number, as the colour dialogs,
// printing and the description boxes ask for them: 0 background, 1 to 4 the
// traces in list order, 5 grid, 6 text, 7 and 8 the cursors. Setting one
// also makes it the default for the next window or trace.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// 0 for a number outside 0..8 or a trace place the window does not have.
int32_t WavGetColor(int16_t w, int16_t number);
void WavSetColor(int32_t colour, int16_t w, int16_t number, bool redraw);

// The single-curve view: two curves show only their average, three only
// the middle one.
bool WavWindowSingleCurve(int16_t w);
void WavSetSingleCurve(int16_t w, bool on);
void WavToggleSingleCurve(int16_t w);
// The graph title of a trace; empty is the shown record's name.
void WavSetTraceTitle(const QString& text, int16_t t, bool redraw);

}  // namespace zk
