// The preview sheet: inches and pixels, what an erase marks and the order
// items are drawn in, the grid of the Default button, the stored page's
// stacking, the margin frame, outlines and handles on the picture, and the
// position texts.
#include <gtest/gtest.h>

#include <set>

#include "print/job/print_job.h"
#include "print/preview/auto_arrange.h"
#include "print/preview/layout_store.h"
#include "print/preview/pixel_pens.h"
#include "print/preview/preview_coords.h"
#include "print/preview/preview_page.h"
#include "print/tests/print_fixture.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"
#include "zktest/golden_image.h"

namespace zk {
namespace {

// Paper 8.5 x 11 in at 50 preview pixels an inch (425 x 550), margins 0.5.
class Preview : public test::PrintTest {
 protected:
  Preview() {
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
    layout.previewScale = 425.0f * 15 / 8.5f / 1440;
    PbSetSizePixels(picture, 425, 550);
    picture.setBackColour(kPbWhite);
  }
  // Item i on window n at the inch rectangle, on the page with rank `rank`.
  void put(int16_t i, int16_t n, InchRect r, int16_t rank, bool border = true) {
    PageItem& it = layout.item(i);
    it.window = n;
    it.rect = r;
    it.pixelRect = PrevItemToPixels(layout, page.size(), r);
    it.orderKey = rank;
    it.border = border;
    it.graphFraction = 1;
    layout.itemCount = std::max<int16_t>(layout.itemCount, static_cast<int16_t>(i + 1));
  }
  QRgb at(int x, int y) { return picture.picture().pixel(x, y); }

  PictureBox picture;
  PreviewPage page{picture};
};

TEST_F(Preview, InchesAndPixelsConvertAndItemsShowCutAtTheMargins) {
  const QSize size = page.size();
  EXPECT_EQ(PrevInchesToPixels(layout, 1.5f), 75);
  EXPECT_FLOAT_EQ(PrevPixelsToInches(layout, 75), 1.5f);
  EXPECT_EQ(PrevPrintableRect(layout, size), (PixelRect{25, 25, 375, 500}));
  // Beyond the right margin: shown cut, the inch rectangle untouched.
  put(0, 1, {7, 1, 2, 1}, 0);
  EXPECT_EQ(layout.item(0).pixelRect, (PixelRect{350, 50, 50, 50}));
  EXPECT_EQ(layout.item(0).rect, (InchRect{7, 1, 2, 1}));
  // Back from pixels: clipped and fitted.
  PixelRect r{10, 40, 100, 600};
  const InchRect back = PrevItemFromPixels(layout, size, r);
  EXPECT_EQ(r, (PixelRect{25, 40, 100, 485}));
  EXPECT_FLOAT_EQ(back.left, 0.5f);
  EXPECT_NEAR(back.height, 9.7f, 1e-5);
  // Before the picture is placed there is no scale to divide by.
  layout.previewScale = 0;
  EXPECT_FLOAT_EQ(PrevPixelsToInches(layout, 75), 0.0f);
}

TEST_F(Preview, RectanglesMeetWithoutTheirLastRowAndPointsHitWithinTwoPixels) {
  const PixelRect a{10, 10, 10, 10};
  EXPECT_TRUE(PrevRectsIntersect(a, {18, 18, 10, 10}));
  EXPECT_FALSE(PrevRectsIntersect(a, {19, 10, 10, 10}));  // only the last column shared
  EXPECT_FALSE(PrevRectsIntersect(a, {20, 10, 10, 10}));
  EXPECT_TRUE(PrevPointInItem(8, 8, a));
  EXPECT_TRUE(PrevPointInItem(21, 21, a));
  EXPECT_FALSE(PrevPointInItem(22, 15, a));
  EXPECT_FALSE(PrevPointInItem(15, 7, a));
}

TEST_F(Preview, AnEraseMarksTheChainOfOverlapsDrawnAgainByRankWithoutRenderingAgain) {
  const int16_t a = open(kKindWaveform, 0x000000FF);
  const int16_t b = open(kKindWaveform, 0x0000FF00);
  const int16_t c = open(kKindWaveform, 0x00FF0000);
  const int16_t d = open(kKindWaveform, 0x00FFFF00);
  put(0, a, {1, 1, 2, 2}, 2);        // A overlaps B,
  put(1, b, {2.5f, 2.5f, 2, 2}, 0);  // B overlaps C,
  put(2, c, {4, 4, 2, 2}, 1);        // A and C do not meet;
  put(3, d, {1, 8, 2, 2}, 3);        // D is apart.
  page.redrawAll();
  EXPECT_EQ(
      log,
      (QStringList{QStringLiteral("preview %1 item 1").arg(b), QStringLiteral("preview %1 item 2").arg(c),
                   QStringLiteral("preview %1 item 0").arg(a), QStringLiteral("preview %1 item 3").arg(d)}));
  log.clear();
  page.eraseItem(0, layout.item(0).rect);
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(layout.item(i).redraw, i != 3) << i;
  // Drawn again by rank from the pictures their kinds rendered: nothing in
  // them changed, so nothing is rendered again, and A lies over B.
  page.renderMarked();
  EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
  const PixelRect& overlap = layout.item(1).pixelRect;
  EXPECT_EQ(at(overlap.left + 5, overlap.top + 5), ZkQtDc::toQColor(0x000000FF).rgb());
  // A title band changes what the kind renders: rendered again.
  page.eraseItem(0, layout.item(0).rect);
  layout.item(0).title = true;
  layout.item(0).titleFraction = 0.25f;
  layout.item(0).graphFraction = 0.75f;
  page.renderMarked();
  EXPECT_EQ(log, QStringList{QStringLiteral("preview %1 item 0").arg(a)});
  // A cleared sheet renders every item again.
  log.clear();
  page.redrawAll();
  EXPECT_EQ(log.size(), 4);
}

TEST_F(Preview, TheSheetShowsADottedMarginFrameOutlinesAndHandlesThatGoWhenDrawnTwice) {
  const int16_t a = open(kKindWaveform, 0x000000FF);
  const int16_t b = open(kKindSpectrum, 0x0000FF00);
  put(0, a, {1, 1, 3, 2}, 0, true);
  put(1, b, {4.5f, 4, 3, 2}, 1, false);
  layout.selected = 1;
  page.redrawAll();
  EXPECT_TRUE(test::MatchesGolden(picture.picture(), QStringLiteral("preview_sheet")));
  // The frame one pixel outside the printable area, every other pixel.
  EXPECT_EQ(at(24, 24), qRgb(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(at(25, 24), qRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(at(26, 24), qRgb(0xC0, 0xC0, 0xC0));
  // A black outline with the border, grey without.
  EXPECT_EQ(at(50 + 75, 50), qRgb(0, 0, 0));
  EXPECT_EQ(at(225 + 75, 200 + 99), qRgb(0xC0, 0xC0, 0xC0));
  const QImage before = picture.picture().copy();
  page.drawHandles(true, layout.item(1).pixelRect);
  EXPECT_NE(picture.picture(), before);
  page.drawHandles(true, layout.item(1).pixelRect);
  EXPECT_EQ(picture.picture(), before);
}

TEST_F(Preview, TheDefaultGridCoversTheMostPaperAndKeepsTheItemsOrder) {
  // Four items of aspect 2 on 8.5 x 11: one column of four leaves them
  // narrow; two columns of two cover the most.
  for (int16_t i = 0; i < 4; ++i) {
    const int16_t n = open(kKindWaveform, 0, 400, 200);
    put(i, n, {1, 1 + 2.0f * i, 2, 1}, i);
  }
  layout.selected = 0;
  std::vector<float> areas;
  for (int16_t rows = 1; rows <= 4; ++rows) {
    PrevGridLayout(layout, page.size(), rows);
    float area = 0;
    for (int16_t i = 0; i < 4; ++i) area += layout.item(i).rect.width * layout.item(i).rect.height;
    areas.push_back(area);
  }
  const auto best = static_cast<int16_t>(std::max_element(areas.begin(), areas.end()) - areas.begin() + 1);
  for (int16_t i = 0; i < 4; ++i) put(i, layout.item(i).window, {1, 1 + 2.0f * i, 2, 1}, i);
  EXPECT_EQ(PrevAutoArrange(layout, page.size()), best);
  // Items fill a column from the top, each in its cell's top-left corner.
  const float m = 0.85f;
  EXPECT_NEAR(layout.item(0).rect.left, m, 1e-4);
  EXPECT_NEAR(layout.item(0).rect.top, m, 1e-4);
  EXPECT_NEAR(layout.item(0).rect.width / layout.item(0).rect.height, 2.0f, 1e-4);
  EXPECT_EQ(layout.item(0).orderKey, 3);  // the selected item on top

  // A tie keeps the smaller number of rows: one item fills the page at R = 1.
  layout.itemCount = 1;
  EXPECT_EQ(PrevAutoArrange(layout, page.size()), 1);

  // Two tall items side by side (two columns cover the most) keep their
  // left and right, whatever their order.
  const int16_t tall1 = open(kKindWaveform, 0, 200, 400);
  const int16_t tall2 = open(kKindWaveform, 0, 200, 400);
  for (const bool swapped : {false, true}) {
    layout.itemCount = 0;
    put(0, tall1, {swapped ? 5.0f : 1.0f, 1.2f, 2, 4}, 0);
    put(1, tall2, {swapped ? 1.0f : 5.0f, 1, 2, 4}, 1);
    ASSERT_EQ(PrevAutoArrange(layout, page.size()), 1);
    EXPECT_EQ(layout.item(0).window, swapped ? tall2 : tall1) << swapped;
    EXPECT_LT(layout.item(0).rect.left, layout.item(1).rect.left);
  }

  // Two square items on square paper, one above the other: a row of two and
  // a column of two cover the same paper, and the row, with fewer items a
  // column, is kept.
  printer->paperHeight = printer->paperWidth;
  const int16_t square1 = open(kKindWaveform, 0, 300, 300);
  const int16_t square2 = open(kKindWaveform, 0, 300, 300);
  layout.itemCount = 0;
  put(0, square1, {1, 1, 2, 2}, 0);
  put(1, square2, {1, 4, 2, 2}, 1);
  EXPECT_EQ(PrevAutoArrange(layout, page.size()), 1);
  EXPECT_FLOAT_EQ(layout.item(0).rect.top, layout.item(1).rect.top);
  EXPECT_LT(layout.item(0).rect.left, layout.item(1).rect.left);
}

TEST_F(Preview, AStoredPageKeepsItsStackingForThePagesPrintedFromIt) {
  // Three overlapping windows; the second in item order lies on top, the
  // third at the bottom.
  const int16_t a = open(kKindWaveform, 0x000000FF);
  const int16_t b = open(kKindWaveform, 0x0000FF00);
  const int16_t c = open(kKindWaveform, 0x00FF0000);
  put(0, a, {1, 1, 3, 3}, 1);
  put(1, b, {2, 2, 3, 3}, 2);
  put(2, c, {1.5f, 1.5f, 3, 3}, 0);
  layout.selected = 1;
  PrevStoreLayout(layout, page.size());

  // Printed from the preview, the page is placed again from the stored
  // layouts: drawn bottom up, and where all three meet the top one shows.
  ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));
  EXPECT_EQ(log, (QStringList{QStringLiteral("print %1 item 2 [Printing.]").arg(c),
                              QStringLiteral("print %1 item 0 [Printing.]").arg(a),
                              QStringLiteral("print %1 item 1 [Printing.]").arg(b)}));
  ASSERT_EQ(printer->pages.size(), 1u);
  // 3 inches in, from the printable corner 0.25 inch in at 100 dots an inch.
  EXPECT_EQ(printer->pages[0].pixel(275, 275), qRgb(0, 255, 0));
}

TEST_F(Preview, PositionsShowInMillimetresOrInches) {
  texts.set(16458, QStringLiteral("mm"));
  texts.set(16459, QStringLiteral("\""));
  test::ScopedLocale locale{LocaleValues{}};
  EXPECT_EQ(PrevFormatPosition(1.5f, true), QStringLiteral("38.10mm"));
  EXPECT_EQ(PrevFormatPosition(1.5f, false), QStringLiteral("1.500\""));
}

}  // namespace
}  // namespace zk
