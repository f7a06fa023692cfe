// The size a screen window takes after a size change: the picture keeps the
// image's aspect, and the description band under it takes its share of the
// height, its font stepped so that a line fits the picture's width. How it
// is fitted depends on the arrangement being applied: cascaded windows take
// the image's own width, tiled ones fill their tile's width or height, and
// a user's resize follows the side that changed (both or neither: the one
// that changed more).
#pragma once

#include <QSize>
#include <cstdint>

namespace zk {

// What the layout asks of the description band while it fits.
class DescrFontSteps {
 public:
  virtual ~DescrFontSteps() = default;
  virtual bool shown() = 0;
  // The band's height now.
  virtual int32_t height() = 0;
  // The pixels a full line takes now.
  virtual int32_t lineWidth() = 0;
  // The font fitted to a picture `width` wide; the band's height.
  virtual int32_t fitTo(int32_t width) = 0;
  // One font step; false when there is none.
  virtual bool grow() = 0;
  virtual bool shrink() = 0;
};

enum class ScreenArrangement { kNone, kCascade, kTileVertical, kTileHorizontal };

struct ScreenLayoutInput {
  ScreenArrangement arrangement = ScreenArrangement::kNone;
  double scaleWidth = 0;  // the form's inner area
  double scaleHeight = 0;
  int32_t graphWidth = 0;  // the picture now
  int32_t graphHeight = 0;
  int32_t imageWidth = 0;  // the image at its own size
  double aspect = 1;       // its width / height
};

// Width / height of an image; 1 for an image without a size.
double ScrImageAspect(int32_t width, int32_t height);
// The picture's width for an inner height `clientHeight`, the band's
// height `descrHeight` (re-measured as the font steps) left off: a window
// that got no taller (picture and band `shownHeight` high fill at least
// `minimum`) shrinks the font until a line fits, a taller one grows it while
// a line still fits.
int32_t ScrFitByHeight(DescrFontSteps& descr, double aspect, int32_t& descrHeight, int32_t shownHeight,
                       int32_t minimum, int32_t clientHeight);
// The picture's width and the form's inner height.
QSize ScrLayoutSize(const ScreenLayoutInput& in, DescrFontSteps& descr);

}  // namespace zk
