// Spectrum windows as pictures: bars in volts and in dB, harmonics only, the
// status message instead of bars, cursors with the data block, a tiny window
// and the black-and-white print, compared with golden PNGs; the layout's
// limits as tables; rendering that leaves the window's records as they were.
#include <cstring>
#include <stdexcept>

#include "services/core/failure/failure_report.h"
#include "services/core/texts/text_source.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/calc/paint_lengths.h"
#include "spectrum/tests/spectrum_paint_fixture.h"
#include "spectrum/views/bar_geometry.h"
#include "spectrum/views/spectrum_render.h"
#include "zktest/fake_printer.h"

namespace zk::spectrum::testing {
namespace {

// Amplitudes of harmonics 1 to 6, the fundamental first. The fourth is 0, so the sampled signal
// has no 4 kHz part.
const std::vector<double> kHarmonics{1.0, 0.5, 0.3, 0.0, 0.15, 0.05};

// A window's view and settings with their texts by value: a paint may give
// a text a new string, so only what the texts say must stay.
struct Kept {
  SpView view{};
  SpSettings settings{};
  QStringList texts;

  // The view and settings are copied with their text handles, then the texts are read out through
  // those handles and the handles in the copies are set to null. The reading has to come first.
  // The window's own handles are not touched, and memcmp then sees equal nulls even if a paint has
  // replaced a string.
  explicit Kept(int16_t n) : view(*SpViewOf(n)), settings(*SpSettingsOf(n)) {
    for (void** t : textsOf(view, settings)) {
      texts << WvText(*t);
      *t = nullptr;
    }
  }
  // The pointers lead into v and s and hold only as long as those live. A text handle missing from
  // this list would be compared by its raw value, so a mere change of string would count as a
  // difference.
  static std::vector<void**> textsOf(SpView& v, SpSettings& s) {
    return {&v.titleFont.name, &v.blockFont.name, &v.yLabelFont.name, &v.xLabelFont.name, &s.title,
            &s.yTitleTemplate, &s.yUnit,          &s.xTitleTemplate,  &s.freqUnit};
  }
  bool operator==(const Kept& o) const {
    // Whole records are compared byte by byte, so a field added later is covered without a change
    // here, unless it is a text handle, which also belongs in textsOf.
    return std::memcmp(&view, &o.view, sizeof view) == 0 &&
           std::memcmp(&settings, &o.settings, sizeof settings) == 0 && texts == o.texts;
  }
};

class SpectrumPictures : public SpectrumPaint {
 protected:
  // The common start of the picture tests: bars counted by number, 12 of them shown, without data
  // block or cursors. A test then switches on just what it is about.
  int16_t plain() {
    const int16_t n = spectrum(kHarmonics);
    WindowDataBlockShownStore(false, n);
    WindowCursorsValueSet(0, n);
    SpSettings& s = *SpSettingsOf(n);
    FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
    FftScaleSetLastBar(12, s, *SpDataOf(n), false);
    // Placed anew for the bars shown now.
    SpViewOf(n)->cursor[0].bar = SpViewOf(n)->cursor[1].bar = -1;
    return n;
  }
};

TEST_F(SpectrumPictures, BarsInVoltsAndInDecibels) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  FftScaleSetYScale(SP_Y_SCALE_RMS, *SpSettingsOf(n), false);
  EXPECT_TRUE(test::MatchesGolden(paint(n, 320, 200), "spectrum_rms"));
  FftScaleSetYScale(SP_Y_SCALE_DB, *SpSettingsOf(n), false);
  EXPECT_TRUE(test::MatchesGolden(paint(n, 320, 200), "spectrum_db"));
}

TEST_F(SpectrumPictures, HarmonicsOnly) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  // The view goes along because a change of type can also renumber the cursors' bars.
  FftScaleSetType(1, *SpSettingsOf(n), *SpDataOf(n), *SpViewOf(n), false);
  EXPECT_TRUE(test::MatchesGolden(paint(n, 320, 200), "spectrum_harmonics"));
}

TEST_F(SpectrumPictures, AFailedSpectrumShowsItsMessageWithoutGridAndBars) {
  test::ScriptedMessageBox boxes;
  // The overload replaces sample 500 of the 1001 with test::kOver, and this break in the signal
  // gives the status checked next.
  const int16_t n = spectrum(kHarmonics, 1001, true);
  ASSERT_EQ(SpDataOf(n)->status, SP_STATUS_NOT_CONTINUOUS);
  WindowDataBlockShownStore(false, n);
  EXPECT_TRUE(test::MatchesGolden(paint(n, 320, 200), "spectrum_status"));
}

TEST_F(SpectrumPictures, CursorsAndDataBlock) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  WindowDataBlockShownStore(true, n);
  WindowCursorsValueSet(1, n);
  // This paint is made for its effect on the view: plain() left both cursor bars at -1, and the
  // layout gives them their places. The picture itself is dropped.
  paint(n, 480, 300);
  // 12 shown bars from bar 1: a quarter and three quarters in.
  EXPECT_EQ(SpViewOf(n)->cursor[0].bar, 4);
  // Counted from bar 1: 1 + 12 / 4 = 4 for cursor 1 and 1 + 3 * 12 / 4 = 10 for cursor 2.
  EXPECT_EQ(SpViewOf(n)->cursor[1].bar, 10);
  SpViewOf(n)->cursor[0].bar = 2;
  SpViewOf(n)->cursor[1].bar = 5;
  EXPECT_TRUE(test::MatchesGolden(paint(n, 480, 300), "spectrum_cursors_block"));
}

TEST_F(SpectrumPictures, ATinyWindow) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  WindowDataBlockShownStore(true, n);
  WindowCursorsValueSet(1, n);
  EXPECT_TRUE(test::MatchesGolden(paint(n, 110, 80), "spectrum_tiny"));
}

TEST_F(SpectrumPictures, BlackAndWhitePrintKeepsTheWindowsOwnRecords) {
  test::ScriptedMessageBox boxes;
  test::ScopedFakePrinter printer;
  printer->colour = false;
  const int16_t n = plain();
  WindowDataBlockShownStore(true, n);
  WindowCursorsValueSet(1, n);
  // The window is painted before its records are copied, so that the layout and the cursors' bars
  // are settled. The render below has another size, 400 x 250, and any rectangle or font size it
  // left behind would show in the comparison.
  paint(n, 480, 300);
  const Kept before(n);
  PictureBox target;
  PbSetSizePixels(target, 400, 250);
  target.setBackColour(0xFFFFFF);
  PbClear(target);
  SpGraphToPb(n, target, {0, 0, 399, 249});
  EXPECT_TRUE(test::MatchesGolden(target.picture(), "spectrum_black_white"));
  EXPECT_TRUE(Kept(n) == before);
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(SpectrumPictures, AFailureWhileRenderingIsToldAndStillRestoresTheRecords) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  WindowDataBlockShownStore(true, n);
  paint(n, 480, 300);
  const Kept before(n);
  QStringList reports;
  ScopedHooks<FailureHooks> failures{failureHooks()};
  // The report is collected instead of shown. The list is declared before the hooks, so it
  // outlives the lambda that refers to it.
  failureHooks().systemBox = [&](const QString&, const QString& text) { reports << text; };
  {
    // The data block's caption cannot be had: the paint throws half-way.
    ScopedHooks<TextHooks> texts{textHooks()};
    // The current text function is copied before it is replaced, and the lambda keeps that copy by
    // value. Calling through textHooks().text instead would make the lambda call itself.
    const auto shipped = textHooks().text;
    textHooks().text = [shipped](TextId id, const QString& fallback) {
      if (id == 16830) throw std::runtime_error("no caption");
      return shipped(id, fallback);
    };
    PictureBox target;
    PbSetSizePixels(target, 200, 150);
    SpGraphToPb(n, target, {0, 0, 199, 149});
  }
  // Reaching this line shows that the exception ended inside SpGraphToPb; the checks then want
  // exactly one report, naming that function, and unchanged records.
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(QStringLiteral("SpGraphToPb"))) << reports[0].toStdString();
  EXPECT_TRUE(Kept(n) == before);
}

// Grid-coloured pixels along a row of the plot, frame columns left out.
int gridPixels(const QImage& p, const SpView& v, int32_t y) {
  // The mask drops the alpha byte that pixel() returns. A vertical grid line adds one to the
  // count, but a horizontal one lying on row y would fill it, so the caller has to choose a row
  // between the horizontal lines.
  int count = 0;
  for (int32_t x = v.graphRect.left + 1; x < v.graphRect.right; ++x)
    count += (p.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0u;
  return count;
}

TEST_F(SpectrumPictures, EightThousandBarsInFourHundredPixelsAreLinesWithoutAnXGrid) {
  test::ScriptedMessageBox boxes;
  // 30000 points: 16384 in the transform, 8192 lines.
  const int16_t n = spectrum({1.0, 0.2}, 30000);
  ASSERT_EQ(SpDataOf(n)->status, SP_STATUS_VALID);
  WindowDataBlockShownStore(false, n);
  WindowCursorsValueSet(0, n);
  SpSettings& s = *SpSettingsOf(n);
  // The X grid is asked for explicitly, so its absence in the first picture comes from the density
  // of the bars and not from the setting.
  SpViewOf(n)->showXGrid = -1;
  FftScaleSetType(0, s, *SpDataOf(n), *SpViewOf(n), false);
  FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
  FftScaleSetLastBar(FftScaleBarCount(s, *SpDataOf(n)), s, *SpDataOf(n), false);
  const QImage p = paint(n, 460, 260);
  const SpView& v = *SpViewOf(n);
  ASSERT_GE(s.shownBars, 8192);
  // Fewer than two pixels for a bar: the picture is 460 pixels wide, while 8192 bars would need
  // 16384.
  ASSERT_LT(v.graphRect.right - v.graphRect.left, 2 * s.shownBars);
  // A twentieth of the plot's height below its top, for example 10 rows down in a plot of 200.
  const int32_t between = v.graphRect.top + (v.graphRect.bottom - v.graphRect.top) / 20;
  EXPECT_EQ(gridPixels(p, v, between), 0);
  // With 20 bars the same plot has its X grid.
  FftScaleSetLastBar(20, s, *SpDataOf(n), false);
  const QImage few = paint(n, 460, 260);

  EXPECT_GT(gridPixels(few, *SpViewOf(n), between), 0);
}

TEST_F(SpectrumPictures, ABarAboveAUserTopSticksOutAboveTheFrame) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetYScale(SP_Y_SCALE_RMS, s, false);
  // A sine of amplitude 1.0 has an RMS value of about 0.71, more than three times this top.
  FftScaleSetYMax(0.2, s, *SpDataOf(n), false);
  const QImage p = paint(n, 320, 200);
  const SpView& v = *SpViewOf(n);
  const int32_t x = FftBarCentreX(1, v, s, *SpDataOf(n));
  const uint32_t bar = qRgb(0, 0, 0xFF) & 0xFFFFFF;
  // Rows count downwards, so subtracting goes above the frame. The bar must reach exactly this
  // row: it is still blue here and no longer blue one row higher.
  const int32_t top = v.graphRect.top - FftScaleYPixels(v, 4);
  EXPECT_EQ(p.pixel(x, top) & 0xFFFFFF, bar);
  EXPECT_NE(p.pixel(x, top - 1) & 0xFFFFFF, bar);
}

TEST_F(SpectrumPictures, ASmallWindowKeepsAPlotOfTenPixelsAndEnds) {
  test::ScriptedMessageBox boxes;
  const int16_t n = plain();
  WindowDataBlockShownStore(true, n);
  WindowCursorsValueSet(1, n);
  // At 20 x 12 a plot of ten pixels a side leaves almost nothing for labels, block and title, so
  // the minimum has to win over what fits.
  for (const auto& [w, h] : {std::pair{90, 60}, {40, 30}, {20, 12}}) {
    paint(n, w, h);
    const GraphRect& g = SpViewOf(n)->graphRect;
    EXPECT_GE(g.right - g.left, 10) << w << "x" << h;
    EXPECT_GE(g.bottom - g.top, 10) << w << "x" << h;
    // With an even difference the middle of the plot falls on a whole row, for example rows 5 and
    // 15 with 10 between them.
    EXPECT_EQ((g.bottom - g.top) % 2, 0);
  }
}

}  // namespace
}  // namespace zk::spectrum::testing
