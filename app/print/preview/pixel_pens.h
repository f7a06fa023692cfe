// Lines and boxes on the preview picture, pixel by pixel, in the modes the
// preview edits with: drawing the same figure twice in an inverting mode
// gives the picture back exactly.
#pragma once

#include <QPainter>
#include <QRgb>

#include "page/model/page_layout.h"

namespace zk {

enum class PenMode { kCopy, kNotXor, kInvert };
enum class PenStyle { kSolid, kDotted, kDashed };

// A horizontal or vertical line from (x1, y1) to (x2, y2), both ends
// included.
void PenLine(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, QRgb colour, PenMode mode,
             PenStyle style = PenStyle::kSolid);
// The outline from (left, top) to (right, bottom), corners included once.
void PenBox(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, QRgb colour,
            PenMode mode, PenStyle style = PenStyle::kSolid);
// Every pixel from (left, top) to (right, bottom).
void PenFill(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, QRgb colour,
             PenMode mode);

}  // namespace zk
