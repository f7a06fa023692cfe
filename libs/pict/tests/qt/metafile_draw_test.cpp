// An HPGL drawing through the whole path the program takes: ImgHPGLtoMeta
// writes the metafile file, the metafile player draws it with the Qt back
// end onto a QImage, and chosen pixels show the lines, the label and the
// background.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "../pict_test_support.h"
#include "wmf_player.h"
#include "zkdraw_qt.h"
#include "zkpict.h"
#include "zktest/private_user_folders.h"

namespace {

using namespace pictest;

constexpr uint32_t kBackground = 0xCCFFFF;  // light yellow, 0x00BBGGRR
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr int kSide = 400;

struct Drawn {
  int16_t result = -1;
  QImage image;
  zk::wmf::PlaceableInfo info{};
};

// The metafile ImgHPGLtoMeta writes for `hpgl`, and its result.
std::vector<uint8_t> metafileOf(const std::string& hpgl, int16_t& result) {
  TempFolder folder;
  setenv("TMPDIR", folder.path().c_str(), 1);
  ScreenRecord screen{};
  screen.colBg = int32_t(kBackground);
  screen.penColours[0] = int32_t(kBlue);  // two pens, no earlier count: pen 2 takes colour 0
  screen.penColours[1] = int32_t(kRed);   // and pen 1 colour 1
  screen.hpglText = MemAlloc(uint32_t(hpgl.size()));
  GenVbStrToGlobal(screen.hpglText, 0, hpgl.data(), int32_t(hpgl.size()));
  screen.hpglLength = int32_t(hpgl.size());
  const HpglOptions options = programHpglOptions();
  result = ImgHPGLtoMeta(&screen, &options, 0);
  const std::vector<uint8_t> bytes = readFile(zkBstrToStd(screen.metafileName));
  MemFree(screen.hpglText);
  SysStrFree(screen.metafileName);
  unsetenv("TMPDIR");
  return bytes;
}

Drawn drawHpgl(const std::string& hpgl) {
  Drawn d;
  const std::vector<uint8_t> bytes = metafileOf(hpgl, d.result);
  d.image = QImage(kSide, kSide, QImage::Format_RGB32);
  d.image.fill(Qt::black);
  QPainter painter(&d.image);
  ZkQtDc dc(painter, &d.image);
  EXPECT_TRUE(zk::wmf::readPlaceable(bytes.data(), bytes.size(), d.info));
  EXPECT_TRUE(zk::wmf::playPlaceable(bytes.data(), bytes.size(), dc, {0, 0, kSide - 1, kSide - 1}));
  return d;
}

uint32_t at(const QImage& image, int x, int y) { return ZkQtDc::fromQRgb(image.pixel(x, y)); }

// Whether `colour` is within one pixel of (x, y).
bool near(const QImage& image, int x, int y, uint32_t colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (at(image, x + dx, y + dy) == colour) return true;
  return false;
}

int count(const QImage& image, QRect area, uint32_t colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += at(image, x, y) == colour;
  return n;
}

// A square of 1000 units in pen 1, its horizontal middle line in pen 2, a
// label in pen 1 near the top left, and malformed commands in between.
const std::string kDrawing =
    "IN;SP1;PU0,0;PD0,0,1000,0,1000,1000,0,1000,0,0;ZZ1,,;SP2;PU0,500;PD,;PD1000,500;SI;SP1;PU100,800;"
    "LBHELLO\x03;PA;";

TEST(MetafileDrawing, LinesLabelAndBackgroundLandWhereTheDrawingPutsThem) {
  const Drawn d = drawHpgl(kDrawing);
  ASSERT_EQ(d.result, IMG_HPGL_OK);
  // Bounding box 1008 units (1000 x 1.05 x 0.96); the drawing rectangle is
  // inset by 25 units, so the square's edges fall on pixels 10 and 390 of
  // 400, the middle line on 200.
  EXPECT_EQ(d.info.right, 1008);
  EXPECT_EQ(d.info.bottom, 1008);
  for (int t : {50, 150, 250, 350}) {
    EXPECT_TRUE(near(d.image, 10, t, kRed)) << "left edge at " << t;
    EXPECT_TRUE(near(d.image, 390, t, kRed)) << "right edge at " << t;
    EXPECT_TRUE(near(d.image, t, 390, kRed)) << "bottom edge at " << t;
    EXPECT_TRUE(near(d.image, t, 200, kBlue)) << "middle line at " << t;
  }
  EXPECT_TRUE(near(d.image, 250, 10, kRed));  // top edge, right of the label
  // The whole box is filled with the background; the margin too.
  for (QPoint p : {QPoint(3, 3), QPoint(100, 300), QPoint(300, 100), QPoint(396, 396)})
    EXPECT_EQ(at(d.image, p.x(), p.y()), kBackground) << p.x() << "," << p.y();
  // The label: text in pen 1's colour right of x = 100 units (pixel 48)
  // just below y = 800 units (pixel 88 from the top), nowhere below the
  // middle line.
  EXPECT_GT(count(d.image, QRect(45, 40, 140, 60), kRed), 20);
  EXPECT_EQ(count(d.image, QRect(20, 220, 360, 160), kRed), 0);
}

TEST(MetafileDrawing, PlayerRefusesForeignBytesAndStopsAtCutRecords) {
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  ZkQtDc dc(painter, &image);
  std::vector<uint8_t> foreign(64, 0);
  EXPECT_FALSE(zk::wmf::playPlaceable(foreign.data(), foreign.size(), dc, {0, 0, 49, 49}));
  int16_t result = -1;
  std::vector<uint8_t> bytes = metafileOf(kDrawing, result);
  ASSERT_EQ(result, IMG_HPGL_OK);
  std::vector<uint8_t> badChecksum = bytes;
  badChecksum[20] ^= 1;
  EXPECT_FALSE(zk::wmf::playPlaceable(badChecksum.data(), badChecksum.size(), dc, {0, 0, 49, 49}));
  // Every cut of the file, each in a block of exactly its size: records
  // that do not fit are never read.
  for (size_t n = 40; n < bytes.size(); ++n) {
    const auto copy = exactCopy(bytes, n);
    zk::wmf::playPlaceable(reinterpret_cast<const uint8_t*>(copy.get()), n, dc, {0, 0, 49, 49});
  }
  // A record claiming more words than there are, or fewer than its header.
  for (uint32_t words : {0u, 2u, 0x7FFFFFFFu}) {
    std::vector<uint8_t> bad = bytes;
    const size_t first = 22 + 18;
    for (int i = 0; i < 4; ++i) bad[first + size_t(i)] = uint8_t(words >> (8 * i));
    EXPECT_TRUE(zk::wmf::playPlaceable(bad.data(), bad.size(), dc, {0, 0, 49, 49}));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const zk::test::PrivateUserFolders userFolders;
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
