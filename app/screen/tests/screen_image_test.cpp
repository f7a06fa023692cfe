// A screen record's page drawn with its bezel, compared with golden pictures:
// each family's bezel, three sizes, colour and the two-colour printer's black
// and white; and a box too small for the image.
#include <gtest/gtest.h>

#include "content.h"
#include "screen/tests/sim_screens.h"
#include "screen/views/screen_image.h"
#include "windows/drawing/picture_ops.h"
#include "zktest/golden_image.h"
#include "zktest/program_folder.h"

namespace zk::test {
namespace {

// Returns a deep copy, because the box that owns the picture is gone when the function returns.
QImage drawn(const ScreenRecord& record, int16_t type, int w, int h, bool panel = false) {
  PictureBox box;
  PbSetSizePixels(box, static_cast<int16_t>(w), static_cast<int16_t>(h));
  ScrDrawRecordImage(box, record, type, panel);
  return box.picture().copy();
}

class ScreenImage : public ::testing::Test {
 protected:
  void SetUp() override { useProgramFolder(); }
};

TEST_F(ScreenImage, EachFamilyAtThreeSizes) {
  OwnedRecord compressed;
  ASSERT_TRUE(convertInto(compressed, sim::compressedScreen(), kConvertCompressed, InstrumentModel::kP59));
  // ScrBezelFor frames type 18 in the foreground it is given, so a colour other than convertInto's
  // black tells that frame from the new generation's black one.
  compressed.r.colFg = 0x800000;
  OwnedRecord colour;
  ASSERT_TRUE(convertInto(colour, sim::runLengthScreen(), kConvertRunLength, InstrumentModel::kP56C));
  struct Case {
    const char* name;
    const ScreenRecord* record;
    int16_t type;
  };
  // The type picks the bezel: 18 lies in the first-generation range 16 to 18, 22 in the
  // new-generation range 19 to 27, and 8 in neither, so it gets no bezel parts. The name becomes
  // part of the golden picture's name, as in "p59-256x256".
  const Case cases[] = {{"p59", &compressed.r, 18}, {"p56c", &colour.r, 22}, {"m42", &compressed.r, 8}};
  // Without a panel the image loses 16 pixels each way to the bezel's place: these boxes leave 240
  // x 240, 320 x 240 and 84 x 74.
  const QSize sizes[] = {{256, 256}, {336, 256}, {100, 90}};
  for (const Case& c : cases) {
    for (const QSize& size : sizes) {
      const QString name =
          QStringLiteral("%1-%2x%3").arg(QLatin1String(c.name)).arg(size.width()).arg(size.height());
      EXPECT_TRUE(MatchesGolden(drawn(*c.record, c.type, size.width(), size.height()), name));
    }
  }
}

TEST_F(ScreenImage, BlackAndWhiteAndTheRemotePanelsEdge) {
  OwnedRecord colour;
  ASSERT_TRUE(convertInto(colour, sim::pngScreen(), kConvertPng, InstrumentModel::kP56C));
  colour.r.paletteChoice = 1;
  // With the panel flag set, type 22 gets the thin edge, and the image is 165 x 125 at (2, 2).
  EXPECT_TRUE(MatchesGolden(drawn(colour.r, 22, 168, 128, true), QStringLiteral("p56c-bw-panel")));

  OwnedRecord grey;
  ASSERT_TRUE(convertInto(grey, sim::compressedScreen(), kConvertCompressed, InstrumentModel::kP59));
  // Both colours are neither black nor white, so the monochrome copy has something to change.
  grey.r.colBg = 0x00FFFF;
  grey.r.colFg = 0xFF0000;
  const ScreenRecord mono = ScrMonochromeCopy(grey.r);
  EXPECT_TRUE(MatchesGolden(drawn(mono, 18, 128, 128), QStringLiteral("p59-monochrome")));
  EXPECT_EQ(grey.r.colBg, 0x00FFFF) << "the window keeps its colours";
}

TEST_F(ScreenImage, ABoxTooSmallGetsBackgroundAndBezelOnly) {
  OwnedRecord record;
  ASSERT_TRUE(convertInto(record, sim::compressedScreen(), kConvertCompressed, InstrumentModel::kP59));
  record.r.colBg = 0x00FF00;
  // At 16 pixels the image's side is 0, below that it is negative: 10 gives -6 and 1 gives -15.
  // Type 8 has no bezel parts either, so each pixel must be background.
  for (const QSize size : {QSize(16, 16), QSize(10, 40), QSize(1, 1)}) {
    const QImage picture = drawn(record.r, 8, size.width(), size.height());
    EXPECT_EQ(picture.size(), size);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(picture.pixel(x, y), qRgb(0, 255, 0));
  }
  // For 16 x 16 the frame runs from (6, 6) to (9, 9) and is drawn although the image has no room.
  const QImage framed = drawn(record.r, 18, 16, 16);
  EXPECT_EQ(framed.pixel(6, 6), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace zk::test
