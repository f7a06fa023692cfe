// Drawing screen pages at other sizes, and the colour helpers.
#include <gtest/gtest.h>

#include "box_scaler.h"
#include "pict_test_support.h"
#include "zkpict.h"

namespace {

using namespace pictest;
using Bytes = std::vector<uint8_t>;

// Gives each channel its own slope, so that swapped channels show: 10 gives 0x14F532. Red stays
// within its byte only up to 127, which covers the values below 96 that pattern() makes.
uint32_t paletteColour(int i) {
  return uint32_t(i * 2) << 16 | uint32_t(255 - i) << 8 | uint32_t(i * 5 & 0xFF);
}

class DrawPicture : public BlockCountTest {
 protected:
  void SetUp() override {
    BlockCountTest::SetUp();
    // Leaves the pages a test does not set with zero handles and sizes, which TearDown and the
    // missing-page test count on.
    std::memset(&screen, 0, sizeof screen);
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(GenElemsAlloc(&screen.palettes[k], 256, 4, 0), 0);
      // Palette 0 is coloured and palette 1 is grey, so a drawn pixel tells which one was used.
      for (int i = 0; i < 256; ++i)
        GenElemsLongSet(&screen.palettes[k], i, int32_t(k == 0 ? paletteColour(i) : 0x010101u * uint32_t(i)));
    }
    screen.paletteMode = SCR_PALETTE_CHOICE;
  }
  void TearDown() override {
    GenElemsFree(&screen.palettes[0]);
    GenElemsFree(&screen.palettes[1]);
    for (ScreenPage& p : screen.pages) GenElemsFree(&p.pixels);
    BlockCountTest::TearDown();
  }

  // Page 99 of width x height holding value(x, y).
  void setPage(int width, int height, uint8_t (*value)(int, int), int page = 99) {
    // Rows are stored without padding. `value` is a plain function pointer, so a lambda passed
    // here cannot capture.
    ScreenPage& p = screen.pages[page];
    p.width = int16_t(width);
    p.height = int16_t(height);
    ASSERT_EQ(GenElemsAlloc(&p.pixels, width * height, 1, 0), 0);
    ZkLockedBlock block(p.pixels);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) block.data()[y * width + x] = value(x, y);
  }

  ScreenRecord screen;
};

// Stays below 96, the range of a palette. The unequal factors make a swap of x and y visible, and
// the exclusive-or breaks up the regular slope.
uint8_t pattern(int x, int y) { return uint8_t((x * 3 + y * 7 + (x ^ y)) % 96); }

TEST_F(DrawPicture, SameSizeDoubleAndHalf) {
  setPage(240, 240, pattern);
  PixelDc same(240, 240), twice(480, 480), half(120, 120);
  ImgZkToDC(&same, 0, 0, 240, 240, &screen, 99);
  ImgZkToDC(&twice, 0, 0, 480, 480, &screen, 99);
  ImgZkToDC(&half, 0, 0, 120, 120, &screen, 99);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 240; ++x) {
      const uint32_t c = paletteColour(pattern(x, y));
      ASSERT_EQ(same.at(x, y), c);
      // Checks two opposite corners of each doubled 2 x 2 block: (2x, 2y + 1) and (2x + 1, 2y).
      for (int d : {0, 1}) ASSERT_EQ(twice.at(2 * x + d, 2 * y + (d ^ 1)), c);
    }
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      uint32_t sum[3] = {};
      for (int dy : {0, 1})
        for (int dx : {0, 1})
          for (int k = 0; k < 3; ++k)
            sum[k] += paletteColour(pattern(2 * x + dx, 2 * y + dy)) >> (8 * k) & 0xFF;
      // Each channel is averaged over four source pixels and rounded down, so a sum of 10 gives 2.
      ASSERT_EQ(half.at(x, y), (sum[2] / 4) << 16 | (sum[1] / 4) << 8 | sum[0] / 4) << x << "," << y;
    }
  // The picture must go out as one bitmap, not in pieces.
  EXPECT_EQ(same.bitmapCalls, 1);
}

TEST(BoxScaler, SpansOfAColourScreenDrawnWide) {
  // 320 source columns onto 336: spans of 60 or 61 sixty-fourths, each end
  // the next start; 240 rows onto 256: spans of 60.
  const std::vector<zk::pict::Box> columns = zk::pict::boxesFor(320, 336);
  const std::vector<zk::pict::Box> rows = zk::pict::boxesFor(240, 256);
  int32_t expectedStart = 0;
  for (const zk::pict::Box& b : columns) {
    EXPECT_EQ(b.start, expectedStart);
    EXPECT_TRUE(b.end - b.start == 60 || b.end - b.start == 61);
    uint32_t sum = 0;
    for (const zk::pict::BoxTap& t : b.taps) sum += t.weight;
    // The weights add up to the span, so dividing by its length gives a true average.
    EXPECT_EQ(sum, uint32_t(b.end - b.start));
    expectedStart = b.end;
  }
  // The spans meet without gap or overlap, so the last must end exactly at the source's edge, in
  // 1/64 pixel steps.
  EXPECT_EQ(expectedStart, 320 * 64);
  for (const zk::pict::Box& b : rows) EXPECT_EQ(b.end - b.start, 60);
  // A target far beyond 64 times the source still has taps, never an
  // empty span to divide by.
  for (const zk::pict::Box& b : zk::pict::boxesFor(2, 1000)) {
    // Two source pixels are 128 steps for 1000 targets, so rounding down alone would leave most
    // spans empty.
    EXPECT_GE(b.end - b.start, 1);
    EXPECT_FALSE(b.taps.empty());
  }
}

TEST_F(DrawPicture, WideColourScreenMatchesAnAreaAverage) {
  setPage(320, 240, pattern);
  PixelDc dc(336, 256);
  ImgZkToDC(&dc, 0, 0, 336, 256, &screen, 99);
  // Reference: the area of each target pixel in 1/64 steps, summed directly.
  for (int ty = 0; ty < 256; ty += 17)
    for (int tx = 0; tx < 336; tx += 13) {
      // For tx = 13 this gives 792 to 853: 40 steps from source column 12 and 21 from column 13.
      const int x0 = tx * 320 * 64 / 336, x1 = (tx + 1) * 320 * 64 / 336;
      const int y0 = ty * 240 * 64 / 256, y1 = (ty + 1) * 240 * 64 / 256;
      uint64_t sum[3] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int k = 0; k < 3; ++k) sum[k] += paletteColour(pattern(sx / 64, sy / 64)) >> (8 * k) & 0xFF;
      const uint64_t area = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      // Divides once, after summing the whole area, and rounds down. A scaler that rounded after
      // each direction could differ by one.
      ASSERT_EQ(dc.at(tx, ty),
                uint32_t(sum[2] / area) << 16 | uint32_t(sum[1] / area) << 8 | uint32_t(sum[0] / area));
    }
}

TEST_F(DrawPicture, ColourTablesOfEachMode) {
  setPage(240, 240, [](int x, int) { return uint8_t(x % 3); });
  screen.paletteMode = SCR_PALETTE_NONE;
  screen.colMg = 0x00C0C0C0;
  screen.colFg = 0x00000080;
  // Value 0 takes the colour at (width / 4, height / 4) of the target.
  PixelDc dc(240, 240, 0xFFFFFF);
  // 60 is a quarter of 240, so this is the pixel sampled for value 0; the white around it shows
  // that no other place was read.
  dc.put(60, 60, 0x00FF0000);
  ImgZkToDC(&dc, 0, 0, 240, 240, &screen, 99);
  // Columns 0, 1 and 2 hold the values 0, 1 and 2, so three neighbouring pixels show the whole
  // colour table.
  EXPECT_EQ(dc.at(0, 5), 0x00FF0000u);
  EXPECT_EQ(dc.at(1, 5), 0x00C0C0C0u);
  EXPECT_EQ(dc.at(2, 5), 0x00000080u);

  screen.paletteMode = SCR_PALETTE_CHOICE;
  // Selects the grey palette, where value 2 is 0x020202.
  screen.paletteChoice = 1;
  ImgZkToDC(&dc, 0, 0, 240, 240, &screen, 99);
  EXPECT_EQ(dc.at(2, 5), 0x020202u);
  screen.paletteChoice = 0;
  screen.paletteMode = SCR_PALETTE_ONE;
  ImgZkToDC(&dc, 0, 0, 240, 240, &screen, 99);
  EXPECT_EQ(dc.at(2, 5), paletteColour(2));
}

TEST_F(DrawPicture, ThreeColourRecordWithPaletteValuesDrawsThemBlack) {
  setPage(320, 240, [](int x, int) { return uint8_t(x); });
  screen.paletteMode = SCR_PALETTE_NONE;
  // The white surface shows that the black pixel was drawn and not merely left alone.
  PixelDc dc(320, 240, 0xFFFFFF);
  ImgZkToDC(&dc, 0, 0, 320, 240, &screen, 99);
  EXPECT_EQ(dc.at(200, 0), 0u);
}

TEST_F(DrawPicture, PagesThatAreNotThereDrawNothing) {
  setPage(240, 240, pattern);
  setPage(2, 2, pattern, 5);
  // The block holds 4 pixels while the page now claims 320 x 2 = 640; drawing it would read past
  // the block.
  screen.pages[5].width = 320;  // more pixels than its block holds
  PixelDc dc(240, 240);
  // In turn: below the first page, past the last, a page without a block, and the page whose block
  // is too small.
  for (int16_t page : {int16_t(-1), int16_t(100), int16_t(0), int16_t(5)})
    ImgZkToDC(&dc, 0, 0, 240, 240, &screen, page);
  // Here the page is good and the target is not: zero width, then negative height.
  ImgZkToDC(&dc, 0, 0, 0, 240, &screen, 99);
  ImgZkToDC(&dc, 0, 0, 240, -16, &screen, 99);
  EXPECT_EQ(dc.bitmapCalls, 0);
}

TEST(ImgGetColors, CountsAndOrdersTheColours) {
  PixelDc flat(6, 4, 0x112233);
  int32_t colours[3] = {-1, -1, -1};
  EXPECT_EQ(ImgGetColors(&flat, 6, 4, colours), 1);
  EXPECT_EQ(colours[0], 0x112233);

  PixelDc two(6, 4, 0x0000FF);
  two.put(0, 0, 0x00FF00);  // seen first, but only once
  EXPECT_EQ(ImgGetColors(&two, 6, 4, colours), 2);
  // The colours are ordered by how often they occur, 23 pixels against 1, not by which is met
  // first.
  EXPECT_EQ(colours[0], 0x0000FF);
  EXPECT_EQ(colours[1], 0x00FF00);

  PixelDc four(6, 4, 0);
  four.put(1, 0, 1), four.put(2, 0, 2), four.put(3, 0, 3);
  // The result counts all four colours although the array has room for three, so a caller must not
  // use it as an index limit.
  EXPECT_EQ(ImgGetColors(&four, 6, 4, colours), 4);
  // Colours that occur equally often keep the order in which they are met.
  EXPECT_EQ(colours[1], 1);
  EXPECT_EQ(colours[2], 2);

  // Pixels outside the surface cannot be read and are skipped.
  PixelDc small(2, 2, 0x445566);
  // Only 4 of the 2500 positions can be read; a failed read must not count as a colour of its own.
  EXPECT_EQ(ImgGetColors(&small, 50, 50, colours), 1);
  EXPECT_EQ(colours[0], 0x445566);
  PixelDc none(0, 0);
  EXPECT_EQ(ImgGetColors(&none, 3, 3, colours), 0);
  // With nothing readable the count is 0, yet the first colour is set to white.
  EXPECT_EQ(colours[0], 0xFFFFFF);
}

TEST(ImgChangeColor, OnlyPixelsOfTheOldColourChange) {
  PixelDc source(5, 3, 0x0000FF);
  source.put(1, 1, 0x00FF00);
  source.put(4, 2, 0x00FF00);
  // The source decides which pixels change and the target receives them, so its other pixels must
  // keep their own colours.
  PixelDc target(5, 3, 0x777777);
  target.put(0, 0, 0x123456);
  ImgChangeColor(&source, &target, 5, 3, 0x00FF00, 0xABCDEF);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const uint32_t expected = (x == 1 && y == 1) || (x == 4 && y == 2) ? 0xABCDEF
                                : x == 0 && y == 0                       ? 0x123456
                                                                         : 0x777777;
      EXPECT_EQ(target.at(x, y), expected) << x << "," << y;
    }
  // One call for each matching pixel: the others are not even written back unchanged.
  EXPECT_EQ(target.pixelCalls, 2);
}

}  // namespace
