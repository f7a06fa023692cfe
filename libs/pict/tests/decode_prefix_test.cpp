// Every prefix of a valid screen of each form, each in a heap block of
// exactly its length so that the sanitizer build catches any read past it:
// a cut screen never decodes (the printer form may, once its 30 lines are
// in), never touches the caller's handles and leaves no block behind.
#include <gtest/gtest.h>

#include "pict_test_support.h"
#include "screen_fixtures.h"
#include "zkpict.h"

namespace {

using namespace pictest;

class DecodePrefixes : public BlockCountTest {};

TEST_F(DecodePrefixes, PrinterStream) {
  const Bytes stream = epsonStream(30);
  for (size_t n = 0; n <= stream.size(); ++n) {
    const auto copy = exactCopy(stream, n);
    ElemsHandle bands = 0;
    const int16_t count = ImgEpsonExtract(copy.get(), int16_t(n), &bands);
    ASSERT_TRUE(count >= 0 && count <= 30) << n;
    ASSERT_EQ(bands != 0, count == 30) << n;
    GenElemsFree(&bands);
  }
}

TEST_F(DecodePrefixes, CompressedScreen) {
  // Long runs keep the screen (and the number of prefixes) small.
  auto dots = [](int j, int x) { return (j / 40 + x / 48) % 2 == 0; };
  auto grey = [](int j, int x) { return (j / 60 + x / 80) % 2 == 1; };
  const Bytes screen =
      compressedScreen(240, 240, 2, {planeOf(dots, 240, 240), planeOf(grey, 240, 240, 6, 7)});
  {
    ElemsHandle picture = 0;
    ASSERT_EQ(ImgCompToZk(reinterpret_cast<const char*>(screen.data()), int16_t(screen.size()), &picture), 2);
    GenElemsFree(&picture);
  }
  for (size_t n = 0; n < screen.size(); ++n) {
    const auto copy = exactCopy(screen, n);
    ElemsHandle picture = 0;
    ASSERT_EQ(ImgCompToZk(copy.get(), int16_t(n), &picture), 0) << n;
    ASSERT_EQ(picture, 0u) << n;
  }
}

TEST_F(DecodePrefixes, RunLengthImage) {
  // Every kind of code in a short stream: single pixels, fills, copies
  // from the row above and from 32 rows above; 320 pixels a row.
  Bytes stream = {7, 0x85, 255, 0x86, 60};
  for (int row = 1; row < 240; ++row) {
    const Bytes codes = {
        uint8_t(row % 96), 0x85, 98, 0xFF, 98, 0x90, 98, uint8_t(row >= 32 ? 0xE0 : 0x81), 17};
    stream.insert(stream.end(), codes.begin(), codes.end());
  }
  const Bytes screen = rleScreen(stream);
  {
    ElemsHandle picture = 0, palettes[2] = {0, 0};
    double date = 0;
    ASSERT_EQ(ImgRleToZk(reinterpret_cast<const char*>(screen.data()), int32_t(screen.size()), &picture,
                         palettes, &date),
              1);
    GenElemsFree(&picture);
    GenElemsFree(&palettes[0]);
    GenElemsFree(&palettes[1]);
  }
  for (size_t n = 0; n < screen.size(); ++n) {
    const auto copy = exactCopy(screen, n);
    ElemsHandle picture = 0, palettes[2] = {0, 0};
    double date = 0;
    ASSERT_EQ(ImgRleToZk(copy.get(), int32_t(n), &picture, palettes, &date), 0) << n;
    ASSERT_EQ(picture | palettes[0] | palettes[1], 0u) << n;
  }
}

TEST_F(DecodePrefixes, PalettePng) {
  Bytes bands(320 * 240);
  for (size_t i = 0; i < bands.size(); ++i) bands[i] = uint8_t((i / 320 / 16 + i % 320 / 40) % 96);
  const Bytes screen = pngScreen({}, bands);
  ASSERT_FALSE(screen.empty());
  for (size_t n = 0; n < screen.size(); ++n) {
    const auto copy = exactCopy(screen, n);
    ElemsHandle picture = 0, palettes[2] = {0, 0};
    double date = 0;
    ASSERT_EQ(ImgPngToZk(copy.get(), int32_t(n), &picture, palettes, &date), 0) << n;
    ASSERT_EQ(picture | palettes[0] | palettes[1], 0u) << n;
  }
}

}  // namespace
