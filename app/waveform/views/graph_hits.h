// What lies under a point of a waveform window's graph: a cursor (within 4
// pixels, the nearer one, cursor 1 on a tie) or a trace (a drawn segment
// within a squared distance below 10, or inside a band; the topmost trace
// first, the active one before all). And the zoom rectangle a drag draws.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

namespace zk {

class PictureBox;

// The point lies in the window's drop area (the plot area).
using InPlot = bool;

int16_t MfWvCursorHit(int16_t w, QPoint point, InPlot inPlot);
int16_t MfWvTraceHit(int16_t w, QPoint point, InPlot inPlot);

// The rectangle between two corners, kept inside the clip rectangle; zooms
// when both sides exceed 9 pixels and one reaches 20.
QRect MfWvZoomRect(int16_t w, QPoint start, QPoint end);
bool MfWvZoomRectUsable(const QRect& r);
// Inverted dotted box; drawing it twice restores the picture.
void MfWvDrawZoomRect(PictureBox& box, const QRect& r);
// Every trace zoomed to the rectangle, its present view stacked.
void MfWvZoomToRect(int16_t w, const QRect& r);

}  // namespace zk
