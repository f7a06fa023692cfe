/*
 * Answers questions about paper, resolution and margins from the current printer, with fixed
 * defaults where it gives no usable value. The other queries build on page size and minimum
 * margin, so layout and printing share the same figures. PrintClampMargins is the one function
 * here that changes the layout, and PrintPrintableRect relies on margins it has brought into
 * range.
 */
#include "page/metrics/page_metrics.h"

#include <algorithm>

#include "services/ui/printer/printer_device.h"

namespace zk {
namespace {

bool across(Axis axis) { return axis == Axis::kAcross; }

// Without a device the result is 0, and the callers take 0 or less as not measurable.
float deviceResolution(Axis axis) {
  PrinterDevice& printer = CurrentPrinter();
  return printer.hasDevice() ? static_cast<float>(printer.resolution(across(axis))) : 0.0f;
}

// Brings one pair of margins into range.
void clampPair(float& a, float& b, float paper, float minimum) {
  a = std::max(a, minimum);
  b = std::max(b, minimum);
  constexpr float kStep = 0.1f;
  // With paper 4, margins 1.5 and 1 and minimum 0.25, the free size grows from 1.5 over 1.7 and
  // 1.9 to 2.1, leaving margins of 1.2 and 0.7. The steps can overshoot the minimum size a little.
  while (paper - a - b < kMinPrintable) {
    const float na = std::max(a - kStep, minimum);
    const float nb = std::max(b - kStep, minimum);
    // A printer narrower than the minimum area: both already at their
    // minimum, nothing more can be given.
    if (na == a && nb == b) break;
    a = na;
    b = nb;
  }
}

}  // namespace

float PrintPageSizeDefault(Axis axis) { return across(axis) ? kDefaultPaperWidth : kDefaultPaperHeight; }

float PrintResolution(Axis axis) {
  const float dpi = deviceResolution(axis);
  return dpi > 0 ? dpi : kDefaultResolution;
}

float PrintPageSize(Axis axis) {
  const float size = PrintPageSizeDefault(axis);
  // The paper size is asked for only when the printer also reports a resolution.
  if (deviceResolution(axis) <= 0) return size;
  const float paper = static_cast<float>(CurrentPrinter().paperSize(across(axis)));
  return paper > 0 ? paper : size;
}

float PrintMinMargin(Axis axis) {
  PrinterDevice& printer = CurrentPrinter();
  if (!printer.hasDevice()) return kDefaultMinMargin;
  const QMarginsF m = printer.minimumMargins();
  const double unprintable = across(axis) ? m.left() + m.right() : m.top() + m.bottom();
  // Borders of 0.1 and 0.3 inches give 0.2 for each side; a negative sum counts as 0.
  return std::max(0.0f, static_cast<float>(unprintable / 2));
}

float PrintMinOffset(Axis axis) {
  PrinterDevice& printer = CurrentPrinter();
  if (!printer.hasDevice()) return kDefaultMinMargin;
  const QMarginsF m = printer.minimumMargins();
  return std::max(0.0f, static_cast<float>(across(axis) ? m.left() : m.top()));
}

void PrintClampMargins(PageLayout& layout) {
  clampPair(layout.marginLeft, layout.marginRight, PrintPageSize(Axis::kAcross),
            PrintMinMargin(Axis::kAcross));
  clampPair(layout.marginTop, layout.marginBottom, PrintPageSize(Axis::kDown), PrintMinMargin(Axis::kDown));
}

InchRect PrintPrintableRect(const PageLayout& layout) {
  return {layout.marginLeft, layout.marginTop,
          PrintPageSize(Axis::kAcross) - layout.marginLeft - layout.marginRight,
          PrintPageSize(Axis::kDown) - layout.marginTop - layout.marginBottom};
}

float PrintArrangeGap() {
  const float a = std::max(0.1f * PrintPageSize(Axis::kAcross), PrintMinMargin(Axis::kAcross));
  const float b = std::max(0.1f * PrintPageSize(Axis::kDown), PrintMinMargin(Axis::kDown));
  // The smaller gap serves both directions. On the default paper they are max(0.825, 1) and
  // max(1.17, 1), so the gap is 1 inch.
  return std::min(a, b);
}

// One point is 1/72 inch: 75 pixels at 150 dots per inch make 36 points.
float PrintPixelsToPoints(float pixels) { return pixels * 72.0f / PrintResolution(Axis::kDown); }

}  // namespace zk
