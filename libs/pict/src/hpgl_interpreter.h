// The HPGL interpreter for the subset the instruments write. It reads the
// text twice: a measuring pass finds the extent of the drawing and the pens
// it uses, a drawing pass writes the drawing into a metafile scaled to that
// extent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wmf_writer.h"
#include "zkpict.h"

namespace zk::pict {

struct HpglDrawing {
  int16_t pensUsed = 0;               // distinct pens selected, at most 5
  int32_t penColours[SCR_HPGL_PENS];  // the record's colours, rotated for the pens
  double drawingWidth = 0;            // extent in plotter units
  double drawingHeight = 0;
  int16_t right = 1;  // bounding box of the metafile (left and top 0)
  int16_t bottom = 1;
};

// Interprets `length` bytes of HPGL into `writer`. `penCount` is the pen
// count of the previous conversion of the same drawing (0 for none) and
// steers which colour each pen gets; `penColours` and `background` are the
// record's colours.
HpglDrawing interpretHpgl(const uint8_t* text, size_t length, const HpglOptions& options, int16_t penCount,
                          const int32_t penColours[SCR_HPGL_PENS], uint32_t background, WmfWriter& writer);

}  // namespace zk::pict
