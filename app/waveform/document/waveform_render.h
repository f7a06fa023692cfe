// A waveform window drawn into another picture box at another size: for the
// printer, the print preview and pictures (clipboard, image files). The
// window is painted with the full layout for the target and put back exactly
// as it was afterwards, also after a failure.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {

class PictureBox;

// Renders into `box` over `rect`; with printColours and a printer without
// colours: white background, black text, curves and cursors, a grey grid
// (black when a trace has the grid's colour). Nothing for a window not shown
// yet.
void WvGraphToPbError(int16_t w, PictureBox& box, const GraphRect& rect, bool printColours);
// The picture a copy puts on the clipboard: the graph as shown with the
// description lines under it, or at the base graph size without them.
void WavCopyToPicture(int16_t w, PictureBox& box, bool atBaseSize);

}  // namespace zk
