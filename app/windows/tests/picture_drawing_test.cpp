// The drawing layer on real pictures (offscreen, no anti-aliasing): pixels
// are compared with pictures drawn another way, or counted.
#include <gtest/gtest.h>

#include <QTransform>
#include <cmath>
#include <set>
#include <utility>

#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_fonts.h"
#include "windows/drawing/picture_ops.h"
#include "zkdraw_qt.h"
#include "zktest/notation_fixture.h"

namespace zk {
namespace {

// Colours here are 0x00BBGGRR, with red in the lowest byte, so 0x00FF0000 is blue and 0x000000FF
// is red. Qt's own pixels hold red and blue the other way round, so the tests read them through
// `pixel`, which converts before comparing.
constexpr uint32_t kWhite = kPbWhite;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;

uint32_t pixel(PictureBox& box, int x, int y) { return ZkQtDc::fromQRgb(box.picture().pixel(x, y)); }

// The pixels that are not `background`.
std::set<std::pair<int, int>> ink(PictureBox& box, uint32_t background = kWhite) {
  // A set of places, so its size is an inked area and two sets compare equal whatever the order of
  // drawing. The places carry no colour; a test that cares about colour asks `pixel` or passes
  // another `background`.
  std::set<std::pair<int, int>> points;
  const QImage& picture = box.picture();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (pixel(box, x, y) != background) points.insert({x, y});
  return points;
}

// A box that is never shown, sized and cleared to white, so `ink` starts out empty. The member is
// built before the constructor's body runs, although it is declared below it.
struct Box {
  explicit Box(int w = 240, int h = 80) {
    PbSetSizePixels(box, static_cast<int16_t>(w), static_cast<int16_t>(h));
    PbClear(box);
  }
  PictureBox box;
};

TEST(PictureBox, TheClientRectangleIsInclusiveAndAFillColoursExactlyIt) {
  Box b(100, 50);
  // Right and bottom are the last pixels inside, not one past them: 0..99 by 0..49 is 100 * 50 =
  // 5000 pixels, the count expected after the fill.
  const PbRect all = PbClientRect(b.box);
  EXPECT_EQ(all.left, 0);
  EXPECT_EQ(all.top, 0);
  EXPECT_EQ(all.right, 99);
  EXPECT_EQ(all.bottom, 49);
  PbFillRect(b.box, all, kBlue);
  EXPECT_EQ(ink(b.box).size(), 5000u);
  EXPECT_TRUE(ink(b.box, kBlue).empty());

  PbClear(b.box);
  EXPECT_TRUE(ink(b.box).empty());
  // Both ends count: columns 2..5 are 4 and rows 3..7 are 5, so 20 pixels. (5, 7) is the last
  // corner inside and (6, 7) the first pixel outside.
  PbFillRect(b.box, PbRect{2, 3, 5, 7}, kRed);
  EXPECT_EQ(ink(b.box).size(), 4u * 5u);
  EXPECT_EQ(pixel(b.box, 5, 7), kRed);
  EXPECT_EQ(pixel(b.box, 6, 7), kWhite);
  PbFillRect(b.box, PbRect{9, 9, 8, 8}, kRed);  // right of left: nothing
  // Still the 20 pixels of the fill before. Had the reversed rectangle been put in order, 8..9 by
  // 8..9 would have added 4 more.
  EXPECT_EQ(ink(b.box).size(), 20u);
}

TEST(PictureBox, AHiddenBoxTakesItsSizeAtOnceAndKeepsItsPictureWhenItGrows) {
  PictureBox box;
  PbSetSizePixels(box, 30, 20);
  EXPECT_EQ(box.picture().size(), QSize(30, 20));
  PbFillRect(box, PbClientRect(box), kGreen);
  PbSetSizePixels(box, 40, 20);
  // (29, 19) is the last corner of the old 30 by 20 picture, and x = 30 the first column gained by
  // growing.
  EXPECT_EQ(pixel(box, 29, 19), kGreen);
  EXPECT_EQ(pixel(box, 30, 19), kWhite);  // the back colour
}

TEST(PictureBox, ABoxOnlyResizedDrawsIntoItsPictureAtTheFirstDrawing) {
  // A form sizes its boxes as widgets; nobody asked for the picture first.
  PictureBox box;
  // Qt holds back the resize event of a widget that is not shown, so the picture cannot rely on
  // that event and has to be brought to size when something is drawn.
  box.setGeometry(0, 0, 30, 20);
  PbFillRect(box, PbClientRect(box), kGreen);
  EXPECT_EQ(box.picture().size(), QSize(30, 20));
  EXPECT_EQ(pixel(box, 29, 19), kGreen);
}

// Aligned text starts where plain text drawn at the measured place starts.
class AlignedText : public test::NotationTest {};

TEST_P(AlignedText, NumbersAlignOnTheDecimalSeparatorTimesOnTheSecondTimeSeparator) {
  struct Case {
    const char* text;
    const char* before;  // the part that stands left of x
  };
  const Case cases[] = {
      {"12.5", "12"},         // on the decimal separator
      {"-1234.56", "-1234"},  //
      {".5", ""},             // separator first: starts at x
      {"12:34:56", "12:34"},  // on the second time separator
      {"Volt", "Volt"},       // neither: ends at x
  };
  for (const Case& c : cases) {
    Box aligned;
    Box reference;
    const QString text = local(QString::fromLatin1(c.text));
    PbTextOutRight(aligned.box, 200, 10, text);
    // The reference gets the same whole text, started by the width of `before` left of 200. For
    // "12.5" that is the width of "12", which puts the separator at 200.
    PbTextOut(reference.box, 200 - PbTextWidth(reference.box, local(QString::fromLatin1(c.before))), 10,
              text);
    // Without this, two blank pictures would compare equal and the case would pass with nothing
    // drawn.
    EXPECT_FALSE(ink(aligned.box).empty()) << c.text;
    EXPECT_EQ(aligned.box.picture(), reference.box.picture()) << c.text;
  }
  Box empty;
  PbTextOutRight(empty.box, 200, 10, QString());
  EXPECT_TRUE(ink(empty.box).empty());
}

INSTANTIATE_TEST_SUITE_P(Notations, AlignedText,
                         ::testing::Values(test::decimalPoint(), test::decimalComma()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureBox, ANumberReservesDigitsAtTheWidthOfZeroAndItsSignsAtTheirOwn) {
  Box b;
  const double zero = PbTextWidth(b.box, QStringLiteral("0"));
  // "-12.5" has three digits, each counted as wide as "0", plus the separator and the sign at
  // their measured widths. The width therefore does not depend on which digits the number holds.
  const double expected =
      3 * zero + PbTextWidth(b.box, QStringLiteral(".")) + PbTextWidth(b.box, QStringLiteral("-"));
  EXPECT_DOUBLE_EQ(PbNumberWidth(b.box, QStringLiteral("-12.5")), expected);
  EXPECT_DOUBLE_EQ(PbNumberWidth(b.box, QStringLiteral("125")), 3 * zero);
}

TEST(PictureBox, VerticalLabelsReadFromBottomToTopCentredOnTheBox) {
  Box b(60, 120);
  PbFont font{QStringLiteral("Arial"), 10};
  const PbRect rect{0, 10, 59, 109};
  PbValueBox(b.box, rect, QStringLiteral("Volt"), 5, kWhite, kBlue, font, true);

  // The same text drawn upright and turned a quarter to the left.
  const int tw = PbTextWidth(b.box, QStringLiteral("Volt"));
  // Measured in `b.box` after `PbValueBox`, so with the font that call left there. The upright
  // picture is cut to this size and drawn with `font`, so the two must agree.
  const int th = PbTextHeight(b.box, QStringLiteral("Volt"));
  Box upright(tw, th);
  PbFontRestore(upright.box, font);
  PbTextOutColor(upright.box, 0, 0, QStringLiteral("Volt"), kBlue);
  // In Qt's downward y axis a negative angle turns to the left, so the text reads upwards and
  // width and height change places, hence the th by tw size checked next.
  const QImage turned = upright.box.picture().transformed(QTransform().rotate(-90));
  ASSERT_EQ(turned.size(), QSize(th, tw));
  const int m = 60;  // (10 + 109) / 2, the half rounded to even
  // The text is centred on m, then starts one row lower. With a tw of 20 it would be 60 - 10 + 1 =
  // 51, covering rows 51..70. Across, it starts at 5, the offset given to `PbValueBox`.
  const int top = static_cast<int>(std::nearbyint(m - tw / 2.0)) + 1;
  std::set<std::pair<int, int>> expected;
  for (int y = 0; y < turned.height(); ++y)
    for (int x = 0; x < turned.width(); ++x)
      if (ZkQtDc::fromQRgb(turned.pixel(x, y)) != kWhite) expected.insert({5 + x, top + y});
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ink(b.box), expected);

  // Horizontal: the text's cell centred between top and bottom.
  Box h(120, 60);
  PbValueBox(h.box, PbRect{0, 0, 119, 39}, QStringLiteral("Volt"), 4, kWhite, kBlue, font, false);
  Box reference(120, 60);
  PbFontRestore(reference.box, font);
  // 20 is the middle of rows 0..39, 19.5 rounded to even. Unlike the vertical label there is no
  // extra pixel: a th of 13 gives 13.5, rounded to 14.
  PbTextOutColor(reference.box, 4, static_cast<int>(std::nearbyint(20 - th / 2.0)), QStringLiteral("Volt"),
                 kBlue);
  EXPECT_EQ(h.box.picture(), reference.box.picture());
}

TEST(PictureBox, AFramedBoxCarriesItsCaptionOnTheUpperLine) {
  Box plain(80, 60);
  PbFrameBox(plain.box, PbRect{10, 20, 69, 49}, kGreen, kBlue, kRed, QString());
  // Columns 10..69 by rows 20..49 are 60 by 30. Taking the one-pixel frame off each side leaves 58
  // by 28 of green, which is what the next count subtracts.
  EXPECT_EQ(ink(plain.box).size(), 60u * 30u);
  EXPECT_EQ(ink(plain.box, kGreen).size(), 80u * 60u - 58u * 28u);  // the frame and the outside
  EXPECT_EQ(pixel(plain.box, 10, 20), kBlue);
  EXPECT_EQ(pixel(plain.box, 69, 49), kBlue);
  // Without a caption the box is left with the frame's colour as its foreground; with one, it is
  // left with the caption's, as the last check of this test shows.
  EXPECT_EQ(plain.box.foreColour(), kBlue);

  Box captioned(80, 60);
  PbFrameBox(captioned.box, PbRect{10, 20, 69, 49}, kGreen, kBlue, kRed, QStringLiteral("ab"));
  const int tw = PbTextWidth(captioned.box, QStringLiteral("ab"));
  // 59 is 69 - 10, the distance between the frame's side lines. With a tw of 12 the start is 23.5
  // + 10 = 33.5, rounded to even 34, and the cell covers 34..46, both ends included, so tw + 1
  // columns.
  const int left = static_cast<int>(std::nearbyint((59 - tw) / 2.0 + 10));
  for (int x = left; x <= left + tw; ++x)
    EXPECT_NE(pixel(captioned.box, x, 20), kBlue) << "the caption's cell breaks the frame at " << x;
  EXPECT_EQ(pixel(captioned.box, left - 1, 20), kBlue);
  EXPECT_EQ(pixel(captioned.box, left + tw + 1, 20), kBlue);
  EXPECT_FALSE(ink(captioned.box, kGreen).empty());
  EXPECT_EQ(captioned.box.foreColour(), kRed);
}

// A picture that is not of one colour, so that an inversion shows.
void stripes(PictureBox& box) {
  // Left equals right, which in inclusive rectangles is a stripe one pixel wide, on every third
  // column.
  for (int x = 0; x < box.width(); x += 3) PbFillRect(box, PbRect{x, 0, x, box.height() - 1}, kGreen);
}

TEST(CursorMarker, DrawnTwiceInTheInvertingModeLeavesThePictureAsItWas) {
  for (int16_t number : {1, 2, 3}) {
    for (bool skip : {false, true}) {
      Box b(40, 40);
      stripes(b.box);
      // A deep copy, so the drawing that follows cannot reach it.
      const QImage before = b.box.picture().copy();
      b.box.setDrawMode(ZkPenMode::Invert);
      const PbRect plot{2, 14, 30, 36};
      PbCursorLine(b.box, plot, 10, 3, number, skip);
      const bool drawsNothing = number == 3 && skip;  // no figure, no line, no triangle
      // The first drawing has to change the picture wherever there is something to draw; otherwise
      // the check after the second one would prove nothing.
      EXPECT_EQ(b.box.picture() == before, drawsNothing) << number << skip;
      PbCursorLine(b.box, plot, 10, 3, number, skip);
      EXPECT_EQ(b.box.picture(), before) << number << skip;
    }
  }
}

TEST(CursorMarker, DrawsTheDottedLineOnlyInsideThePlotAndTheTriangleUnlessSkipped) {
  using Points = std::set<std::pair<int, int>>;
  // Plot 2..30 by 14..36, x = 10, size 3, cursor 1.
  Points line;
  // Three rows on and three off, starting at 16. The last run is cut to 34 and 35 because the
  // plot's bottom row, 36, is left out.
  for (int y : {16, 17, 18, 22, 23, 24, 28, 29, 30, 34, 35}) line.insert({10, y});
  Points triangle;  // rows 13 - k from x - k to x + k, the end left out
  // The rows are 12, 11 and 10, with x in 9..10, 8..11 and 7..12: 2 + 4 + 6 = 12 pixels, widening
  // upwards from the plot.
  for (int k = 1; k <= 3; ++k)
    for (int x = 10 - k; x < 10 + k; ++x) triangle.insert({x, 13 - k});
  Points one;  // B = 14 - 3 - 3 = 8
  for (int y = 2; y <= 8; ++y) one.insert({10, y});
  one.insert({9, 3});
  one.insert({8, 3});
  // The parts share no pixel (rows 16 and below, 10..12, 2..8). That matters when inverting, since
  // a pixel hit twice would be white again.
  auto unite = [](std::initializer_list<Points> parts) {
    Points all;
    for (const Points& p : parts) all.insert(p.begin(), p.end());
    return all;
  };
  auto shifted = [](const Points& points, int dx) {
    Points out;
    for (auto [x, y] : points) out.insert({x + dx, y});
    return out;
  };
  struct Case {
    const char* name;
    int x;
    bool skip;
    Points expected;
  };
  // x = 41 lies right of the plot's edge at 30: the dotted line goes, while triangle and figure
  // still move with x. Skipping takes away line and triangle and leaves the figure.
  const Case cases[] = {
      {"inside", 10, false, unite({line, triangle, one})},
      {"outside", 31 + 10, false, unite({shifted(triangle, 31), shifted(one, 31)})},
      {"skipped", 10, true, one},
  };
  for (const Case& c : cases) {
    Box b(80, 40);
    b.box.setDrawMode(ZkPenMode::Invert);
    PbCursorLine(b.box, PbRect{2, 14, 30, 36}, c.x, 3, 1, c.skip);
    EXPECT_EQ(ink(b.box), c.expected) << c.name;
    // Inverted white is black. Here `ink` counts what is not black, so the sum only comes out if
    // exactly the expected pixels turned fully black: 3200 - 32 = 3168 others for "inside".
    EXPECT_TRUE(ink(b.box, kPbBlack).size() + c.expected.size() == 80u * 40u) << c.name;
  }
}

TEST(PictureFonts, AStepFindsTheNextDrawnSizeOrPutsTheSizeBack) {
  PictureBox box;
  PbFontDefault(box);
  EXPECT_EQ(box.fontName(), QStringLiteral("MS Sans Serif"));
  EXPECT_DOUBLE_EQ(box.fontSize(), 8.25);  // 11 pixels
  // One pixel is 0.75 points, so 0.1 alone would not change the drawn size. The step goes on to
  // the next size that does: 11 pixels to 12, which is 9 points.
  EXPECT_TRUE(PbFontStep(box, 0.1));
  EXPECT_DOUBLE_EQ(box.fontSize(), 9.0);
  EXPECT_TRUE(PbFontStep(box, -0.1));
  EXPECT_DOUBLE_EQ(box.fontSize(), 8.25);

  box.setFontSize(PictureBox::kLargestFontPixels * 0.75);
  const double largest = box.fontSize();
  EXPECT_FALSE(PbFontStep(box, 0.1));
  EXPECT_DOUBLE_EQ(box.fontSize(), largest);

  PbFontSet(box, QStringLiteral("Small Fonts"), 1);
  // Read back rather than assumed, because the box may settle on another size than the 1 point
  // asked for.
  const double smallest = box.fontSize();
  EXPECT_FALSE(PbFontStep(box, -0.1));
  EXPECT_DOUBLE_EQ(box.fontSize(), smallest);
  EXPECT_FALSE(PbUseLadderFont(box)) << "nothing on the ladder is lower";

  // An unknown face with size 0 leaves the box at the face and size it already had.
  PbFontSet(box, QStringLiteral("No Such Face"), 0);
  EXPECT_EQ(box.fontName(), QStringLiteral("Small Fonts"));
  EXPECT_DOUBLE_EQ(box.fontSize(), smallest);
  EXPECT_EQ(PbFontLadder(box, 3), -1);
  EXPECT_EQ(PbFontLadder(box, -1), -1);
}

TEST(PictureFonts, TheLadderShrinksATextUntilItFitsItsWidth) {
  const QString text = QStringLiteral("Trigger level 12.5 mV");
  // The limits are measured with the very fonts expected to win, so the test needs no fixed pixel
  // widths. Each limit is then an exact fit, and the loop has to stop on that rung and not before.
  auto widthAt = [&](const char* name, double size) {
    PictureBox box;
    PbFontSet(box, QString::fromLatin1(name), size);
    return PbTextWidth(box, text);
  };
  struct Case {
    int width;
    const char* name;
    double size;
  };
  const Case cases[] = {
      {widthAt("MS Sans Serif", 8.25), "MS Sans Serif", 8.25},  // fits as it is
      {widthAt("MS Dialog Light", 6), "MS Dialog Light", 6},    // one rung down
      {widthAt("Small Fonts", 3.75), "Small Fonts", 3.75},      // to 5 pixels
  };
  for (const Case& c : cases) {
    PictureBox box;
    // `PbFontApplyFit` moves `group` one step down and returns false when nothing lower is left.
    // `PbFontRestore` must then put `group` into the box, or the next width would be measured with
    // the old font.
    PbFont group{QStringLiteral("MS Sans Serif"), 8.25f};
    PbFontRestore(box, group);
    while (PbTextWidth(box, text) > c.width && PbFontApplyFit(box, group)) PbFontRestore(box, group);
    EXPECT_EQ(group.name, QString::fromLatin1(c.name)) << c.width;
    EXPECT_FLOAT_EQ(group.size, static_cast<float>(c.size)) << c.width;
    EXPECT_LE(PbTextWidth(box, text), c.width);
  }
}

TEST(PictureFonts, FittingRowsPicksTheLargestLadderFontLowEnough) {
  PictureBox box;
  PbFontFitRows(box, 4 * 40, 4);  // tall rows: the first font at its nominal size
  EXPECT_EQ(box.fontName(), QStringLiteral("MS Sans Serif"));
  EXPECT_DOUBLE_EQ(box.fontSize(), 8.25);
  const int nominal = PbTextHeight(box, QString());
  // Each row is one pixel lower than the first font needs: with a nominal height of 13, 36 pixels
  // for 3 rows give 12 each. The 0.1 below lets a font pass that fills its row exactly.
  PbFontFitRows(box, 3 * (nominal - 1), 3);
  EXPECT_NE(box.fontName(), QStringLiteral("MS Sans Serif"));
  EXPECT_LT(PbTextHeight(box, QString()), nominal - 1 + 0.1);
  PbFontFitRows(box, 10, 0);  // no rows: as one
  EXPECT_LT(PbTextHeight(box, QString()), 10.1);
}

TEST(PictureCopy, APictureCopiesAtItsOwnSizeOrStretched) {
  Box source(4, 2);
  // Red covers 2 by 2 of the 4 by 2 source: 4 pixels when copied as is. Stretched to 8 by 4 each
  // pixel becomes 2 by 2, so 16 are red and column 3 is the last red one.
  PbFillRect(source.box, PbRect{0, 0, 1, 1}, kRed);
  Box target(8, 4);
  PbCopyPicture(source.box, target.box, false);
  EXPECT_EQ(ink(target.box).size(), 4u);
  EXPECT_EQ(pixel(target.box, 1, 1), kRed);
  PbCopyPicture(source.box, target.box, true);
  EXPECT_EQ(ink(target.box).size(), 16u);
  EXPECT_EQ(pixel(target.box, 3, 3), kRed);
  EXPECT_EQ(pixel(target.box, 4, 3), kWhite);
}

}  // namespace
}  // namespace zk
