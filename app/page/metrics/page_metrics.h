// The paper and the current printer in inches: paper size, resolution,
// minimum margins, the printable area inside the page margins and the outer
// gap of default and arranged items. Every query falls back to a fixed
// default when no printer can be measured, so the layout and the preview
// work on a machine without one. Nothing is cached: a change of printer or
// paper counts at the next call.
#pragma once

#include "page/model/page_layout.h"

namespace zk {

enum class Axis { kAcross, kDown };

// What a page measures without a printer.
inline constexpr float kDefaultPaperWidth = 8.25f;
inline constexpr float kDefaultPaperHeight = 11.7f;
inline constexpr float kDefaultResolution = 150.0f;
inline constexpr float kDefaultMinMargin = 1.0f;
// The printable area is brought to at least this size where the printer
// allows it.
inline constexpr float kMinPrintable = 2.0f;

float PrintPageSizeDefault(Axis axis);
float PrintPageSize(Axis axis);
// Dots per inch.
float PrintResolution(Axis axis);
// The unprintable border, taken as equal on both sides of the paper.
float PrintMinMargin(Axis axis);
// The unprintable border on the left (across) or top (down) alone, where a
// printer's device origin lies.
float PrintMinOffset(Axis axis);
// Raises the margins to the printer's minimums, then shrinks both of a
// pair in 0.1-inch steps until the printable area is 2 inches, stopping
// when a step no longer changes them.
void PrintClampMargins(PageLayout& layout);
InchRect PrintPrintableRect(const PageLayout& layout);
// The distance from the paper edges that default-sized and arranged items
// keep.
float PrintArrangeGap();
// A height in printer pixels as a font size in points.
float PrintPixelsToPoints(float pixels);

}  // namespace zk
