// The rendering services on real pictures: the picture's size and colours,
// the graph rectangle between the bands, and the preview's title and
// description drawn into the picture.
#include <gtest/gtest.h>

#include "page/render/item_render.h"
#include "page/render/render_box.h"
#include "page/tests/page_fixture.h"
#include "windows/drawing/picture_ops.h"
#include "zkdraw_qt.h"
#include "zktest/golden_image.h"

namespace zk {
namespace {

constexpr uint32_t kBlue = 0x00800000;
constexpr uint32_t kYellow = 0x0000FFFF;

class ItemRender : public test::PageTest {
 protected:
  // Item 0 on a waveform window in yellow on blue with two description
  // lines, its bands taking the given parts of the item.
  PageItem& item(float title, float descr, bool shown = true) {
    WindowFacts& f = window(1, kKindWaveform, 400, 200);
    f.backColour = kBlue;
    f.textColour = kYellow;
    f.descrShown = shown;
    f.descrLines = {QStringLiteral("First line"), QStringLiteral("Second")};
    f.descrLineWidth = 36;
    f.descrFace = QStringLiteral("Courier New");
    layout.itemCount = 1;
    PageItem& it = layout.item(0);
    it.window = 1;
    it.title = title > 0;
    it.titleFraction = title;
    it.descrFraction = descr;
    it.graphFraction = 1 - title - descr;
    return it;
  }

  // The pixels of the picture that are not the colour, as a bounding box.
  static QRect inkBox(const QImage& picture, uint32_t background) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (ZkQtDc::fromQRgb(picture.pixel(x, y)) != background) box |= QRect(x, y, 1, 1);
    return box;
  }

  PictureBox& box = PagePrintBox();
};

TEST_F(ItemRender, ThePrintHeightFollowsTheItemsProportionsOnPaper) {
  struct Case {
    int32_t width;
    int32_t height;
    int16_t want;
  };
  const Case cases[] = {{2000, 1000, 350}, {1000, 2000, 1400}, {2390, 2390, 700}, {0, 5, 3500}, {5, -3, 140}};
  for (const Case& c : cases) {
    layout.deviceRect = {0, 0, c.width, c.height};
    EXPECT_EQ(PrintRenderHeight(), c.want) << c.width << " x " << c.height;
  }
  EXPECT_EQ(PrintRenderWidth(), 700);
}

TEST_F(ItemRender, PrintReservesTheBandsAndLeavesThemEmpty) {
  item(0.1f, 0.2f);
  const PbRect r = PrintItemGraphRect(box, 700, 350, 0);
  EXPECT_EQ(box.picture().size(), QSize(700, 350));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 35);
  EXPECT_EQ(r.right, 699);
  EXPECT_EQ(r.bottom, 349 - 70);
  EXPECT_TRUE(inkBox(box.picture(), kBlue).isEmpty());  // the window's colours on a colour printer

  // Hidden description: no band; bands covering the picture: 2 pixels left.
  item(0.1f, 0.2f, false);
  EXPECT_EQ(PrintItemGraphRect(box, 700, 350, 0).bottom, 349);
  item(0.5f, 0.5f);
  const PbRect covered = PrintItemGraphRect(box, 700, 350, 0);
  EXPECT_EQ(covered.top, 175);
  EXPECT_EQ(covered.bottom, 177);
}

TEST_F(ItemRender, AMonochromePrinterGetsBlackOnWhiteInPrintAndPreview) {
  printer->colour = false;
  item(0.15f, 0.25f);
  EXPECT_FALSE(PrintIsColor());
  PrintItemGraphRect(box, 300, 150, 0);
  EXPECT_TRUE(inkBox(box.picture(), kPbWhite).isEmpty());
  PrevDrawItemBands(box, 300, 150, 0);
  for (int y = 0; y < box.picture().height(); ++y)
    for (int x = 0; x < box.picture().width(); ++x) {
      const uint32_t c = ZkQtDc::fromQRgb(box.picture().pixel(x, y));
      ASSERT_TRUE(c == kPbWhite || c == kPbBlack) << x << "," << y;
    }
  EXPECT_FALSE(inkBox(box.picture(), kPbWhite).isEmpty());
  printer->device = false;  // no printer at all: no colour either
  EXPECT_FALSE(PrintIsColor());
}

TEST_F(ItemRender, ThePreviewDrawsTitleAndDescriptionBands) {
  item(0.12f, 0.3f);
  const PbRect r = PrevDrawItemBands(box, 300, 150, 0);
  EXPECT_EQ(r.top, 18);  // round(150 x 0.12)
  EXPECT_LT(r.bottom, 149);
  EXPECT_GT(r.bottom, r.top + 2);
  // The rules under the title and above the description, across the picture.
  for (int x : {0, 150, 299}) {
    EXPECT_EQ(ZkQtDc::fromQRgb(box.picture().pixel(x, r.top - 1)), kYellow);
    EXPECT_EQ(ZkQtDc::fromQRgb(box.picture().pixel(x, r.bottom + 1)), kYellow);
  }
  EXPECT_TRUE(test::MatchesGolden(box.picture(), QStringLiteral("preview_bands")));
}

TEST_F(ItemRender, ALongTitleShrinksAndNeverStartsLeftOfTheBand) {
  item(0.2f, 0, false);
  windows[1].caption = QStringLiteral("A title far longer than the band of this small picture is wide");
  const PbRect r = PrevDrawItemBands(box, 120, 80, 0);
  QImage band = box.picture().copy(0, 0, 120, r.top - 1);
  const QRect ink = inkBox(band, kBlue);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 0);
  EXPECT_LT(box.fontSize(), PrevPixelsToPoints(16 - 2));  // smaller than the band's own size
}

}  // namespace
}  // namespace zk
