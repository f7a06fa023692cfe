// The services every kind's print and preview rendering calls, so that all
// kinds agree on the picture's size, its colours and the band left for the
// graph between the title band above and the description band below.
//
// A kind renders an item (its window, the item's index, the box) like this:
//   print:   w = PrintRenderWidth(), h = PrintRenderHeight() (screen images
//            choose their own size); r = PrintItemGraphRect(box, w, h, item);
//            draw the graph inside r. The printer adds title, description
//            and border itself at its own resolution.
//   preview: w = the window's own graph width, h = round(w /
//            PrintItemAspect(pageLayout(), item)); r = PrevDrawItemBands(box,
//            w, h, item); draw the graph inside r.
// Both services size the box, clear it in the printer's colours (the
// window's own on a colour printer, else black on white) and never give an
// empty graph rectangle.
#pragma once

#include <cstdint>

#include "windows/drawing/picture_box.h"

namespace zk {

inline constexpr int16_t kPrintRenderWidth = 700;

int16_t PrintRenderWidth();
// The render width over the proportions of the item being printed.
int16_t PrintRenderHeight();
// The printer prints more than two colours.
bool PrintIsColor();

// Print: sizes and colours the box and reserves the title and description
// bands; draws nothing.
PbRect PrintItemGraphRect(PictureBox& box, int32_t width, int32_t height, int16_t item);
// Preview: the same, and draws the title and the description lines.
PbRect PrevDrawItemBands(PictureBox& box, int32_t width, int32_t height, int16_t item);

// A height in screen pixels as a font size in points.
float PrevPixelsToPoints(float pixels);

}  // namespace zk
