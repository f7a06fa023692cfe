// The scroll bars over a waveform window's graph: HsX under it moves the
// shared X axis, VsY beside it moves every trace up or down by the same
// divisions. They count tenths of a division from where the view is (their
// value is 0 after every redraw), scaled down when the range would not fit
// their 16-bit values. While a bar is being set up, its events are ignored.
#pragma once

#include <cstdint>

class QScrollBar;

namespace zk {

class PictureBox;

struct ScrollRange {
  int32_t minimum = 0;
  int32_t maximum = 0;
  // Tenths of a division per scroll unit.
  double factor = 1;
};

// The ranges in scroll units; an infinite extent gives an empty range.
ScrollRange WavScaleHScrollRange(int16_t w);
ScrollRange WavScaleVScrollRange(int16_t w);
void WavScaleSetupHScroll(QScrollBar& bar, int16_t w);
void WavScaleSetupVScroll(QScrollBar& bar, int16_t w);
// A scroll by the bar's value: committed (the scale set and the window
// redrawn), or previewed while the thumb is dragged (the texts only).
void WavScaleHScrolled(PictureBox& box, QScrollBar& bar, int16_t w, bool commit);
void WavScaleVScrolled(PictureBox& box, QScrollBar& bar, int16_t w, bool commit);

}  // namespace zk
