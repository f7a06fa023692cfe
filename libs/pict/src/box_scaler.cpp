/*
 * Works out for each axis which source pixels a target pixel covers and how much of each, then
 * averages colours over the crossing of a row box and a column box. Boxes depend on the sizes
 * alone. One set therefore serves several boxScale() calls, each doing a strip of rows.
 */
#include "box_scaler.h"

#include <algorithm>

namespace zk::pict {

std::vector<Box> boxesFor(int32_t source, int32_t target) {
  std::vector<Box> boxes(size_t(target > 0 ? target : 0));
  for (int32_t i = 0; i < target; ++i) {
    Box& b = boxes[size_t(i)];
    // Source 3 to target 2 gives spans 0 to 96 and 96 to 192; the first takes 64 of pixel 0 and 32
    // of pixel 1.
    b.start = int32_t(int64_t(i) * source * 64 / target);
    b.end = int32_t(int64_t(i + 1) * source * 64 / target);
    // start lies below source x 64, so the added unit stays inside the source.
    if (b.end == b.start) b.end = b.start + 1;
    for (int32_t p = b.start / 64; int64_t(p) * 64 < b.end; ++p) {
      const int32_t from = std::max(b.start, p * 64);
      const int32_t to = std::min(b.end, (p + 1) * 64);
      b.taps.push_back({p, uint32_t(to - from)});
    }
  }
  return boxes;
}

void boxScale(const uint32_t* source, int32_t sw, const std::vector<Box>& columns,
              const std::vector<Box>& rows, int32_t firstRow, int32_t lastRow, uint32_t* out) {
  for (int32_t i = firstRow; i < lastRow; ++i) {
    const Box& row = rows[size_t(i)];
    for (const Box& column : columns) {
      uint64_t red = 0, green = 0, blue = 0;
      for (const BoxTap& ty : row.taps) {
        const uint32_t* line = source + size_t(ty.index) * size_t(sw);
        for (const BoxTap& tx : column.taps) {
          const uint64_t w = uint64_t(tx.weight) * ty.weight;
          const uint32_t c = line[tx.index];
          red += w * (c & 0xFF);
          green += w * (c >> 8 & 0xFF);
          blue += w * (c >> 16 & 0xFF);
        }
      }
      // The tap weights sum to this area, so no quotient exceeds 255.
      const uint64_t area = uint64_t(column.end - column.start) * uint64_t(row.end - row.start);
      *out++ = uint32_t(blue / area) << 16 | uint32_t(green / area) << 8 | uint32_t(red / area);
    }
  }
}

}  // namespace zk::pict
