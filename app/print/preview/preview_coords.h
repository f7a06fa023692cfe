// Paper inches and preview pixels: the sheet is shown reduced in the
// preview picture, its top-left corner at the picture's; an item's inch
// rectangle is the model, its pixel rectangle where it shows.
#pragma once

#include <QSize>
#include <QString>

#include "page/metrics/page_metrics.h"
#include "page/model/page_layout.h"

namespace zk {

// Screen twips per pixel, whole.
inline constexpr int kPreviewTwipsPerPixel = 15;

int32_t PrevInchesToPixels(const PageLayout& layout, float inches);
float PrevPixelsToInches(const PageLayout& layout, int32_t pixels);
PixelRect PrevPrintableRect(const PageLayout& layout, QSize picture);
// Cuts the rectangle at the printable area.
void PrevClipToPrintable(const PageLayout& layout, QSize picture, PixelRect& r);
// Converted, then clipped.
PixelRect PrevItemToPixels(const PageLayout& layout, QSize picture, const InchRect& r);
// Clips the pixel rectangle in place; gives it in inches fitted into the
// printable area without keeping an aspect.
InchRect PrevItemFromPixels(const PageLayout& layout, QSize picture, PixelRect& r);

// The two rectangles share a pixel, their right column and bottom row
// aside.
bool PrevRectsIntersect(const PixelRect& a, const PixelRect& b);
// On the rectangle or within 2 pixels of it.
bool PrevPointInItem(int32_t x, int32_t y, const PixelRect& r);
bool PrevRectChanged(const InchRect& a, const InchRect& b);
// "38.10mm" under a metric locale, "1.500"" otherwise.
QString PrevFormatPosition(float inches, bool metric);

}  // namespace zk
