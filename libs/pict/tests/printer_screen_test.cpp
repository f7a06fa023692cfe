// The printer form (bit-image lines into bands, bands into pictures) and the
// compressed screen, checked against pictures worked out from the layouts.
#include <gtest/gtest.h>

#include "pict_test_support.h"
#include "screen_fixtures.h"
#include "zkpict.h"

namespace {

using namespace pictest;

// Builds printer streams and compressed screens with the fixture builders, decodes them and
// compares the results with pictures computed directly from the same dot functions. Printer data
// passes through two stages: ImgEpsonExtract turns a stream into a 7200-byte band block, and the
// ImgEps...ToZk calls expand one or two such blocks into a 240 x 240 picture of one byte per
// pixel. Compressed screens reach the same picture size in one call to ImgCompToZk. Results come
// back as handles, which the tests copy out with arrayBytes and then release.
class PrinterScreen : public BlockCountTest {};

// The picture value of row r, column c of a band set: 2 for a dot, else 0.
bool dotAt(const Bytes& bands, int row, int column) {
  // A band covers eight rows with one byte per column, the top row in the highest bit. Row 10,
  // column 5 is byte 245, mask 0x20. The result is a bool; callers turn it into a picture value.
  return (bands[size_t((row / 8) * 240 + column)] & (0x80 >> (row % 8))) != 0;
}

// A pattern unlike bandByte, so that the two band sets can be told apart: at band 0, column 0 this
// gives 0x5A and bandByte gives 0.
uint8_t otherByte(int band, int column) { return uint8_t((band * 5 + column * 3) ^ 0x5A); }

TEST_F(PrinterScreen, ThirtyLinesGiveTheBandsAndTheirPictures) {
  const Bytes stream = epsonStream(30);
  ElemsHandle bands = 0;
  ASSERT_EQ(ImgEpsonExtract(reinterpret_cast<const char*>(stream.data()), int16_t(stream.size()), &bands),
            30);
  const Bytes expected = bandsOf(bandByte);
  EXPECT_EQ(arrayBytes(bands, 7200), expected);

  ElemsHandle picture = 0;
  ASSERT_EQ(ImgEpsBwToZk(bands, &picture), 1);
  const Bytes bw = arrayBytes(picture, 57600);
  ASSERT_EQ(bw.size(), 57600u);
  for (int r = 0; r < 240; ++r)
    for (int c = 0; c < 240; ++c)
      ASSERT_EQ(bw[size_t(r * 240 + c)], dotAt(expected, r, c) ? 2 : 0) << r << "," << c;

  const Bytes second = bandsOf(otherByte);
  ElemsHandle bandsB = 0;
  ASSERT_EQ(GenElemsAlloc(&bandsB, 7200, 1, 0), 0);
  GenVbStrToGlobal(bandsB, 0, second.data(), 7200);
  // The result is 0 here and also for the refused bands in a later test, so only the picture shows
  // success. Its values add the two sets: 2 where both have a dot, 1 where one has. The black and
  // white picture still held in the handle variable would not match.
  EXPECT_EQ(ImgEpsBgwToZk(bands, bandsB, &picture), 0);
  const Bytes grey = arrayBytes(picture, 57600);
  for (int r = 0; r < 240; ++r)
    for (int c = 0; c < 240; ++c)
      ASSERT_EQ(grey[size_t(r * 240 + c)], int(dotAt(expected, r, c)) + int(dotAt(second, r, c)));
  GenElemsFree(&picture);
  GenElemsFree(&bands);
  GenElemsFree(&bandsB);
}

Bytes withWideLineHidingAThirtiethLine() {
  // A 480-column line is skipped, but the scan goes on inside its data and
  // finds the 240-column line hidden there.
  Bytes stream = epsonStream(29, false);
  Bytes hidden;
  uint8_t columns[240];
  for (int c = 0; c < 240; ++c) columns[c] = bandByte(29, c);
  appendLine(hidden, columns, 240, false);
  // The hidden line takes 246 bytes, and zeros fill the rest of the wide line's data. It carries
  // band 29, so the bands must equal the full pattern. The 29 lines before it have no closing
  // reset, which would end the scan too early.
  hidden.resize(480, 0);
  appendLine(stream, hidden.data(), 480);
  return stream;
}

Bytes withLastLineCut() {
  Bytes stream = epsonStream(30, false);
  stream.resize(stream.size() - 3);  // CR LF and the last column
  return stream;
}

Bytes withThirtyFirstLineCut() {
  Bytes stream = epsonStream(31, false);
  // The same cut as in withLastLineCut, with a different outcome: an incomplete 31st line is still
  // counted, while an incomplete 30th is not.
  stream.resize(stream.size() - 3);
  return stream;
}

Bytes withResetAfter(int lines) {
  Bytes stream = epsonStream(lines);
  const Bytes more = epsonStream(10);
  // Skips the five opening bytes of the second stream, so its lines directly follow the reset that
  // closes the first. With 12 lines before it, a scan that ran on would count 22.
  stream.insert(stream.end(), more.begin() + 5, more.end());
  return stream;
}

Bytes followedBy(Bytes stream, std::initializer_list<uint8_t> tail) {
  stream.insert(stream.end(), tail);
  return stream;
}

TEST_F(PrinterScreen, LineCountsAndWhetherTheBandsAreKept) {
  struct Case {
    const char* name;
    Bytes stream;
    int count;
  };
  const Case cases[] = {
      {"29 lines", epsonStream(29), 29},
      {"31 lines", epsonStream(31), 31},
      {"30 lines, no reset", epsonStream(30, false), 30},
      {"K and * commands, reset before the first line", epsonStream(30), 30},
      {"480-column line scanned inside", withWideLineHidingAThirtiethLine(), 30},
      {"reset after 12 lines ends the scan", withResetAfter(12), 12},
      {"30th line cut short", withLastLineCut(), 29},
      {"31st line cut short", withThirtyFirstLineCut(), 31},
      {"trailing ESC", followedBy(epsonStream(30, false), {kEsc}), 30},
      {"trailing ESC *", followedBy(epsonStream(30, false), {kEsc, '*'}), 0},
      {"command without its count bytes", followedBy(epsonStream(30, false), {kEsc, 'K', 240}), 0},
      {"empty", {}, 0},
  };
  for (const Case& c : cases) {
    ElemsHandle bands = 0;
    EXPECT_EQ(
        ImgEpsonExtract(reinterpret_cast<const char*>(c.stream.data()), int16_t(c.stream.size()), &bands),
        c.count)
        << c.name;
    // Bands are handed back for exactly 30 lines; 29 and 31 both leave the handle 0. An unfinished
    // command at the end brings the count to 0 even after 30 whole lines, but a lone ESC does not.
    EXPECT_EQ(bands != 0, c.count == 30) << c.name;
    if (c.count == 30) {
      EXPECT_EQ(arrayBytes(bands, 7200), bandsOf(bandByte)) << c.name;
    }
    GenElemsFree(&bands);
  }
  const Bytes stream = epsonStream(30);
  ElemsHandle bands = 0;
  // A negative length must count no lines and leave the handle at 0.
  EXPECT_EQ(ImgEpsonExtract(reinterpret_cast<const char*>(stream.data()), -5, &bands), 0);
  EXPECT_EQ(bands, 0u);
}

TEST_F(PrinterScreen, ExpansionRefusesBandsThatAreNotThere) {
  ElemsHandle small = 0;
  ASSERT_EQ(GenElemsAlloc(&small, 100, 1, 0), 0);
  ElemsHandle picture = 0;
  EXPECT_EQ(ImgEpsBwToZk(0, &picture), 0);
  EXPECT_EQ(ImgEpsBwToZk(small, &picture), 0);
  EXPECT_EQ(ImgEpsBgwToZk(small, small, &picture), 0);
  // No refused call may set the handle, so there is no picture to free.
  EXPECT_EQ(picture, 0u);
  GenElemsFree(&small);
}

class CompressedScreen : public BlockCountTest {
 protected:
  // Decodes and returns the picture (empty on failure) and the result.
  int16_t decode(const Bytes& screen, Bytes& picture) {
    ElemsHandle handle = 0;
    const int16_t result =
        ImgCompToZk(reinterpret_cast<const char*>(screen.data()), int16_t(screen.size()), &handle);
    // The copy must be taken before the handle is freed.
    picture = arrayBytes(handle, 57600);
    GenElemsFree(&handle);
    return result;
  }
};

// Blocks of 5 positions by 7 columns, plus one unbroken run of 700 dots from column 125 into
// column 127. That run is too long for 8 bits, so planeOf writes it as 255, 0, 255, 0, 190.
bool firstPlaneDot(int j, int x) {
  return ((j / 7 + x / 5) % 3 == 0) || (j * 240 + x >= 30000 && j * 240 + x < 30700);
}
bool secondPlaneDot(int j, int x) { return (j + x) % 4 == 0; }

TEST_F(CompressedScreen, TwoPlanesGiveDotGreyAndBackground) {
  // The second plane has 3-bit dot runs and 5-bit blank runs while the first uses 8 bits for both,
  // so the widths have to be taken from each plane's own header.
  const Bytes screen = compressedScreen(
      240, 240, 2, {planeOf(firstPlaneDot, 240, 240), planeOf(secondPlaneDot, 240, 240, 3, 5)});
  Bytes picture;
  ASSERT_EQ(decode(screen, picture), 2);
  for (int j = 0; j < 240; ++j)
    for (int x = 0; x < 240; ++x) {
      // The first plane wins where both have a dot, as at column 0, position 0.
      const int expected = firstPlaneDot(j, x) ? 2 : secondPlaneDot(j, x) ? 1 : 0;
      // Positions count upwards from the bottom row: column 0, position 3 is row 236, element
      // 56640.
      ASSERT_EQ(picture[size_t((239 - x) * 240 + j)], expected) << "column " << j << " position " << x;
    }
  // A plane byte above 2 decodes two planes.
  Bytes three = screen;
  three[48] = 3;
  EXPECT_EQ(decode(three, picture), 2);
}

TEST_F(CompressedScreen, OnePlaneGivesDotAndBackgroundOnly) {
  const Bytes screen = compressedScreen(240, 240, 1, {planeOf(firstPlaneDot, 240, 240)});
  Bytes picture;
  ASSERT_EQ(decode(screen, picture), 1);
  for (int j = 0; j < 240; ++j)
    for (int x = 0; x < 240; ++x)
      ASSERT_EQ(picture[size_t((239 - x) * 240 + j)], firstPlaneDot(j, x) ? 2 : 0);
}

TEST_F(CompressedScreen, RunsCrossColumnsAndZeroRunsOnlySwitch) {
  // Four positions, two columns: blank 2, dot 0, blank 1, dot 3 (the last
  // position of column 0 and the first two of column 1), blank 2.
  const Bytes screen = compressedScreen(4, 2, 1, {CompPlane{4, 4, {2, 0, 1, 3, 2}}});
  Bytes picture;
  ASSERT_EQ(decode(screen, picture), 1);
  // The picture keeps its full size for a small screen, which lands in the bottom left corner; the
  // rest stays 0.
  Bytes expected(57600, 0);
  expected[size_t(236 * 240 + 0)] = 2;  // column 0, position 3
  expected[size_t(239 * 240 + 1)] = 2;  // column 1, position 0
  expected[size_t(238 * 240 + 1)] = 2;  // column 1, position 1
  EXPECT_EQ(picture, expected);
}

TEST_F(CompressedScreen, OversizeScreensStayInsideThePicture) {
  // Positions 240 to 249 of every column are dots that have no row; they
  // must be read (or the next column would start in the wrong place) and
  // dropped. Columns past 239 are dropped; columns the screen lacks stay 0.
  auto tall = [](int j, int x) { return x >= 240 || firstPlaneDot(j, x); };
  // 250 columns are more than the picture holds and 100 leave 140 of its columns empty. Both sizes
  // still fit the single header byte each has.
  for (int columns : {250, 100}) {
    const Bytes screen = compressedScreen(250, columns, 1, {planeOf(tall, 250, columns)});
    Bytes picture;
    ASSERT_EQ(decode(screen, picture), 1) << columns;
    for (int j = 0; j < 240; ++j)
      for (int x = 0; x < 240; ++x)
        ASSERT_EQ(picture[size_t((239 - x) * 240 + j)], j < columns && firstPlaneDot(j, x) ? 2 : 0)
            << columns;
  }
}

TEST_F(CompressedScreen, MalformedScreensFail) {
  const Bytes good =
      compressedScreen(240, 240, 2, {planeOf(firstPlaneDot, 240, 240), planeOf(secondPlaneDot, 240, 240)});
  // Each change works on a fresh copy, so the cases do not affect one another.
  auto with = [&](std::function<void(Bytes&)> change) {
    Bytes b = good;
    change(b);
    return b;
  };
  // Byte 48 holds the number of planes and the first plane header starts at 52. Within that
  // header, bytes 2 and 3 are the distance to the second header, high byte first, byte 5 is the
  // dot run width and byte 8 the blank run width.
  const std::pair<const char*, Bytes> cases[] = {
      {"run bits end early", with([](Bytes& b) { b.pop_back(); })},
      {"no planes", with([](Bytes& b) { b[48] = 0; })},
      {"shorter than the plane byte", Bytes(good.begin(), good.begin() + 48)},
      {"second header past the data", with([](Bytes& b) { b[54] = 0xFF; })},
      {"both run widths 0", with([](Bytes& b) { b[52 + 5] = 0, b[52 + 8] = 0; })},
      {"run width above 32 bits", with([](Bytes& b) { b[52 + 5] = 33; })},
  };
  for (const auto& [name, screen] : cases) {
    Bytes picture;
    EXPECT_EQ(decode(screen, picture), 0) << name;
    EXPECT_TRUE(picture.empty()) << name;
  }
}

}  // namespace
