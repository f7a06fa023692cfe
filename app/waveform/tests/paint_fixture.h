// Painting waveform windows into picture boxes of a given size, as the
// window's graph would be, and comparing the pictures with the golden PNG
// files of tests/golden.
#pragma once

#include <QImage>

#include "waveform/data/waveform_store.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/views/waveform_paint.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "zktest/golden_image.h"

namespace zk::testing {

class PaintTest : public WaveformTest {
 protected:
  // Window w painted with a full layout at width × height, its base size.
  QImage paint(int16_t w, int width, int height) {
    WindowBaseGraphSizeSet(width, height, w);
    PbSetSizePixels(box, static_cast<int16_t>(width), static_cast<int16_t>(height));
    WvWindow& win = *WavWindow(w);
    win.outputRect = {0, 0, width - 1, height - 1};
    box.setBackColour(static_cast<uint32_t>(win.colBg));
    PbClear(box);
    WavPaint(box, w, true);
    return box.picture().copy();
  }

  PictureBox box;
};

}  // namespace zk::testing
