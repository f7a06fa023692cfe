// A spectrum window drawn into another picture box at another size: for the
// printer, the print preview and pictures (clipboard, image files). The
// window is laid out anew for the target and its own records are put back
// exactly as they were afterwards, also after a failure, so the window on
// screen keeps its layout and colours.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

// Renders window w into `target` over `rect`; a printer of two colours or
// fewer gets black on white with a grey grid (black when the bars have the
// grid's colour).
void SpGraphToPb(int16_t w, PictureBox& target, const GraphRect& rect);
void FftPrintWindow(int16_t w, int16_t item, PictureBox& target);
// Nothing for an item without proportions.
void FftPreviewWindow(int16_t w, int16_t item, PictureBox& target);
// The graph as shown, unscaled, with the description lines under it.
void FftCopyToPicture(int16_t w, PictureBox& target);

}  // namespace zk::spectrum
