// Waveform windows as pictures: an empty window, one trace, two traces with
// a band, an odd division count, a tiny window, a long-time trend; and the
// layout numbers for several window sizes; a change of wording shows at the
// next redraw.
#include "services/core/texts/text_source.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/waveform_text_ids.h"
#include "waveform/tests/paint_fixture.h"
#include "waveform/views/data_block.h"

namespace {

using namespace zk;
using namespace zk::testing;

using Painting = PaintTest;

// Two curves a point: the band between them and their mean.
sim::Trace bandTrace(int points) {
  sim::Trace t = rampTrace(0);
  t.yZero = {0, 0};
  t.xPerDiv = {2, -4};
  t.format = 0xC1;
  for (int i = 0; i < points; ++i) {
    const int v = static_cast<int>(60 * std::sin(i / 40.0));
    t.values.push_back(v - 12);
    t.values.push_back(v + 12);
  }
  return t;
}

sim::Trace sineTrace(int points, double amplitude = 80) {
  sim::Trace t = rampTrace(0);
  t.yZero = {0, 0};
  t.xPerDiv = {2, -4};
  for (int i = 0; i < points; ++i) t.values.push_back(static_cast<int>(amplitude * std::sin(i / 60.0)));
  return t;
}

TEST_F(Painting, AnEmptyWindowShowsItsGridAndTheDataBlockLabels) {
  const int16_t w = openWindow();
  EXPECT_TRUE(zk::test::MatchesGolden(paint(w, 400, 250), QStringLiteral("empty")));
  WindowDataBlockShownStore(false, w);
  EXPECT_TRUE(zk::test::MatchesGolden(paint(w, 400, 250), QStringLiteral("empty-no-block")));
}

TEST_F(Painting, OneTrace) {
  const int16_t w = openWindow();
  addTrace(w, sineTrace(1000));
  EXPECT_TRUE(zk::test::MatchesGolden(paint(w, 480, 300), QStringLiteral("one-trace")));
}

TEST_F(Painting, TwoTracesOneWithABand) {
  const int16_t w = openWindow();
  addTrace(w, sineTrace(1000, 50), InstrumentModel::kP59C, 0);
  addTrace(w, bandTrace(1000), InstrumentModel::kP59C, 1);
  EXPECT_TRUE(zk::test::MatchesGolden(paint(w, 560, 320), QStringLiteral("two-traces-band")));
}

TEST_F(Painting, AnOddDivisionCountHasNoCentreLineFromTheTicks) {
  const int16_t w = openWindow();
  addTrace(w, sineTrace(1000, 70), InstrumentModel::kP59C, 0);
  WavTraceShownRecord(WavWindowActiveTrace(w))->yDivs = 7;
  WavWindow(w)->showYGrid = kWvFalse;
  WavWindow(w)->showXGrid = kWvFalse;
  WindowDataBlockShownStore(false, w);
  EXPECT_TRUE(zk::test::MatchesGolden(paint(w, 360, 240), QStringLiteral("odd-divisions")));
}

TEST_F(Painting, ATinyWindowKeepsItsGraphAtLeastTenPixels) {
  const int16_t w = openWindow();
  addTrace(w, sineTrace(200));
  const QImage picture = paint(w, 60, 40);
  const GraphRect& clip = WavWindow(w)->clipRect;
  EXPECT_GE(clip.right - clip.left, 10);
  EXPECT_GE(clip.bottom - clip.top, 10);
  EXPECT_TRUE(zk::test::MatchesGolden(picture, QStringLiteral("tiny")));
}

// A trend of readings: an hour and a half at one point a second, X in clock
// time and time units.
TEST_F(Painting, ALongTimeTrend) {
  const int16_t w = openWindow();
  sim::Trace trend = sineTrace(5400, 60);
  trend.xPerPoint = {1, 0};
  trend.xPerDiv = {6, 2};
  trend.xStepKind = 3;
  addTrace(w, trend);
  EXPECT_TRUE(zk::test::MatchesGolden(paint(w, 520, 300), QStringLiteral("long-time-trend")));
}

// The layout numbers: clip rectangle and right column for several sizes.
TEST_F(Painting, LayoutNumbersForSeveralSizes) {
  const int16_t w = openWindow();
  addTrace(w, sineTrace(1000));
  struct Layout {
    int width, height;
    GraphRect clip;
    int32_t blockWidth;
  };
  // clang-format off
  const Layout table[] = {
      {640, 400, {43, 21, 457, 361}, 157},
      {480, 300, {43, 21, 297, 261}, 157},
      {320, 200, {27, 15, 205, 167}, 90},
      {160, 100, {11, 9, 115, 73}, 20},
  };
  // clang-format on
  for (const Layout& l : table) {
    paint(w, l.width, l.height);
    const WvWindow& win = *WavWindow(w);
    EXPECT_EQ(win.clipRect.left, l.clip.left) << l.width;
    EXPECT_EQ(win.clipRect.top, l.clip.top) << l.width;
    EXPECT_EQ(win.clipRect.right, l.clip.right) << l.width;
    EXPECT_EQ(win.clipRect.bottom, l.clip.bottom) << l.width;
    EXPECT_EQ(win.blockWidth, l.blockWidth) << l.width;
  }
}

// The words of the texts are kept between redraws (read once from the
// library); another wording (a language) must still show at the next
// redraw, in the labels and in the units the values are written with, and
// the window must look as before once the shipped words are back.
TEST_F(Painting, AnotherWordingShowsAtTheNextRedrawAndGoesWithIt) {
  const int16_t w = openWindow();
  addTrace(w, sineTrace(1000));
  const QImage shipped = paint(w, 480, 300);
  const int16_t t = WavWindowActiveTrace(w);
  {
    ScopedHooks<TextHooks> texts{textHooks()};
    const auto library = textHooks().text;
    textHooks().text = [library](TextId id, const QString& fallback) {
      if (id == 16904) return QStringLiteral("Nom");
      if (id == waveform_text::kYPerDiv) return QStringLiteral("/Teil");
      return library(id, fallback);
    };
    EXPECT_NE(paint(w, 480, 300), shipped);
    EXPECT_EQ(WavDataBlockLabels(w)[0], "Nom");
    const DataBlockTexts d = WavDataBlockTexts(t, false, 1, true);
    EXPECT_TRUE(d.unit[3].endsWith("/Teil")) << d.unit[3].toStdString();
  }
  EXPECT_EQ(paint(w, 480, 300), shipped);
}

}  // namespace
