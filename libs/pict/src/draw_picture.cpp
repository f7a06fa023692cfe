// Drawing a screen page onto a surface at any size, and the two pixel
// helpers that work on pictures already drawn.
#include <algorithm>
#include <cstring>
#include <vector>

#include "box_scaler.h"
#include "picture_blocks.h"
#include "zkdraw.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;

constexpr uint32_t kColourMask = 0xFFFFFF;
constexpr uint32_t kWhite = 0xFFFFFF;
// Pixels handed to one bitmap copy; larger pictures go in strips of rows.
constexpr int64_t kStripPixels = int64_t{1} << 21;
constexpr int16_t kMoreThanThree = 4;  // ImgGetColors stops at the fourth colour

// The colours of a page's pixel values. Values the record's mode does not
// give (3 to 255 in three-colour mode) are black, so that any byte of a
// page reads a colour.
std::vector<uint32_t> colourTable(ZkDc& dc, int16_t width, int16_t height, const ScreenRecord& screen) {
  std::vector<uint32_t> table(kPaletteEntries, 0);
  if (screen.paletteMode == SCR_PALETTE_ONE || screen.paletteMode == SCR_PALETTE_CHOICE) {
    ZkLockedBlock palette(screen.palettes[screen.paletteChoice == 1 ? 1 : 0]);
    if (palette)
      std::memcpy(table.data(), palette.data(), std::min<size_t>(palette.size(), table.size() * 4));
  } else {
    // Value 0 shows what the caller painted there first.
    table[0] = dc.getPixel(width >> 2, height >> 2);
    table[1] = uint32_t(screen.colMg);
    table[2] = uint32_t(screen.colFg);
  }
  for (uint32_t& c : table) c &= kColourMask;
  return table;
}

}  // namespace

ZK_API void ImgZkToDC(ZkDc* dc, int32_t x, int32_t y, int16_t width, int16_t height,
                      const ScreenRecord* screen, int16_t page) {
  if (dc == nullptr || screen == nullptr || page < 0 || page >= SCR_PAGES || width <= 0 || height <= 0)
    return;
  const ScreenPage& p = screen->pages[page];
  if (p.width <= 0 || p.height <= 0) return;
  const size_t pixels = size_t(p.width) * size_t(p.height);
  try {
    std::vector<uint32_t> source(pixels);
    {
      ZkLockedBlock picture(p.pixels);
      if (!picture || picture.size() < pixels) return;
      const std::vector<uint32_t> table = colourTable(*dc, width, height, *screen);
      for (size_t i = 0; i < pixels; ++i) source[i] = table[picture.data()[i]];
    }
    const std::vector<Box> columns = boxesFor(p.width, width);
    const std::vector<Box> rows = boxesFor(p.height, height);
    const int32_t stripRows = int32_t(std::max<int64_t>(1, std::min<int64_t>(height, kStripPixels / width)));
    std::vector<uint32_t> strip(size_t(stripRows) * size_t(width));
    for (int32_t first = 0; first < height; first += stripRows) {
      const int32_t last = std::min<int32_t>(height, first + stripRows);
      boxScale(source.data(), p.width, columns, rows, first, last, strip.data());
      dc->bitmapCopy(x, y + first, ZkBitmap{strip.data(), width, last - first, width});
    }
  } catch (...) {
    // Out of memory: the picture is not drawn.
  }
}

ZK_API int16_t ImgGetColors(ZkDc* dc, int32_t width, int32_t height, int32_t* colours) {
  if (dc == nullptr || colours == nullptr) return 0;
  const uint32_t corner = dc->getPixel(1, 1);
  colours[0] = int32_t(corner == kZkNoColour ? kWhite : corner & kColourMask);
  uint32_t found[3] = {};
  int32_t counts[3] = {};
  int16_t count = 0;
  for (int32_t row = 0; row < height && count < kMoreThanThree; ++row) {
    for (int32_t column = 0; column < width; ++column) {
      const uint32_t c = dc->getPixel(column, row);
      if (c == kZkNoColour) continue;
      const uint32_t colour = c & kColourMask;
      const auto known = std::find(found, found + count, colour);
      if (known != found + count) {
        ++counts[known - found];
        continue;
      }
      if (++count == kMoreThanThree) break;
      found[count - 1] = colour;
      counts[count - 1] = 1;
      colours[count - 1] = int32_t(colour);
    }
  }
  if (count >= 2 && counts[1] > counts[0]) std::swap(colours[0], colours[1]);
  return count;
}

ZK_API void ImgChangeColor(ZkDc* source, ZkDc* target, int32_t width, int32_t height, int32_t oldColour,
                           int32_t newColour) {
  if (source == nullptr || target == nullptr) return;
  const uint32_t from = uint32_t(oldColour) & kColourMask;
  for (int32_t row = 0; row < height; ++row)
    for (int32_t column = 0; column < width; ++column) {
      const uint32_t c = source->getPixel(column, row);
      if (c != kZkNoColour && (c & kColourMask) == from) target->setPixel(column, row, uint32_t(newColour));
    }
}
