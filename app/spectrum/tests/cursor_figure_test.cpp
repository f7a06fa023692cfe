// Inverted cursors leave the picture as it was: drawn and erased alone, both
// on one bar, on one column, row or diagonal, in any order; and with one
// erased, what stays is exactly the other cursor's own figure.
#include <gtest/gtest.h>

#include <QImage>

#include "spectrum/views/cursor_figure.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "zktest/program_folder.h"

namespace zk::spectrum {
namespace {

// Pixels that differ between two pictures of one size.
int differing(const QImage& a, const QImage& b) {
  // Both sides go to one 32-bit format first, so that colour alone counts and not how each image
  // stores its alpha or pixels. The loop runs over the size of a, so b must be at least as large.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) n += x.pixel(col, row) != y.pixel(col, row);
  return n;
}

// A cursor position in pixels of the picture, not a bar number.
struct Place {
  int32_t x, y;
};

struct FigureCase {
  const char* name;
  Place one, two;
};

// Holds one picture with a plot on it, the view that draws cursors into it, and the picture as it
// was before a cursor was drawn. The tests compare against that plain copy.
class CursorFigureTest : public ::testing::TestWithParam<FigureCase> {
 protected:
  void SetUp() override {
    test::useProgramFolder();
    PbSetSizePixels(box, 200, 130);
    box.setBackColour(0xFFFFFF);
    PbClear(box);
    // Something under the cursors: bars of two colours and the frame.
    view.graphRect = {30, 30, 170, 110};
    PbFrameBox(box, {30, 30, 170, 110}, 0xFFFFFF, 0xC0C0C0, 0, QString());
    // Bars start at 32, 38, 44 and so on, three pixels wide with gaps of three. The tops follow x:
    // the bar at 32 starts at 60 + 32 = 92, the one at 44 at 60 + 4 = 64. The colours alternate,
    // as x % 4 is 0 at 32 and 2 at 38, so the cursors cross varied ground.
    for (int32_t x = 32; x < 168; x += 6)
      PbFillRect(box, {x, 60 + x % 40, x + 3, 109}, x % 4 ? 0xFF0000 : 0x00AA00);
    view.cursor[0].colour = view.cursor[1].colour = 0x0000FF;
    // Taken before the first cursor is drawn; a deep copy, so later drawing in the box leaves it
    // alone.
    plain = box.picture().copy();
  }
  // Cursor numbers count from 1 here, while view.cursor counts from 0.
  void place(int16_t n, Place p) {
    FftCursor(view, n).x = p.x;
    FftCursor(view, n).y = p.y;
  }
  // The picture with only cursor n drawn, from the plain one.
  QImage alone(int16_t n) {
    PictureBox other;
    PbSetSizePixels(other, 200, 130);
    {
      // The inner block ends the painter before the cursor is drawn into the same picture.
      PictureDc dc(other);
      dc.painter().drawImage(0, 0, plain);
    }
    SpView v = view;
    // The view may already hold cursor n as drawn, and drawing a drawn cursor changes nothing. The
    // copy drops that state so that the figure is drawn afresh; the fixture's own view keeps its
    // state for the erasing that follows.
    FftForgetCursorImages(v);
    FftXorCursor(other, v, n, true);
    return other.picture().copy();
  }

  PictureBox box;
  SpView view{};
  QImage plain;
};

TEST_P(CursorFigureTest, ErasingInAnyOrderGivesThePictureBack) {
  const FigureCase& c = GetParam();
  place(1, c.one);
  place(2, c.two);
  // Both rounds draw 1 and then 2, and just the order of erasing differs. The second round relies
  // on the first having given the plain picture back.
  for (const auto& [first, second] : {std::pair<int16_t, int16_t>{1, 2}, {2, 1}}) {
    FftXorCursor(box, view, 1, true);
    FftXorCursor(box, view, 2, true);
    // Without this a drawing call that did nothing would pass the comparisons with the plain
    // picture.
    EXPECT_GT(differing(box.picture(), plain), 0);
    FftXorCursor(box, view, first, false);
    EXPECT_EQ(differing(box.picture(), alone(second)), 0)
        << "cursor " << second << " alone after erasing " << first;
    FftXorCursor(box, view, second, false);
    EXPECT_EQ(differing(box.picture(), plain), 0) << "erased " << first << " then " << second;
  }
  // Drawing a drawn cursor again changes nothing.
  FftXorCursor(box, view, 1, true);
  const QImage once = box.picture().copy();
  FftXorCursor(box, view, 1, true);
  EXPECT_EQ(differing(box.picture(), once), 0);
}

// The plot spans 30 to 170 across and 30 to 110 down, so x 28 and 172 lie two pixels outside it
// and y 20 lies ten above. The overlap cases put the cursors two or three pixels apart on a
// diagonal, where their figures share pixels.
INSTANTIATE_TEST_SUITE_P(Places, CursorFigureTest,
                         ::testing::Values(FigureCase{"apart", {60, 70}, {120, 90}},
                                           FigureCase{"one_bar", {90, 70}, {90, 70}},
                                           FigureCase{"one_column", {90, 50}, {90, 95}},
                                           FigureCase{"one_row", {50, 80}, {140, 80}},
                                           FigureCase{"rising_overlap", {90, 80}, {92, 78}},
                                           FigureCase{"falling_overlap", {90, 80}, {93, 83}},
                                           FigureCase{"outside_left_and_right", {28, 80}, {172, 80}},
                                           FigureCase{"above_the_plot", {80, 20}, {100, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorFigure, ACursorOutsideThePlotShowsBesideTheFrameWithoutItsCross) {
  test::useProgramFolder();
  PictureBox box;
  PbSetSizePixels(box, 200, 130);
  box.setBackColour(0xFFFFFF);
  PbClear(box);
  SpView view{};
  view.graphRect = {30, 30, 170, 110};
  // The cursor stands at 28, 80: two pixels left of the plot, at a height inside it.
  view.cursor[0] = {0, 0, 5, 28, 80, 0};
  FftXorCursor(box, view, 1, true);
  const QImage p = box.picture();
  // The four diagonal neighbours of 28, 80, where the arms of a cross would show. The mask drops
  // the alpha byte, which pixel() also returns.
  for (const QPoint c : {QPoint(27, 79), QPoint(29, 79), QPoint(27, 81), QPoint(29, 81)})
    EXPECT_EQ(p.pixel(c) & 0xFFFFFF, 0xFFFFFFu) << c.x() << "," << c.y();
  EXPECT_NE(p.pixel(28, 27) & 0xFFFFFF, 0xFFFFFFu) << "the marker above the frame";
  EXPECT_EQ(p.pixel(28, 60) & 0xFFFFFF, 0xFFFFFFu) << "no line down the plot";
}

}  // namespace
}  // namespace zk::spectrum
