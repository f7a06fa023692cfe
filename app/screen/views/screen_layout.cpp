/*
 * Turns the form's inner size into a picture width and form height by fitting from one side and
 * deriving the other through the aspect. Both directions step the description font through
 * DescrFontSteps as they go, so a call changes the band as well as returning a size. Tiled layouts
 * try one side first and fall back to the other when the result overflows the tile.
 */
#include "screen/views/screen_layout.h"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

int32_t rnd(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The width the picture may fill less the band's margin.
int32_t lineRoom(double aspect, int32_t clientHeight, int32_t descrHeight) {
  // With aspect 1.25, height 300 and a band of 60, the picture is 300 wide and a line may take
  // 298.
  return rnd((clientHeight - descrHeight) * aspect) - 2;
}

QSize fitByWidth(int32_t width, double aspect, DescrFontSteps& descr) {
  const int32_t dh = descr.fitTo(width);
  return QSize(width, rnd(width / aspect + dh));
}

}  // namespace

double ScrImageAspect(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 1.0;
  return static_cast<double>(width) / height;
}

int32_t ScrFitByHeight(DescrFontSteps& descr, double aspect, int32_t& dh, int32_t shownHeight,
                       int32_t minimum, int32_t ch) {
  if (!descr.shown()) return rnd(ch * aspect);
  if (shownHeight >= minimum) {
    while (lineRoom(aspect, ch, dh) < descr.lineWidth() && descr.shrink()) dh = descr.height();
  } else {
    // Growing goes one step too far before the test can fail, so that last step is taken back and
    // the band measured again.
    while (descr.grow()) {
      dh = descr.height();
      if (lineRoom(aspect, ch, dh) < descr.lineWidth()) {
        descr.shrink();
        dh = descr.height();
        break;
      }
    }
  }
  return rnd((ch - dh) * aspect);
}

QSize ScrLayoutSize(const ScreenLayoutInput& in, DescrFontSteps& descr) {
  const double aspect = in.aspect > 0 && std::isfinite(in.aspect) ? in.aspect : 1.0;
  const int32_t minimum = std::max(rnd(in.scaleHeight), 1);
  // Taken before any fitting, because fitByWidth may change the band's height and byHeight must
  // still compare against what was on screen.
  const int32_t shownHeight = descr.height() + in.graphHeight;
  const auto byHeight = [&] {
    int32_t dh = descr.height();
    const int32_t ch = rnd(in.scaleHeight);
    return QSize(ScrFitByHeight(descr, aspect, dh, shownHeight, minimum, ch), ch);
  };
  switch (in.arrangement) {
    case ScreenArrangement::kCascade:
      return fitByWidth(in.imageWidth, aspect, descr);
    case ScreenArrangement::kTileVertical: {
      const QSize s = fitByWidth(rnd(in.scaleWidth), aspect, descr);
      return s.height() > in.scaleHeight ? byHeight() : s;
    }
    case ScreenArrangement::kTileHorizontal: {
      const QSize s = byHeight();
      return s.width() > in.scaleWidth ? fitByWidth(rnd(in.scaleWidth), aspect, descr) : s;
    }
    case ScreenArrangement::kNone:
      break;
  }
  const bool widthChanged = in.graphWidth != std::max(rnd(in.scaleWidth), 1);
  const bool heightChanged = shownHeight != minimum;
  // When exactly one side changed, that side decides. Otherwise the larger difference does, a tie
  // going to the height: 10 pixels in height against 20 in width fits by width.
  const bool height = widthChanged != heightChanged
                          ? heightChanged
                          : std::abs(in.scaleHeight - shownHeight) >= std::abs(in.scaleWidth - in.graphWidth);
  return height ? byHeight() : fitByWidth(std::max(rnd(in.scaleWidth), 1), aspect, descr);
}

}  // namespace zk
