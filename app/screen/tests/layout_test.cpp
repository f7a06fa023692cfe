// The size a screen window takes after a size change, as a table: by
// arrangement, by the side the user changed, with the description hidden
// and with a band whose font steps.
#include <gtest/gtest.h>

#include "screen/views/screen_layout.h"

namespace zk {
namespace {

// A band of `lines` lines of a font `size` pixels high; a line is 36
// characters of size / 2 pixels.
class FakeBand : public DescrFontSteps {
 public:
  FakeBand(bool shown, int lines, int size) : shown_(shown), lines_(lines), size_(size) {}
  bool shown() override { return shown_; }
  int32_t height() override { return shown_ ? lines_ * size_ + 2 : 0; }
  int32_t lineWidth() override { return shown_ ? 36 * size_ / 2 : 0; }
  int32_t fitTo(int32_t width) override {
    if (shown_) size_ = std::clamp(2 * width / 36, kSmallest, kLargest);
    return height();
  }
  bool grow() override { return size_ < kLargest && ++size_ > 0; }
  bool shrink() override { return size_ > kSmallest && --size_ > 0; }
  int size() const { return size_; }

  static constexpr int kSmallest = 6;
  static constexpr int kLargest = 20;

 private:
  bool shown_;
  int lines_;
  int size_;
};

TEST(ScreenLayout, WithoutDescriptionThePictureKeepsTheImagesAspect) {
  struct Case {
    ScreenArrangement arrangement;
    double scaleWidth, scaleHeight;
    int32_t graphWidth, graphHeight;
    QSize size;
  };
  const double wide = 336.0 / 256.0;
  const Case cases[] = {
      // Cascade: the image's own width.
      {ScreenArrangement::kCascade, 500, 500, 100, 100, {336, 256}},
      // Tiled side by side: the tile's width, unless too tall for it.
      {ScreenArrangement::kTileVertical, 210, 480, 0, 0, {210, 160}},
      {ScreenArrangement::kTileVertical, 600, 300, 0, 0, {394, 300}},
      // Tiled one above the other: the tile's height, unless too wide.
      {ScreenArrangement::kTileHorizontal, 640, 240, 0, 0, {315, 240}},
      {ScreenArrangement::kTileHorizontal, 200, 240, 0, 0, {200, 152}},
      // A user's resize: only the height changed, only the width, both.
      {ScreenArrangement::kNone, 336, 400, 336, 256, {525, 400}},
      {ScreenArrangement::kNone, 420, 256, 336, 256, {420, 320}},
      {ScreenArrangement::kNone, 420, 600, 336, 256, {788, 600}},
      {ScreenArrangement::kNone, 700, 300, 336, 256, {700, 533}},
  };
  for (const Case& c : cases) {
    FakeBand none(false, 0, 8);
    ScreenLayoutInput in{c.arrangement, c.scaleWidth, c.scaleHeight, c.graphWidth, c.graphHeight, 336, wide};
    EXPECT_EQ(ScrLayoutSize(in, none), c.size)
        << int(c.arrangement) << " " << c.scaleWidth << "x" << c.scaleHeight;
  }
}

TEST(ScreenLayout, AHeightOnlyResizeLeavesRoomForTheBandAndStepsItsFont) {
  // Shorter: the font shrinks until a line fits the narrower picture.
  FakeBand shorter(true, 2, 16);
  const QSize small = ScrLayoutSize({ScreenArrangement::kNone, 256, 150, 256, 222, 256, 1.0}, shorter);
  EXPECT_EQ(small.height(), 150);
  EXPECT_EQ(small.width(), 150 - shorter.height());
  EXPECT_LE(shorter.lineWidth(), small.width() - 2);
  EXPECT_LT(shorter.size(), 16);

  // Taller: the font grows while a line still fits.
  FakeBand taller(true, 2, 8);
  const QSize big = ScrLayoutSize({ScreenArrangement::kNone, 256, 500, 256, 238, 256, 1.0}, taller);
  EXPECT_EQ(big.width(), 500 - taller.height());
  EXPECT_LE(taller.lineWidth(), big.width() - 2);
  EXPECT_GT(taller.size(), 8);
}

TEST(ScreenLayout, AnImageWithoutSizeOrAspectDividesByNothing) {
  EXPECT_EQ(ScrImageAspect(256, 0), 1.0);
  EXPECT_EQ(ScrImageAspect(0, 0), 1.0);
  EXPECT_EQ(ScrImageAspect(336, 256), 336.0 / 256.0);
  FakeBand none(false, 0, 8);
  const QSize s = ScrLayoutSize({ScreenArrangement::kCascade, 300, 300, 0, 0, 256, 0.0}, none);
  EXPECT_EQ(s, QSize(256, 256));
}

}  // namespace
}  // namespace zk
