/*
 * Computes rectangles and corner points from an area, a count and sizes, touching no widget and
 * keeping no state between calls. ArrangeRects picks the cascade or a tiling by its code; both
 * tilings share one routine that cuts the area into groups and each group into cells. The two icon
 * functions work out the icons per row separately, so a change to that rule belongs in both. A new
 * window's place is found by trying a few candidate corners and summing the overlap at each.
 */
#include "windows/lifecycle/arrange_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zk {
namespace {

// Splits `length` into `parts`; part i starts at start(i).
int start(int origin, int length, int parts, int i) { return origin + length * i / parts; }

// `count` items in `groups` groups; the later groups take the items that do
// not share evenly.
int groupSize(int count, int groups, int group) {
  // 8 items in 3 groups give a base of 2 and a remainder of 2, so group 0 holds 2 items and groups
  // 1 and 2 hold 3 each.
  const int base = count / groups;
  return group >= groups - count % groups ? base + 1 : base;
}

// Groups of cells: `groups` bands across the area's first direction, each
// band split into its cells along the other.
std::vector<QRect> tile(const QRect& area, int count, bool columns) {
  std::vector<QRect> out;
  // Five windows give floor(2.236) = 2 groups, of 2 and 3 cells.
  const int groups = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<double>(count)))));
  for (int g = 0; g < groups; ++g) {
    const int cells = groupSize(count, groups, g);
    for (int c = 0; c < cells; ++c) {
      if (columns) {
        const int left = start(area.x(), area.width(), groups, g);
        // The right edge is the start of the next group, so neighbours meet without a gap: 100
        // pixels in 3 groups start at 0, 33 and 66, and the last is 34 wide.
        const int right = start(area.x(), area.width(), groups, g + 1);
        const int top = start(area.y(), area.height(), cells, c);
        const int bottom = start(area.y(), area.height(), cells, c + 1);
        out.emplace_back(left, top, right - left, bottom - top);
      } else {
        const int top = start(area.y(), area.height(), groups, g);
        const int bottom = start(area.y(), area.height(), groups, g + 1);
        const int left = start(area.x(), area.width(), cells, c);
        const int right = start(area.x(), area.width(), cells, c + 1);
        out.emplace_back(left, top, right - left, bottom - top);
      }
    }
  }
  return out;
}

std::vector<QRect> cascade(const QRect& area, int count, int step) {
  // A step of 0 would divide by zero in the next line.
  step = std::max(step, 1);
  // In 800 by 600 with step 20 this is 1 + 600 / 40 = 16 places; with all of them in use the
  // windows are 600 - 15 * 20 = 300 high.
  const int steps = 1 + std::min(area.width(), area.height()) / (2 * step);
  const int used = std::min(count, steps);
  const int width = area.width() - (used - 1) * step;
  const int height = area.height() - (used - 1) * step;
  std::vector<QRect> out;
  for (int i = 0; i < count; ++i) {
    const int offset = (i % steps) * step;
    out.emplace_back(area.x() + offset, area.y() + offset, width, height);
  }
  return out;
}

// The places along one side where a window of `length` may start inside
// [first, last]: the first pixel, the end, and just past each open window;
// only the first when the window is longer than the side.
std::vector<int> startsAlong(int first, int last, int length, const std::vector<int>& pastOpen) {
  // Both ends are inclusive, as in QRect: from 0 to 99 a length of 30 can start at 70 at the
  // latest.
  const int latest = last - length + 1;
  std::vector<int> starts{first};
  if (latest <= first) return starts;
  starts.push_back(latest);
  for (const int p : pastOpen) {
    if (p > first && p < latest) starts.push_back(p);
  }
  std::sort(starts.begin(), starts.end());
  // unique drops only adjacent duplicates, so the sort has to come first.
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

// A pixel under two open windows counts twice, so a stack weighs more than a single window.
int64_t overlapWith(const QRect& place, const std::vector<QRect>& open) {
  int64_t total = 0;
  for (const QRect& r : open) {
    const QRect common = place.intersected(r);
    if (!common.isEmpty()) total += int64_t{common.width()} * common.height();
  }
  return total;
}

}  // namespace

QPoint ArrangeNewWindowPlace(const QRect& area, const QSize& size, const std::vector<QRect>& open) {
  std::vector<int> rights;
  std::vector<int> bottoms;
  for (const QRect& r : open) {
    rights.push_back(r.right() + 1);
    bottoms.push_back(r.bottom() + 1);
  }
  const std::vector<int> xs = startsAlong(area.left(), area.right(), size.width(), rights);
  const std::vector<int> ys = startsAlong(area.top(), area.bottom(), size.height(), bottoms);
  QPoint best(xs.front(), ys.front());
  int64_t least = -1;
  for (const int y : ys) {
    for (const int x : xs) {
      const int64_t overlap = overlapWith(QRect(QPoint(x, y), size), open);
      // The strict comparison keeps the first of equal places; with both lists ascending and y in
      // the outer loop, that is the highest, then the leftmost.
      if (least < 0 || overlap < least) {
        least = overlap;
        best = QPoint(x, y);
      }
    }
  }
  return best;
}

std::vector<QRect> ArrangeRects(int16_t code, const QRect& area, int count, int step) {
  if (count <= 0) return {};
  switch (code) {
    case kArrangeCascade:
      return cascade(area, count, step);
    case kArrangeTileHorizontal:
      return tile(area, count, true);
    case kArrangeTileVertical:
      return tile(area, count, false);
    default:
      return {};
  }
}

int ArrangeIconRows(const QRect& area, const QSize& iconSize, int count) {
  if (count <= 0 || iconSize.width() <= 0) return 0;
  const int perRow = std::max(1, area.width() / iconSize.width());
  // Rounds up: 7 icons at 3 per row take (7 + 2) / 3 = 3 rows.
  return (count + perRow - 1) / perRow;
}

std::vector<QRect> ArrangeIconRects(const QRect& area, const QSize& iconSize, int count) {
  std::vector<QRect> out;
  if (count <= 0 || iconSize.width() <= 0) return out;
  const int perRow = std::max(1, area.width() / iconSize.width());
  for (int i = 0; i < count; ++i) {
    const int left = area.x() + (i % perRow) * iconSize.width();
    // Row 0 rests on the bottom edge: in an area 600 high from 0, icons 30 high start at 570, and
    // those of row 1 at 540.
    const int top = area.y() + area.height() - (i / perRow + 1) * iconSize.height();
    out.emplace_back(QPoint(left, top), iconSize);
  }
  return out;
}

}  // namespace zk
