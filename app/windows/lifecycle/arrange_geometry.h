// Where the arrangements put the document windows, as plain geometry: the
// cascade and the two tilings of the windows that are not minimized, the
// rows of minimized windows along the bottom of the client area, and the
// place of a new window that nothing else places.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace zk {

// Arrangement codes.
inline constexpr int16_t kArrangeCascade = 0;
inline constexpr int16_t kArrangeTileHorizontal = 1;
inline constexpr int16_t kArrangeTileVertical = 2;
inline constexpr int16_t kArrangeIcons = 3;

// The frames of `count` windows arranged in `area`, in arrangement order.
// Cascade: each window `step` pixels right of and below the one before,
// all of one size, starting again at the top left before a window would
// shrink below half the area. Tile horizontally: full-width rows one above
// the other; from four windows on, floor(sqrt(count)) columns of such rows,
// the later columns taking one more window when they do not share evenly.
// Tile vertically: the same turned by a quarter: side-by-side columns,
// several rows of them from four windows on. Rectangles fill the area
// exactly; the pixels that do not share evenly go to the later ones.
std::vector<QRect> ArrangeRects(int16_t code, const QRect& area, int count, int step);
// Minimized windows of `iconSize` side by side along the bottom of `area`,
// from the left; a full row continues in the row above.
std::vector<QRect> ArrangeIconRects(const QRect& area, const QSize& iconSize, int count);
// The rows those icons take.
int ArrangeIconRows(const QRect& area, const QSize& iconSize, int count);

// The top left corner of a new window of `size` inside `area`, where it
// overlaps the `open` windows least: beside or below one of them or against
// an edge of the area, the highest such place first, then the leftmost.
// Along a side where the window is larger than the area it starts at the
// area's edge.
QPoint ArrangeNewWindowPlace(const QRect& area, const QSize& size, const std::vector<QRect>& open);

}  // namespace zk
