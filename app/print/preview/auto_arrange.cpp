/*
 * Arranges the page's items in a grid filled column by column. PrevAutoArrange lays the page out
 * with every row count from 1 to the item count, compares the paper covered, puts the old places
 * back, sorts the items by them and lays out the winner. The sort reads pixel rectangles, so it
 * has to run before the final layout overwrites them.
 */
#include "print/preview/auto_arrange.h"

#include <algorithm>
#include <array>

#include "page/items/item_bands.h"
#include "page/items/page_order.h"
#include "page/metrics/page_metrics.h"
#include "print/preview/preview_coords.h"

namespace zk {

float PrevGridSpacing(int16_t columns, int16_t rows) {
  const float w = PrintPageSize(Axis::kAcross);
  const float h = PrintPageSize(Axis::kDown);
  // The gaps of one direction together take at most 4% of the page, and both directions use the
  // smaller gap. Three columns on 8 inches allow 8 * 0.04 / 2 = 0.16. With a single column or row
  // the 1 avoids dividing by zero.
  return std::min(w * 0.04f / std::max<int16_t>(columns - 1, 1), h * 0.04f / std::max<int16_t>(rows - 1, 1));
}

void PrevGridLayout(PageLayout& layout, QSize picture, int16_t rows) {
  const int16_t n = layout.itemCount;
  if (n <= 0 || rows <= 0) return;
  // Rounded up, so the last column may be partly filled: 7 items at 3 rows need (7 + 2) / 3 = 3
  // columns.
  const auto columns = static_cast<int16_t>((n + rows - 1) / rows);
  const float m = PrintArrangeGap();
  const float s = PrevGridSpacing(columns, rows);
  const float cw = (PrintPageSize(Axis::kAcross) - 2 * m - (columns - 1) * s) / columns;
  const float ch = (PrintPageSize(Axis::kDown) - 2 * m - (rows - 1) * s) / rows;
  for (int16_t i = 0; i < n; ++i) {
    PageItem& it = layout.item(i);
    const float a = PrintItemAspect(layout, i);
    it.rect.left = m + (cw + s) * static_cast<float>(i / rows);
    it.rect.top = m + (ch + s) * static_cast<float>(i % rows);
    // The aspect is width over height. In a cell 3 wide and 2 high, an item of aspect 1 is first 3
    // by 3, too high, and so becomes 2 by 2.
    it.rect.width = cw;
    it.rect.height = cw / a;
    if (it.rect.height > ch) {
      it.rect.height = ch;
      it.rect.width = a * ch;
    }
    it.pixelRect = PrevItemToPixels(layout, picture, it.rect);
  }
}

void PrevSortByPosition(PageLayout& layout, int16_t rows) {
  const int16_t n = layout.itemCount;
  // Each exchange puts a pair in order; a bound on the scans keeps a case
  // the two comparisons disagree on from running on.
  const int limit = n * n * n + 1;
  for (int scans = 0; scans < limit; ++scans) {
    bool exchanged = false;
    for (int16_t b = 0; b + 1 < n && !exchanged; ++b) {
      const PixelRect& p = layout.item(b).pixelRect;
      const PixelRect& q = layout.item(static_cast<int16_t>(b + 1)).pixelRect;
      // Inside a column the next item is compared by its top; after the foot of a column the next
      // one starts a new column, so its left edge counts instead.
      const bool lastOfColumn = b % rows == rows - 1;
      if ((!lastOfColumn && q.top < p.top) || (lastOfColumn && q.left < p.left)) {
        PrevSwapItems(layout, b, static_cast<int16_t>(b + 1));
        exchanged = true;
      } else if (b + rows < n && layout.item(static_cast<int16_t>(b + rows)).pixelRect.left < p.left) {
        PrevSwapItems(layout, b, static_cast<int16_t>(b + rows));
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
  // The others take ranks 0 to n - 2 in grid order, which leaves n - 1 for the selected item.
  int16_t rank = 0;
  for (int16_t i = 0; i < n; ++i)
    if (i != layout.selected) layout.item(i).orderKey = rank++;
  if (layout.validItem(layout.selected)) layout.item(layout.selected).orderKey = static_cast<int16_t>(n - 1);
}

int16_t PrevAutoArrange(PageLayout& layout, QSize picture) {
  const int16_t n = layout.itemCount;
  if (n <= 0) return 0;
  std::array<PixelRect, kPageItemsMax> saved{};
  for (int16_t i = 0; i < n; ++i) saved[static_cast<size_t>(i)] = layout.item(i).pixelRect;
  std::array<InchRect, kPageItemsMax> savedInches{};
  for (int16_t i = 0; i < n; ++i) savedInches[static_cast<size_t>(i)] = layout.item(i).rect;

  int16_t best = 1;
  // Below any area, so the first trial is taken.
  float bestArea = -1;
  for (int16_t rows = 1; rows <= n; ++rows) {
    PrevGridLayout(layout, picture, rows);
    float area = 0;
    for (int16_t i = 0; i < n; ++i) area += layout.item(i).rect.width * layout.item(i).rect.height;
    if (area > bestArea) {
      bestArea = area;
      best = rows;
    }
  }
  for (int16_t i = 0; i < n; ++i) {
    layout.item(i).pixelRect = saved[static_cast<size_t>(i)];
    layout.item(i).rect = savedInches[static_cast<size_t>(i)];
  }
  PrevSortByPosition(layout, best);
  PrevGridLayout(layout, picture, best);
  return best;
}

}  // namespace zk
