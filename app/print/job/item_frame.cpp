/*
 * Draws an item's title, description and border straight onto the printer's painter.
 * PrintItemFrame reads its rectangle from the shared layout's deviceRect, so the caller must have
 * set that for the same item first. The title and description bands are fractions of its height,
 * and the border comes last because the description decides where it ends.
 */
#include "print/job/item_frame.h"

#include <QPainter>

#include "page/items/window_facts.h"
#include "page/metrics/page_metrics.h"
#include "page/model/page_layout.h"
#include "print/job/printer_fonts.h"
#include "services/core/settings/ini_numbers.h"

namespace zk {
namespace {

using settings::toInt32;

constexpr char kTitleFace[] = "Arial";

void line(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

// Text with its top-left corner at x, y.
void text(QPainter& painter, int32_t x, int32_t y, const QString& s) {
  // drawText wants the baseline, so the ascent is added, measured for the painter's own device
  // since the printer's resolution differs from the screen's.
  painter.drawText(QPointF(x, y + QFontMetricsF(painter.font(), painter.device()).ascent()), s);
}

void title(QPainter& painter, const DeviceRect& d, int32_t th, const QString& caption) {
  PrintFontSet(painter, QString::fromLatin1(kTitleFace), PrintPixelsToPoints(static_cast<float>(th - 2)));
  // Ends when the caption is narrower than the item or the font cannot shrink further; a very long
  // caption may then still be too wide.
  while (PrintTextWidth(painter, caption) >= d.width && PrintFontShrink(painter)) {
  }
  const int32_t x = toInt32((d.width - PrintTextWidth(painter, caption)) / 2 + d.left);
  const int32_t y = toInt32((th - PrintTextHeight(painter)) / 2 + d.top);
  text(painter, x, y, caption);
  line(painter, d.left, d.top + th, d.left + d.width, d.top + th);
}

// The description below its rule; gives the y of the line after the last.
int32_t description(QPainter& painter, const DeviceRect& d, int32_t dh, const WindowFacts& facts) {
  const int32_t y = d.top + d.height - dh;
  line(painter, d.left, y, d.left + d.width, y);
  const auto n = static_cast<int32_t>(facts.descrLines.size());
  if (n <= 0) return y + 1;
  // A row of W, a very wide letter, stands in for the longest line, so the font size depends on
  // the line length and not on the words.
  const QString row(std::max<int16_t>(facts.descrLineWidth, 1), QLatin1Char('W'));
  const int32_t lh = dh / n;
  PrintFontSet(painter, facts.descrFace, PrintPixelsToPoints(static_cast<float>(lh)));
  const auto fits = [&] {
    // Three pixels are kept free on each side, matching the offset at which the lines are drawn.
    return toInt32(PrintTextWidth(painter, row)) <= d.width - 6 && toInt32(PrintTextHeight(painter)) <= lh;
  };
  // Growing stops one step too large or at the font's limit; the shrinking loop then takes back
  // what does not fit.
  while (fits() && PrintFontGrow(painter)) {
  }
  while (!fits() && PrintFontShrink(painter)) {
  }
  const int32_t t = toInt32(PrintTextHeight(painter));
  int32_t at = y + 1;
  for (const QString& s : facts.descrLines) {
    text(painter, d.left + 3, at, s);
    at += t;
  }
  return at;
}

}  // namespace

void PrintItemFrame(QPainter& painter, int16_t item) {
  const PageItem& it = pageLayout().item(item);
  const WindowFacts facts = PageWindowFacts(it.window);
  DeviceRect d = pageLayout().deviceRect;
  const int32_t h0 = d.height;
  // Width 0 is Qt's cosmetic pen, one device pixel wide at any scale, so the two nested rectangles
  // below make the two-pixel border.
  painter.setPen(QPen(Qt::black, 0));
  const int32_t th = toInt32(it.titleFraction * static_cast<double>(d.height));
  if (it.title) title(painter, d, th, facts.caption);
  if (facts.descrShown) {
    const int32_t after = description(painter, d, toInt32(h0 * static_cast<double>(it.descrFraction)), facts);
    // With top 100 and the next line at 900 the height becomes 802, and the outer border line lies
    // at 902.
    d.height = after - d.top + 2;
  }
  if (it.border) {
    for (int32_t k = 0; k <= 1; ++k) {
      const int32_t x1 = d.left + k, y1 = d.top + k, x2 = d.left + d.width - k, y2 = d.top + d.height - k;
      line(painter, x1, y1, x2, y1);
      line(painter, x2, y1, x2, y2);
      line(painter, x2, y2, x1, y2);
      line(painter, x1, y2, x1, y1);
    }
  }
}

}  // namespace zk
