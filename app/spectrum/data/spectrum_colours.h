// The colours and grid switches of a spectrum window by the window layer's
// numbers: 0 background, 1 bars, 2 grid, 3 text, 4 and 5 the cursors. A
// colour or switch set on a window also becomes the default of spectrum
// windows made later; windows already open keep theirs.
#pragma once

#include <cstdint>

namespace zk::spectrum {

inline constexpr int16_t kSpColourBackground = 0;
inline constexpr int16_t kSpColourBars = 1;
inline constexpr int16_t kSpColourGrid = 2;
inline constexpr int16_t kSpColourText = 3;
inline constexpr int16_t kSpColourCursor1 = 4;
inline constexpr int16_t kSpColourCursor2 = 5;

// 0 for an index outside 0..5 or a number that is no spectrum window.
int32_t FftGetColor(int16_t w, int16_t index);
// An index outside 0..5 stores nothing; the redraw keeps the layout.
void FftSetColor(int32_t colour, int16_t w, int16_t index, bool redraw);

// The grid switches; nothing (and no redraw) when the switch already has
// the value.
void FftSetXGrid(bool show, int16_t w, bool redraw);
void FftScaleSetYGrid(bool show, int16_t w, bool redraw);

}  // namespace zk::spectrum
