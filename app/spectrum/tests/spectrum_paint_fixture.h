// Spectrum windows of sines built in code, painted into picture boxes of a
// given size as their graph would be, and compared with the golden PNG files
// of tests/golden.
#pragma once

#include <QImage>

#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/tests/spectrum_windows.h"
#include "spectrum/views/spectrum_paint.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"
#include "zktest/golden_image.h"

namespace zk::spectrum::testing {

class SpectrumPaint : public SpectrumWindows {
 protected:
  // 19 November 2001, 13:37:35: pictures do not change with the day.
  static constexpr double kRecordDay = 37214.0 + (13 * 3600 + 37 * 60 + 35) / 86400.0;

  // A spectrum window of `points` samples 10 µs apart of a 1 kHz sine with
  // its harmonics of the given amplitudes (the first is the fundamental's).
  int16_t spectrum(const std::vector<double>& harmonics, int32_t points = 1001, bool overload = false) {
    const int16_t w = waveformWindow();
    std::vector<int32_t> levels(static_cast<size_t>(points));
    for (int32_t i = 0; i < points; ++i) {
      double v = 0;
      for (size_t k = 0; k < harmonics.size(); ++k)
        v += harmonics[k] * std::sin(2 * std::numbers::pi * double(k + 1) * i / 100.0);
      levels[size_t(i)] = static_cast<int32_t>(std::lround(v / kResolution));
    }
    if (overload) levels[size_t(points / 2)] = test::kOver;
    const int16_t t = sineTrace(w, levels, 1e-5);
    WvRecord& rec = *WavTraceShownRecord(t);
    rec.date = kRecordDay;
    // An instrument of 8-bit levels: the dB floor is -50 dB.
    rec.fullScale = 255;
    return FftNewWindow(w);
  }
  // Window n painted with a full layout at width × height, its base size.
  QImage paint(int16_t n, int width, int height) {
    WindowBaseGraphSizeSet(width, height, n);
    PbSetSizePixels(box, static_cast<int16_t>(width), static_cast<int16_t>(height));
    SpView& view = *SpViewOf(n);
    view.outputRect = {0, 0, width - 1, height - 1};
    box.setBackColour(static_cast<uint32_t>(view.colBg));
    PbClear(box);
    FftPaint(box, view, *SpSettingsOf(n), *SpDataOf(n), true);
    return box.picture().copy();
  }

  PictureBox box;
};

}  // namespace zk::spectrum::testing
