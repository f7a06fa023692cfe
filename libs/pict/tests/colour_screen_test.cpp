// The colour screens: the run-length image and the palette PNG, built in
// the test from their layouts (the PNG by libpng's write side).
#include <gtest/gtest.h>

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define ZK_TEST_SEES_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZK_TEST_SEES_ALLOCATIONS 1
#endif
#endif
#ifdef ZK_TEST_SEES_ALLOCATIONS
// The sanitizer runtime's allocation hooks (gcc ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include "pict_test_support.h"
#include "screen_fixtures.h"
#include "zkpict.h"

namespace {

using namespace pictest;

// Stands for a date the decoder did not write; run() and the tests without a date compare against
// it.
constexpr double kUnset = -12345.0;

// What one decoder call gave. The picture and palettes stay empty after a failure, so check result
// before indexing them.
struct Decoded {
  int32_t result = 0;
  Bytes picture;
  std::vector<uint32_t> first, second;
  double date = kUnset;
};

class ColourScreen : public BlockCountTest {
 protected:
  // Decodes with handles that already hold blocks, as a page being replaced
  // does, and checks that a failure leaves them untouched.
  template <typename Decoder>
  Decoded run(Decoder decoder, const Bytes& data) {
    ElemsHandle picture = 0, palettes[2] = {0, 0};
    GenElemsAlloc(&picture, 16, 1, 0);
    GenElemsAlloc(&palettes[0], 16, 1, 0);
    GenElemsAlloc(&palettes[1], 16, 1, 0);
    // Copies of the handle values, since the decoder gets the addresses of the originals and may
    // replace them.
    const ElemsHandle before[3] = {picture, palettes[0], palettes[1]};
    Decoded d;
    d.result = decoder(reinterpret_cast<const char*>(data.data()), int32_t(data.size()), &picture, palettes,
                       &d.date);
    // Tested as above zero, not as 1, because the PNG decoder returns the number of bytes it
    // consumed.
    if (d.result > 0) {
      d.picture = arrayBytes(picture, 76800);
      d.first = paletteOf(palettes[0]);
      d.second = paletteOf(palettes[1]);
    } else {
      EXPECT_EQ(picture, before[0]);
      EXPECT_EQ(palettes[0], before[1]);
      EXPECT_EQ(palettes[1], before[2]);
      EXPECT_EQ(d.date, kUnset);
    }
    // These are the decoded blocks after a success and the ones allocated above after a failure;
    // either way they are freed here.
    GenElemsFree(&picture);
    GenElemsFree(&palettes[0]);
    GenElemsFree(&palettes[1]);
    return d;
  }
  Decoded rle(const Bytes& data) { return run(ImgRleToZk, data); }
  Decoded png(const Bytes& data) { return run(ImgPngToZk, data); }

  static void expectScreenPalettes(const Decoded& d) {
    // The palette blocks have 256 entries but a screen supplies 96, so the rest must read as zero
    // and not as leftover memory.
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(d.first[size_t(i)], i < 96 ? firstColour(i) : 0u) << i;
      EXPECT_EQ(d.second[size_t(i)], i < 96 ? secondColour(i) : 0u) << i;
    }
  }
};

// The date the fixtures put into a screen when a test gives none. CDTTD takes the day first, then
// month and year.
const double kScreenDate = CDTTD(19, 11, 2001, 13, 37, 35);

TEST_F(ColourScreen, RunLengthImageGivesPixelsPalettesAndDate) {
  const Bytes picture = colourPicture();
  const Decoded d = rle(rleScreen(rleEncode(picture), RleDate{2003, 2, 28, 23, 59, 58}));
  ASSERT_EQ(d.result, 1);
  EXPECT_EQ(d.picture, picture);
  expectScreenPalettes(d);
  EXPECT_DOUBLE_EQ(d.date, CDTTD(28, 2, 2003, 23, 59, 58));
}

// Fills `count` pixels of value v in runs of at most 257.
void fill(Bytes& stream, int value, int count) {
  // A run's length byte holds the length less 2, so one run covers 2 to 257 pixels: 312 becomes
  // 257 and 55, and 258 becomes 257 and a single pixel. The value must not exceed 95, or the code
  // would mean a copy.
  for (; count >= 2; count -= std::min(count, 257)) {
    stream.push_back(uint8_t(0x80 + value));
    stream.push_back(uint8_t(std::min(count, 257) - 2));
  }
  if (count == 1) stream.push_back(uint8_t(value));
}

TEST_F(ColourScreen, RunLengthCodesFillAndCopyFromRowsAbove) {
  // 0xDF is 0x80 + 95, the highest fill code, and length byte 5 means 7 pixels. With the single
  // pixel that makes 8, hence the 320 - 8 that completes the row.
  Bytes stream = {5, 0xDF, 0x05};  // one pixel 5, then 7 pixels of 95
  fill(stream, 3, 320 - 8);
  // 0xFF is 0x80 + 127, which copies from 128 - 127 = 1 row back; length byte 0 is the shortest
  // run, 2 pixels.
  stream.insert(stream.end(), {0xFF, 0x00});  // copies 2 pixels from the row above
  fill(stream, 1, 318 + 30 * 320);            // to the end of row 31
  // 0xE0 is 0x80 + 96, the farthest copy, 128 - 96 = 32 rows back. The stream now stands at the
  // start of row 32, the first pixel from which such a copy is allowed.
  stream.insert(stream.end(), {0xE0, 0x08});  // 10 pixels from 32 rows above
  fill(stream, 2, 76800 - 32 * 320 - 10);
  const Decoded d = rle(rleScreen(stream));
  ASSERT_EQ(d.result, 1);
  const Bytes row0 = {5, 95, 95, 95, 95, 95, 95, 95, 3, 3};
  EXPECT_EQ(Bytes(d.picture.begin(), d.picture.begin() + 10), row0);
  EXPECT_EQ(Bytes(d.picture.begin() + 320, d.picture.begin() + 323), Bytes({5, 95, 1}));
  EXPECT_EQ(Bytes(d.picture.begin() + 32 * 320, d.picture.begin() + 32 * 320 + 10), row0);
  EXPECT_EQ(d.picture[32 * 320 + 10], 2);
  EXPECT_DOUBLE_EQ(d.date, kScreenDate);
}

TEST_F(ColourScreen, RunLengthImagesThatDoNotFitThePictureFail) {
  const Bytes good = rleEncode(colourPicture());
  Bytes shortStream(good.begin(), good.end() - 2);
  Bytes longRun = good;
  // A complete run after the last pixel. The decoder stops once the picture is full, so this
  // stream must still succeed.
  longRun.push_back(0x81);
  longRun.push_back(0);
  Bytes pastEnd = good;
  pastEnd.resize(pastEnd.size() - 2);  // two single pixels
  // Two pixels are left and the run asks for three, so the check against the remaining pixels must
  // refuse it before anything is written.
  fill(pastEnd, 7, 3);                 // one pixel too many
  Bytes aboveTop = {0xFF, 0x00};
  // 76798 and the 2 copied pixels make exactly 76800, so the total is right and only the copy's
  // source can be at fault.
  fill(aboveTop, 1, 76798);
  const std::pair<const char*, Bytes> cases[] = {
      {"stream ends early", rleScreen(shortStream)},
      {"run past the last pixel", rleScreen(pastEnd)},
      {"copy from above the first row", rleScreen(aboveTop)},
      {"header only", rleHeader()},
      {"shorter than the header", Bytes(good.begin(), good.begin() + 100)},
  };
  for (const auto& [name, data] : cases) EXPECT_EQ(rle(data).result, 0) << name;
  // Bytes after the last pixel are not looked at.
  EXPECT_EQ(rle(rleScreen(longRun)).result, 1);
}

TEST_F(ColourScreen, RunLengthMagicIsComparedInAllEightBytes) {
  const Bytes good = rleScreen(rleEncode(colourPicture()));
  // The last byte counts too: it is a zero, and flipping one bit makes it 0x20.
  for (size_t i = 0; i < 8; ++i) {
    Bytes bad = good;
    bad[i] ^= 0x20;
    EXPECT_EQ(rle(bad).result, 0) << "byte " << i;
  }
}

TEST_F(ColourScreen, PngGivesPixelsPalettesDateAndBytesConsumed) {
  const Bytes picture = colourPicture();
  const Bytes file = pngScreen({}, picture);
  const Decoded d = png(file);
  ASSERT_EQ(d.result, int32_t(file.size()));
  EXPECT_EQ(d.picture, picture);
  expectScreenPalettes(d);
  EXPECT_DOUBLE_EQ(d.date, kScreenDate);

  // Bytes after the end chunk are not consumed.
  Bytes padded = file;
  // The result must stay the size of the image itself, so that a caller can find what follows it.
  padded.resize(file.size() + 10, 0);
  EXPECT_EQ(png(padded).result, int32_t(file.size()));
}

TEST_F(ColourScreen, PngDateComesFromEitherSideOfTheImage) {
  const Bytes picture = colourPicture();
  PngShape after;
  // The decoder has to read on past the pixel data to find this text.
  after.textAfterImage = true;
  EXPECT_DOUBLE_EQ(png(pngScreen(after, picture)).date, kScreenDate);
  PngShape lower;
  // The key must match whatever its letter case.
  lower.textKey = "creation TIME";
  EXPECT_DOUBLE_EQ(png(pngScreen(lower, picture)).date, kScreenDate);
  PngShape none;
  none.textKey = "";
  const Decoded d = png(pngScreen(none, picture));
  EXPECT_GT(d.result, 0);
  EXPECT_EQ(d.date, kUnset);
  PngShape other;
  // Text under another key is no date: the caller's value stays as it was.
  other.textKey = "Comment";
  EXPECT_EQ(png(pngScreen(other, picture)).date, kUnset);
}

TEST_F(ColourScreen, PngOfAnotherShapeIsRefused) {
  const Bytes picture = colourPicture();
  // Starts from the default shape, which decodes, so that a refusal comes from the change made.
  // The 4-bit case also cuts the palette, as 4 bits can index no more than 16 entries.
  auto shape = [](auto change) {
    PngShape s;
    change(s);
    return s;
  };
  const std::pair<const char*, PngShape> cases[] = {
      {"191 palette entries", shape([](PngShape& s) { s.paletteEntries = 191; })},
      {"193 palette entries", shape([](PngShape& s) { s.paletteEntries = 193; })},
      {"8-bit grey", shape([](PngShape& s) { s.colourType = PNG_COLOR_TYPE_GRAY; })},
      {"colour", shape([](PngShape& s) { s.colourType = PNG_COLOR_TYPE_RGB; })},
      {"321 wide", shape([](PngShape& s) { s.width = 321; })},
      {"241 high", shape([](PngShape& s) { s.height = 241; })},
      {"4 bits", shape([](PngShape& s) { s.depth = 4, s.paletteEntries = 16; })},
      {"interlaced", shape([](PngShape& s) { s.interlace = PNG_INTERLACE_ADAM7; })},
  };
  for (const auto& [name, s] : cases) {
    const Bytes file = pngScreen(s, picture);
    // An empty file would be refused as well and prove nothing about the shape.
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_EQ(png(file).result, 0) << name;
  }
  Bytes notPng = pngScreen({}, picture);
  // Spoils one letter of the PNG signature and leaves the rest valid.
  notPng[1] = 'Q';
  EXPECT_EQ(png(notPng).result, 0);
}

#ifdef ZK_TEST_SEES_ALLOCATIONS
// The largest single allocation while `watching` is set; the sanitizer
// calls the hook for every allocation of the process.
std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};

// Runs inside the allocator, possibly on several threads, so it must not allocate and keeps the
// maximum with a compare-exchange loop. A failed exchange reloads `seen`, and the loop ends once
// the stored value is at least `size`.
void noteAllocation(const volatile void*, size_t size) {
  if (!watching) return;
  size_t seen = largestAllocation;
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
}
void noteFree(const volatile void*) {}
#endif

TEST_F(ColourScreen, PngChunkLengthsAreNotBelievedBeyondWhatAScreenHolds) {
#ifndef ZK_TEST_SEES_ALLOCATIONS
  GTEST_SKIP() << "needs the sanitizer's allocation hooks";
#else
  // Static, so that repeating the test in one process does not install the hooks again.
  static const int installed = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
  ASSERT_NE(installed, 0);
  const Bytes good = pngScreen({}, colourPicture());
  // The smallest length is 1 MiB, equal to the limit checked below, so even allocating just what
  // that chunk claims would fail the test. The largest is the highest chunk length PNG permits.
  for (const uint32_t length : {0x00100000u, 0x46000000u, 0x7FFFFFFFu}) {
    const Bytes forged = withForgedTextLength(good, length);
    largestAllocation = 0;
    // Set only after the forged file is built, so that the test's own large buffers are not
    // counted.
    watching = true;
    const int32_t result = png(forged).result;
    watching = false;
    EXPECT_EQ(result, 0) << length;
    EXPECT_LT(largestAllocation.load(), size_t{1} << 20) << length;
  }
#endif
}

TEST_F(ColourScreen, PngIndicesAboveThePaletteAreKept) {
  // libpng reads them as they stand; they draw as the zero entries 192 to 255.
  Bytes picture = colourPicture();
  // Both values lie above 191, the last palette entry; the second also sits on the very last
  // pixel.
  picture[5] = 200;
  picture[76799] = 255;
  PngShape shape;
  shape.allowOutsideIndex = true;
  const Decoded d = png(pngScreen(shape, picture));
  ASSERT_GT(d.result, 0);
  EXPECT_EQ(d.picture, picture);
}

}  // namespace
