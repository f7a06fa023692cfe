#include "spectrum/views/spectrum_paint.h"

#include <algorithm>
#include <cmath>

#include "services/core/general/error_text.h"
#include "spectrum/calc/spectrum_reads.h"
#include "windows/drawing/picture_ops.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kMargin = 20;

}  // namespace

// A plain first painting: the bars of every line in a frame, or the status
// message; the window's full layout replaces it.
void FftPaint(PictureBox& target, SpView& view, SpSettings& settings, SpData& data, bool) {
  const GraphRect out = view.outputRect;
  view.graphRect = {out.left + kMargin, out.top + kMargin, out.right - kMargin, out.bottom - kMargin};
  const PbRect g{view.graphRect.left, view.graphRect.top, view.graphRect.right, view.graphRect.bottom};
  if (g.right <= g.left || g.bottom <= g.top) return;
  PbFrameBox(target, g, static_cast<uint32_t>(view.colBg), static_cast<uint32_t>(view.colText),
             static_cast<uint32_t>(view.colText), QString());
  if (data.status != SP_STATUS_VALID) {
    TextId id = 0;
    QString message;
    GeneralErrorText(data.status, id, message);
    target.setForeColour(static_cast<uint32_t>(view.colText));
    PbTextOut(target, g.left + 4, g.top + 4, message);
    return;
  }
  const int32_t step = FftBarStep(settings, data);
  const int32_t bars = std::max(1, data.lines / std::max(1, step));
  settings.shownBars = bars;
  const double top = FftMaxMagnitude(settings, data, 1, bars);
  const int32_t height = g.bottom - g.top;
  for (int32_t bar = 1; bar <= bars; ++bar) {
    const int32_t x = g.left + (g.right - g.left) * bar / (bars + 1);
    const double share = std::clamp(std::abs(FftBarMagnitude(settings, data, bar)) / top, 0.0, 1.0);
    const int32_t y = g.bottom - static_cast<int32_t>(share * height);
    PbFillRect(target, {x, y, x + 1, g.bottom}, static_cast<uint32_t>(settings.barColour));
  }
}

}  // namespace zk::spectrum
