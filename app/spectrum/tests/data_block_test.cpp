// The data block's and the cursor box's texts: every figure of a valid
// spectrum, only name, date and time of a failed one, no crest factor
// without a signal, and cursor differences in either direction.
#include "spectrum/views/data_block.h"
#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/tests/spectrum_paint_fixture.h"
#include "spectrum/views/cursor_box.h"

namespace zk::spectrum::testing {
namespace {

using DataBlock = SpectrumPaint;

// Row numbers of the block, used as indices into label, second, value and unit. The order must
// match the one in which FftDataBlockTexts fills its rows.
enum Row { kName, kDate, kTime, kFund, kRms, kPeak, kDc, kThdR, kThdF, kKFactor, kCrest };

TEST_F(DataBlock, AValidSpectrumShowsEveryFigure) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum({1.0});
  const DataBlockTexts t = FftDataBlockTexts(*SpSettingsOf(n), *SpDataOf(n));
  // Expected numbers are put together with the locale's own decimal separator, so the test holds
  // under a comma as well as a point.
  const QString sep(localeValues().decimalSep);
  EXPECT_EQ(t.label[kName], LangText(16833));
  EXPECT_EQ(t.label[kCrest], LangText(16842));
  // Text 16831 leads the second column: the name row carries the window's name after it, the
  // fundamental's row nothing more.
  EXPECT_TRUE(t.second[kName].startsWith(LangText(16831)));
  EXPECT_TRUE(t.second[kName].endsWith(QStringLiteral("Sine 1")));
  EXPECT_EQ(t.second[kFund], LangText(16831));
  EXPECT_EQ(t.value[kFund], "1" + sep + "000");
  EXPECT_EQ(t.unit[kFund], QStringLiteral("kHz"));
  EXPECT_FALSE(t.value[kRms].isEmpty());
  EXPECT_FALSE(t.unit[kRms].isEmpty());
  EXPECT_EQ(t.unit[kThdR], QStringLiteral("%"));
  EXPECT_EQ(t.value[kKFactor], "1" + sep + "00") << "a pure sine";
  // The square root of 2 is 1.414, shown with two decimals.
  EXPECT_EQ(t.value[kCrest], "1" + sep + "41") << "peak / RMS of a sine";
  EXPECT_TRUE(t.unit[kKFactor].isEmpty());
}

TEST_F(DataBlock, AFailedSpectrumShowsOnlyWhatItIsAndThreeBlanksForTheKFactor) {
  test::ScriptedMessageBox boxes;
  // The last argument asks for an overloaded trace, which cannot be calculated.
  const int16_t n = spectrum({1.0}, 1001, true);
  ASSERT_NE(SpDataOf(n)->status, SP_STATUS_VALID);
  const DataBlockTexts t = FftDataBlockTexts(*SpSettingsOf(n), *SpDataOf(n));
  // Longer than the leading text 16831 means that a name, date or time really follows it.
  for (int r : {kName, kDate, kTime}) EXPECT_GT(t.second[r].size(), LangText(16831).size()) << r;
  // The K factor is left out of this loop because its value is three blanks and not an empty text.
  for (int r : {kFund, kRms, kPeak, kDc, kThdR, kThdF, kCrest}) {
    EXPECT_TRUE(t.value[r].isEmpty()) << r;
    EXPECT_TRUE(t.unit[r].isEmpty()) << r;
  }
  EXPECT_EQ(t.value[kKFactor], QStringLiteral("   "));
}

TEST_F(DataBlock, NoCrestFactorWithoutASignal) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum({1.0});
  // The limit for a signal lies between 5e-19 and 6e-19, not at exactly zero. The RMS is written
  // straight into the data, so the texts are made from a spectrum that is otherwise valid.
  for (const double rms : {0.0, 5e-19}) {
    SpDataOf(n)->rms = rms;
    EXPECT_TRUE(FftDataBlockTexts(*SpSettingsOf(n), *SpDataOf(n)).value[kCrest].isEmpty()) << rms;
  }
  SpDataOf(n)->rms = 6e-19;
  EXPECT_FALSE(FftDataBlockTexts(*SpSettingsOf(n), *SpDataOf(n)).value[kCrest].isEmpty());
}

// A difference is signed, so bars 10 and 4 give 4 - 10 = -6. Bar -1 and bar 100000 are not
// available, and one such cursor is enough to leave both differences empty.
TEST_F(DataBlock, CursorDifferencesAreCursor2LessCursor1AndNeedBothOnAvailableBars) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum({1.0, 0.5, 0.25});
  SpSettings& s = *SpSettingsOf(n);
  const SpData& d = *SpDataOf(n);
  SpView& v = *SpViewOf(n);
  struct Case {
    int16_t xScale;
    int32_t bar1, bar2;
    int32_t dxBars;  // 0: no difference shown
  };
  const Case cases[] = {{SP_X_SCALE_BARS, 10, 4, -6},
                        {SP_X_SCALE_FREQUENCY, 10, 4, -6},
                        {SP_X_SCALE_BARS, 2, 3, 1},
                        {SP_X_SCALE_BARS, -1, 3, 0},
                        {SP_X_SCALE_BARS, 2, 100000, 0}};
  for (const Case& c : cases) {
    // The same bars run on both X scales, so the difference is checked as a count of bars and as a
    // frequency.
    FftScaleSetXScale(c.xScale, s, false);
    v.cursor[0].bar = c.bar1;
    v.cursor[1].bar = c.bar2;
    // The 2 asks for cursor 2's readout, hence bar2 in the check of r.x below.
    const CursorReadout r = FftCursorTexts(v, s, d, 2);
    QString unit;
    if (c.dxBars == 0) {
      EXPECT_TRUE(r.dx.isEmpty()) << c.bar1 << " " << c.bar2;
      EXPECT_TRUE(r.dy.isEmpty());
      continue;
    }
    // This call also fills unit, which the next line compares; the later call for r.x overwrites
    // it, so the order matters.
    EXPECT_EQ(r.dx, FftScaleXValueText(c.dxBars, s, d, unit)) << c.xScale;
    EXPECT_EQ(r.dxUnit, unit);
    EXPECT_FALSE(r.dy.isEmpty());
    EXPECT_EQ(r.x, FftScaleXValueText(c.bar2, s, d, unit));
  }
}

}  // namespace
}  // namespace zk::spectrum::testing
