/*
 * Readies a picture box for one page item and works out the rectangle left for its graph.
 * PrintItemGraphRect and PrevDrawItemBands both start in prepare() and end in keepGraph(); in
 * between, the first only subtracts the bands' heights, while the second draws title and
 * description and lets each step cut its own band off the rectangle. Rectangle edges are
 * inclusive, so 350 rows run from 0 to 349. The page layout, the window's facts and the current
 * printer are looked up at each call.
 */
#include "page/render/item_render.h"

#include <algorithm>
#include <limits>

#include "page/items/window_facts.h"
#include "page/model/page_layout.h"
#include "services/core/settings/ini_numbers.h"
#include "services/ui/localize/twips.h"
#include "services/ui/printer/printer_device.h"
#include "windows/drawing/picture_fonts.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

using settings::toInt32;

constexpr char kTitleFace[] = "Arial";
constexpr double kFontStep = 0.1;

// Negative values become 0 and large ones stop at 32767, so the cast cannot wrap.
int16_t toSize(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, 0, std::numeric_limits<int16_t>::max()));
}

// Steps 1 to 3 of both services: the box sized, cleared in the colours the
// printer will print, and the whole picture as the graph rectangle.
PbRect prepare(PictureBox& box, int32_t width, int32_t height, const WindowFacts& facts) {
  PbSetSizePixels(box, toSize(width), toSize(height));
  const bool colour = PrintIsColor();
  box.setBackColour(colour ? facts.backColour : kPbWhite);
  box.setForeColour(colour ? facts.textColour : kPbBlack);
  // Must follow the colours above, since it fills with the back colour.
  PbClear(box);
  return PbClientRect(box);
}

int32_t pictureHeight(const PictureBox& box) { return PbClientRect(box).bottom + 1; }

// A graph rectangle is never empty.
void keepGraph(PbRect& r) {
  // Bands of 0.5 and 0.5 on 350 rows leave top 175 and bottom 174; bottom then becomes 177.
  if (r.top >= r.bottom) r.bottom = r.top + 2;
}

void rule(PictureBox& box, int32_t y) {
  PbFillRect(box, PbRect{0, y, PbClientRect(box).right, y}, box.foreColour());
}

void drawTitle(PictureBox& box, PbRect& r, const PageItem& item, const WindowFacts& facts) {
  const int32_t th = toInt32(pictureHeight(box) * static_cast<double>(item.titleFraction));
  const int32_t aw = r.right - r.left;
  PbFontSet(box, QString::fromLatin1(kTitleFace), PrevPixelsToPoints(static_cast<float>(th - 2)));
  // Also ends when the font cannot be stepped further; std::max below then starts a caption that
  // is still too wide at the left edge.
  while (PbTextWidth(box, facts.caption) >= aw && PbFontStep(box, -kFontStep)) {
  }
  const int32_t x = std::max(r.left, toInt32((aw - PbTextWidth(box, facts.caption)) / 2.0 + r.left));
  PbTextOutColor(box, x, r.top + 1, facts.caption, box.foreColour());
  r.top += th;
  rule(box, r.top - 1);
}

void drawDescription(PictureBox& box, PbRect& r, const PageItem& item, const WindowFacts& facts) {
  const auto n = static_cast<int32_t>(facts.descrLines.size());
  if (n <= 0) return;
  const int32_t dh = toInt32(pictureHeight(box) * static_cast<double>(item.descrFraction));
  const int32_t aw = r.right - r.left;
  const QString line(std::max<int16_t>(facts.descrLineWidth, 1), QLatin1Char(' '));
  const int32_t lh = dh / n;
  PbFontSet(box, facts.descrFace, PrevPixelsToPoints(static_cast<float>(lh)));
  const auto fits = [&] {
    return PbTextWidth(box, line) <= aw - 2 && PbTextHeight(box, QStringLiteral(" ")) <= lh;
  };
  // Growing may run one step past the fit, which the second loop takes back. The measure is a line
  // of spaces descrLineWidth long, not the text itself.
  while (fits() && PbFontStep(box, kFontStep)) {
  }
  while (!fits() && PbFontStep(box, -kFontStep)) {
  }
  const int32_t t = PbTextHeight(box, QStringLiteral(" "));
  // The band takes the lines' real height, not dh: two lines of 20 pixels lift bottom from 149 to
  // 107, with the rule in row 108 and the text from row 109.
  r.bottom = r.bottom - (n * t + 2);
  rule(box, r.bottom + 1);
  int32_t y = r.bottom + 2;
  for (const QString& text : facts.descrLines) {
    PbTextOutColor(box, 1, y, text, box.foreColour());
    y += t;
  }
}

}  // namespace

int16_t PrintRenderWidth() { return kPrintRenderWidth; }

int16_t PrintRenderHeight() {
  const DeviceRect& d = pageLayout().deviceRect;
  // A device rectangle without area (an item under 10 printer pixels)
  // counts as one pixel, so the picture keeps a size.
  const double w = std::max(d.width, 1);
  const double h = std::max(d.height, 1);
  // A device rectangle of 2000 x 1000 gives 700 / 2 = 350.
  return toSize(std::max(toInt32(kPrintRenderWidth / (w / h)), 1));
}

bool PrintIsColor() {
  PrinterDevice& printer = CurrentPrinter();
  return printer.hasDevice() && printer.isColor();
}

PbRect PrintItemGraphRect(PictureBox& box, int32_t width, int32_t height, int16_t item) {
  const PageItem& it = pageLayout().item(std::clamp<int16_t>(item, 0, kPageItemsMax - 1));
  const WindowFacts facts = PageWindowFacts(it.window);
  PbRect r = prepare(box, width, height, facts);
  const double h = pictureHeight(box);
  if (it.title) r.top += toInt32(h * it.titleFraction);
  if (facts.descrShown) r.bottom -= toInt32(h * it.descrFraction);
  keepGraph(r);
  return r;
}

PbRect PrevDrawItemBands(PictureBox& box, int32_t width, int32_t height, int16_t item) {
  const PageItem& it = pageLayout().item(std::clamp<int16_t>(item, 0, kPageItemsMax - 1));
  const WindowFacts facts = PageWindowFacts(it.window);
  PbRect r = prepare(box, width, height, facts);
  if (it.title) drawTitle(box, r, it, facts);
  if (facts.descrShown) drawDescription(box, r, it, facts);
  keepGraph(r);
  return r;
}

// A twip is a twentieth of a point, hence 0.05: at 15 twips to the pixel, 16 pixels make 12
// points.
float PrevPixelsToPoints(float pixels) { return static_cast<float>(kTwipsPerPixel) * 0.05f * pixels; }

}  // namespace zk
