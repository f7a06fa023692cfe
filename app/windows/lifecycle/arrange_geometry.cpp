#include "windows/lifecycle/arrange_geometry.h"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

// Splits `length` into `parts`; part i starts at start(i).
int start(int origin, int length, int parts, int i) { return origin + length * i / parts; }

// `count` items in `groups` groups; the later groups take the items that do
// not share evenly.
int groupSize(int count, int groups, int group) {
  const int base = count / groups;
  return group >= groups - count % groups ? base + 1 : base;
}

// Groups of cells: `groups` bands across the area's first direction, each
// band split into its cells along the other.
std::vector<QRect> tile(const QRect& area, int count, bool columns) {
  std::vector<QRect> out;
  const int groups = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<double>(count)))));
  for (int g = 0; g < groups; ++g) {
    const int cells = groupSize(count, groups, g);
    for (int c = 0; c < cells; ++c) {
      if (columns) {
        const int left = start(area.x(), area.width(), groups, g);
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
  step = std::max(step, 1);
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

}  // namespace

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
  return (count + perRow - 1) / perRow;
}

std::vector<QRect> ArrangeIconRects(const QRect& area, const QSize& iconSize, int count) {
  std::vector<QRect> out;
  if (count <= 0 || iconSize.width() <= 0) return out;
  const int perRow = std::max(1, area.width() / iconSize.width());
  for (int i = 0; i < count; ++i) {
    const int left = area.x() + (i % perRow) * iconSize.width();
    const int top = area.y() + area.height() - (i / perRow + 1) * iconSize.height();
    out.emplace_back(QPoint(left, top), iconSize);
  }
  return out;
}

}  // namespace zk
