/*
 * Draws figures as filled rectangles, lines as a row of 1 by 1 ones, so that exactly the named
 * pixels change. Each figure runs through inMode, which sets the composition mode and puts the old
 * one back. In the inverting modes a pixel drawn twice is undone, so a figure must not touch a
 * pixel twice within itself.
 */
#include "print/preview/pixel_pens.h"

#include <algorithm>
#include <cstdlib>

namespace zk {
namespace {

QPainter::CompositionMode compositionOf(PenMode mode) {
  switch (mode) {
    case PenMode::kNotXor:
      // Gives not (source xor destination); applied again with the same colour it yields the old
      // destination.
      return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::kInvert:
      return QPainter::RasterOp_NotDestination;
    default:
      return QPainter::CompositionMode_Source;
  }
}

// Runs one figure in the mode, putting the painter's mode back after it.
template <typename Draw>
void inMode(QPainter& painter, PenMode mode, Draw&& draw) {
  const QPainter::CompositionMode before = painter.compositionMode();
  painter.setCompositionMode(compositionOf(mode));
  draw();
  painter.setCompositionMode(before);
}

void plot(QPainter& painter, int32_t x, int32_t y, QRgb colour) {
  painter.fillRect(x, y, 1, 1, QColor(colour));
}

// Whether the k-th pixel of a line is drawn.
bool inked(int32_t k, PenStyle style) {
  // k counts from the line's start, so a line begins inked; dashes are 4 pixels on and 2 off.
  switch (style) {
    case PenStyle::kDotted:
      return k % 2 == 0;
    case PenStyle::kDashed:
      return k % 6 < 4;
    default:
      return true;
  }
}

}  // namespace

void PenLine(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, QRgb colour, PenMode mode,
             PenStyle style) {
  const int32_t dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int32_t dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  // Equal ends give 0 steps and still one pixel.
  const int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  inMode(painter, mode, [&] {
    for (int32_t k = 0; k <= steps; ++k)
      if (inked(k, style)) plot(painter, x1 + k * dx, y1 + k * dy, colour);
  });
}

void PenBox(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, QRgb colour,
            PenMode mode, PenStyle style) {
  PenLine(painter, left, top, right, top, colour, mode, style);
  if (bottom > top) PenLine(painter, left, bottom, right, bottom, colour, mode, style);
  // The top and bottom rows hold the corners, so the sides run between them. In a box 2 rows high
  // nothing lies between, and a line from top + 1 to bottom - 1 would run backwards over both
  // rows.
  if (bottom - top > 1) {
    PenLine(painter, left, top + 1, left, bottom - 1, colour, mode, style);
    if (right > left) PenLine(painter, right, top + 1, right, bottom - 1, colour, mode, style);
  }
}

void PenFill(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, QRgb colour,
             PenMode mode) {
  // The corners are inclusive, so left equal to right still fills one column; only crossed corners
  // are empty.
  if (right < left || bottom < top) return;
  inMode(painter, mode,
         [&] { painter.fillRect(left, top, right - left + 1, bottom - top + 1, QColor(colour)); });
}

}  // namespace zk
