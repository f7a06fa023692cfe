// The axis labels and the Y title around a plot: the fonts and widths the
// layout measures, and the drawing, as pictures.
#include <gtest/gtest.h>

#include <vector>

#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/data/spectrum_defaults.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "zktest/curves.h"
#include "zktest/golden_image.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::spectrum {
namespace {

// A 1 kHz spectrum of 12 harmonics over one period in a 320 x 200 picture,
// its plot framed with room for the labels.
class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useProgramFolder();
    std::vector<double> lines(13, 0.0);
    for (int k = 1; k <= 12; ++k) lines[size_t(k)] = 1.0 / k;
    mag = std::make_unique<test::DblArray>(lines, 16);
    data.mag = mag->h;
    data.lines = 12;
    data.periods = 1;
    data.fundamental = data.binSpacing = 1000;
    data.record.fullScale = 255;
    settings = SpDefaults().settings;
    settings.lastBar = 12;
    settings.shownBars = 12;
    view.colBg = 0xFFFFFF;
    view.colText = 0x000000;
    box.resize(320, 200);
    view.outputRect = {0, 0, 319, 199};
    view.graphRect = {60, 20, 300, 160};
    WavFontKeep(view.titleFont, PbFont{QStringLiteral("MS Sans Serif"), 8.25f});
    FftPrepareTitles(settings, data);
  }
  void TearDown() override {
    for (WvFont* f : {&view.titleFont, &view.blockFont, &view.yLabelFont, &view.xLabelFont})
      WvTextSet(f->name, QString());
    for (void** t : {&settings.xTitleTemplate, &settings.yTitleTemplate}) WvTextSet(*t, QString());
  }
  void drawAll() {
    box.setBackColour(0xFFFFFF);
    PbClear(box);
    FftScaleMeasureYLabels(box, view, settings, data);
    FftScaleFitXLabels(box, view, settings, data);
    const PbRect g{view.graphRect.left, view.graphRect.top, view.graphRect.right, view.graphRect.bottom};
    PbFrameBox(box, g, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, QString());
    FftScaleDrawYLabels(box, view, settings, data);
    FftScaleDrawXLabels(box, view, settings, data);
    FftScaleDrawYTitle(box, view, settings, data);
  }

  test::ShippedTexts texts;
  std::unique_ptr<test::DblArray> mag;
  SpData data{};
  SpSettings settings{};
  SpView view{};
  PictureBox box;
};

TEST_F(Labels, PercentLabelsWithFrequenciesAndAVerticalTitle) {
  settings.vertYLabel = -1;
  FftScaleSetYTitle(QStringLiteral("Share (%s)"), settings, false);
  drawAll();
  EXPECT_TRUE(test::MatchesGolden(box.picture(), QStringLiteral("labels_percent_frequencies")));
}

TEST_F(Labels, DecibelLabelsWithHarmonicNumbers) {
  settings.yScale = SP_Y_SCALE_DB;
  settings.xScale = SP_X_SCALE_BARS;
  FftPrepareTitles(settings, data);
  drawAll();
  EXPECT_TRUE(test::MatchesGolden(box.picture(), QStringLiteral("labels_db_numbers")));
}

TEST_F(Labels, AFailedSpectrumDrawsOnlyItsTitle) {
  data.status = SP_STATUS_NOT_CONTINUOUS;
  drawAll();
  EXPECT_TRUE(test::MatchesGolden(box.picture(), QStringLiteral("labels_failed")));
}

TEST_F(Labels, LabelFontsShrinkToFit) {
  // A Y-label font fitted to 10 rows of a tall output is larger than the
  // title font: the title font is taken.
  view.outputRect = {0, 0, 319, 599};
  FftScaleMeasureYLabels(box, view, settings, data);
  EXPECT_EQ(view.yLabelFont.size, view.titleFont.size);
  EXPECT_GT(view.yLabelWidth, 0);

  // 12 frequency labels in a plot of 40 pixels: every fourth would still
  // not fit at the title size, so the X-label font goes down the ladder.
  view.graphRect = {60, 20, 100, 160};
  FftScaleFitXLabels(box, view, settings, data);
  EXPECT_LT(view.xLabelFont.size, view.titleFont.size);
  EXPECT_GT(view.xLabelHeight, 0);

  settings.vertYLabel = -1;
  const int32_t along = FftScaleYTitleExtent(box, view, settings, data, -1);
  const int32_t across = FftScaleYTitleExtent(box, view, settings, data, 0);
  settings.vertYLabel = 0;
  EXPECT_EQ(FftScaleYTitleExtent(box, view, settings, data, 0), along);
  EXPECT_EQ(FftScaleYTitleExtent(box, view, settings, data, -1), across);
}

}  // namespace
}  // namespace zk::spectrum
