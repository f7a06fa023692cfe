/*
 * Converts between the sheet's inches and the picture's pixels through one factor, 1440 / 15 = 96
 * pixels an inch times previewScale, and keeps items inside the margins. Clipping is done in
 * pixels in both directions, so coming back it precedes the conversion. The hit and overlap tests
 * work on pixel rectangles alone.
 */
#include "print/preview/preview_coords.h"

#include <algorithm>

#include "page/items/page_placement.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/settings/ini_numbers.h"
#include "services/core/strings/number_text.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

constexpr TextId kMillimetres = 16458;
constexpr TextId kInchSign = 16459;

}  // namespace

int32_t PrevInchesToPixels(const PageLayout& layout, float inches) {
  // At scale 0.5, 2 inches become 2 * 96 * 0.5 = 96 pixels.
  return settings::toInt32(inches * 1440.0 / kPreviewTwipsPerPixel * layout.previewScale);
}

float PrevPixelsToInches(const PageLayout& layout, int32_t pixels) {
  // Before the picture is placed there is no scale: nothing to convert.
  if (!(layout.previewScale > 0)) return 0;
  return static_cast<float>(kPreviewTwipsPerPixel * static_cast<double>(pixels) /
                            (layout.previewScale * 1440.0));
}

PixelRect PrevPrintableRect(const PageLayout& layout, QSize picture) {
  const int32_t left = PrevInchesToPixels(layout, layout.marginLeft);
  const int32_t top = PrevInchesToPixels(layout, layout.marginTop);
  // In a picture 408 pixels wide at scale 0.5, margins of 0.5 inch give left 24 and width 408 - 48
  // = 360.
  return {left, top, picture.width() - PrevInchesToPixels(layout, layout.marginLeft + layout.marginRight),
          picture.height() - PrevInchesToPixels(layout, layout.marginTop + layout.marginBottom)};
}

void PrevClipToPrintable(const PageLayout& layout, QSize picture, PixelRect& r) {
  const PixelRect p = PrevPrintableRect(layout, picture);
  // A rectangle that starts before the area is moved to its edge with its width kept, and only
  // then cut at the far side. In an area from 24, 360 wide, left 10 and width 380 become left 24
  // and width 360.
  r.left = std::max(r.left, p.left);
  if (r.left + r.width > p.left + p.width) r.width = p.left + p.width - r.left;
  r.top = std::max(r.top, p.top);
  if (r.top + r.height > p.top + p.height) r.height = p.top + p.height - r.top;
}

PixelRect PrevItemToPixels(const PageLayout& layout, QSize picture, const InchRect& r) {
  PixelRect p{PrevInchesToPixels(layout, r.left), PrevInchesToPixels(layout, r.top),
              PrevInchesToPixels(layout, r.width), PrevInchesToPixels(layout, r.height)};
  PrevClipToPrintable(layout, picture, p);
  return p;
}

InchRect PrevItemFromPixels(const PageLayout& layout, QSize picture, PixelRect& r) {
  PrevClipToPrintable(layout, picture, r);
  InchRect inches{PrevPixelsToInches(layout, r.left), PrevPixelsToInches(layout, r.top),
                  PrevPixelsToInches(layout, r.width), PrevPixelsToInches(layout, r.height)};
  PrintFitRect(layout, inches, false, 1);
  return inches;
}

bool PrevRectsIntersect(const PixelRect& a, const PixelRect& b) {
  // The system's intersection leaves out the right and bottom edges of
  // rectangles given by their inclusive corners.
  const int32_t left = std::max(a.left, b.left);
  const int32_t top = std::max(a.top, b.top);
  const int32_t right = std::min(a.left + a.width - 1, b.left + b.width - 1);
  const int32_t bottom = std::min(a.top + a.height - 1, b.top + b.height - 1);
  // Strict, so one shared column is no overlap: columns 0 to 9 against 9 to 18 give left 9 and
  // right 9; against 8 to 17 they give 8 and 9, which passes.
  return left < right && top < bottom;
}

bool PrevPointInItem(int32_t x, int32_t y, const PixelRect& r) {
  // The last pixel is left + width - 1, so + 1 lies 2 beyond it: left 10 and width 5 accept 8 to
  // 16.
  return r.left - 2 <= x && x <= r.left + r.width + 1 && r.top - 2 <= y && y <= r.top + r.height + 1;
}

bool PrevRectChanged(const InchRect& a, const InchRect& b) { return !(a == b); }

QString PrevFormatPosition(float inches, bool metric) {
  if (metric) return formatFixed(inches * 25.4, 2, settings::IniDecimalSep()) + LangText(kMillimetres);
  return formatFixed(inches, 3, settings::IniDecimalSep()) + LangText(kInchSign);
}

}  // namespace zk
