// Rendering for print, preview and pictures: at the size of the screen the
// rendered picture is the screen's; in print colours on a printer without
// colours only black, white and the grey grid remain; either way the window
// is put back exactly as it was, fonts, titles and layout included.
#include <QSet>

#include "waveform/data/axis_texts.h"
#include "waveform/document/waveform_render.h"
#include "waveform/tests/paint_fixture.h"
#include "zktest/fake_printer.h"

namespace {

using namespace zk;
using namespace zk::testing;

class Rendering : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    w = openWindow();
    sim::Trace band = rampTrace(0);
    band.format = 0xC1;
    for (int i = 0; i < 600; ++i) {
      band.values.push_back((i * 5) % 120 - 70);
      band.values.push_back((i * 5) % 120 - 50);
    }
    addTrace(w, rampTrace(600), InstrumentModel::kP59C, 0);
    addTrace(w, band, InstrumentModel::kP59C, 1);
    WindowShownSet(true, w);
  }
  int16_t w = 0;
};

TEST_F(Rendering, AtTheScreensSizeTheRenderIsTheScreensPicture) {
  const QImage screen = paint(w, 500, 300);
  PictureBox target;
  PbSetSizePixels(target, 500, 300);
  WvGraphToPbError(w, target, {0, 0, 499, 299}, false);
  EXPECT_EQ(target.picture(), screen);
}

// The band of a two-curve trace is its (black) colour lightened halfway, and
// an inverted cursor over the grey grid is the other grey.
TEST_F(Rendering, PrintColoursAreBlackWhiteAndAGreyGrid) {
  zk::test::ScopedFakePrinter printer;
  printer->colour = false;
  paint(w, 500, 300);
  const WvWindow before = *WavWindow(w);
  const QString xTitle = WvText(WavTrace(before.firstTrace)->xTitle);
  const QString font = WvText(before.fonts[0].name);
  PictureBox target;
  PbSetSizePixels(target, 350, 200);
  WvGraphToPbError(w, target, {0, 0, 349, 199}, true);
  QSet<QRgb> colours;
  const QImage picture = target.picture().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y) & 0xFFFFFF);
  // The band between two curves is the curve's colour lightened halfway.
  colours.subtract({0x000000, 0xFFFFFF, 0x808080, 0x7F7F7F});
  for (QRgb c : colours) ADD_FAILURE() << std::hex << c;
  const WvWindow& after = *WavWindow(w);
  EXPECT_EQ(after.colBg, before.colBg);
  EXPECT_EQ(after.outputRect.right, before.outputRect.right);
  EXPECT_EQ(after.clipRect.right, before.clipRect.right);
  EXPECT_EQ(after.blockWidth, before.blockWidth);
  EXPECT_EQ(WvText(after.fonts[0].name), font);
  EXPECT_FLOAT_EQ(after.fonts[0].size, before.fonts[0].size);
  EXPECT_EQ(WavTrace(after.firstTrace)->colour, 0x0000FF);
  EXPECT_EQ(WvText(WavTrace(after.firstTrace)->xTitle), xTitle);
}

TEST_F(Rendering, AWindowNotShownYetRendersNothing) {
  WindowShownSet(false, w);
  PictureBox target;
  PbSetSizePixels(target, 100, 80);
  target.setBackColour(0x123456);
  PbClear(target);
  const QImage before = target.picture().copy();
  WvGraphToPbError(w, target, {0, 0, 99, 79}, false);
  EXPECT_EQ(target.picture(), before);
}

}  // namespace
