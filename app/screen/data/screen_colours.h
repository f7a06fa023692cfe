// The colours of a screen window by the numbers the window layer passes:
// 0 background, 1 foreground, 2 mid (grey of three-colour screens; -1 when
// the screen has none), 3 text, 4 to 8 the pens 1 to 5 of an HPGL drawing.
// Every colour set also becomes the default for new screen windows.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kScrColourBackground = 0;
inline constexpr int16_t kScrColourForeground = 1;
inline constexpr int16_t kScrColourMid = 2;
inline constexpr int16_t kScrColourText = 3;
inline constexpr int16_t kScrColourPen1 = 4;
inline constexpr int16_t kScrColourPen5 = 8;

// 0 for a number outside 0 to 8 and for a window that is no screen window.
int32_t ScrGetColor(int16_t n, int16_t number);
// The foreground also colours the text, and so does the drawing's last pen.
void ScrSetColor(int32_t colour, int16_t n, int16_t number, bool redraw);
// Choice 0 or 1 of the record's two palettes.
void ScrSetPalette(int16_t choice, int16_t n, bool redraw);

}  // namespace zk
