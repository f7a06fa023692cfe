// The axes of a spectrum: bars and their range, the setters at their
// limits, the dB floor, the automatic Y top with its label step, zoom with
// its stack, and the type switch that keeps the cursors' frequencies. The
// spectra are made of magnitudes set line by line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/axes/spectrum_zoom.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "zktest/curves.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::spectrum {
namespace {

// A computed spectrum of `lines` lines over `periods` periods of 1 kHz whose
// magnitudes are given line by line (line 0 the mean); the rest read 0.
struct Lines {
  test::DblArray mag;
  SpData data{};
  SpSettings settings{};
  SpView view{};

  Lines(int32_t lines, int32_t periods, const std::vector<double>& magnitudes = {})
      : mag(magnitudes, lines + 1) {
    // Only the handle is lent to data; the array belongs to mag and lives as long as this object.
    data.mag = mag.h;
    data.lines = lines;
    data.periods = periods;
    data.fundamental = 1000;
    data.binSpacing = 1000.0 / periods;
    // With 255 levels the dB floor is -50, which the dB cases below count on.
    data.record.fullScale = 255;
    data.record.yLeadExp = -3;
    data.record.xPerPoint = 1.0 / 65536;  // exact: half the sample rate is 32768
    settings = SpDefaults().settings;
    settings.barType = 0;
    settings.xScale = SP_X_SCALE_BARS;
    // -1 marks a cursor that has not been placed yet.
    view.cursor[0].bar = view.cursor[1].bar = -1;
  }
  // Takes the lent handle back before the members are destroyed, so data does not end its life
  // naming an array that mag owns.
  ~Lines() { data.mag = 0; }
};

class Scales : public ::testing::Test {
 protected:
  void SetUp() override { test::useProgramFolder(); }
  // The setters also write accepted values into the shared defaults. Without this reset a value
  // set in one test would still be there in the next.
  void TearDown() override { spectrumDefaults() = SpDefaults(); }
  test::ShippedTexts texts;
};

TEST_F(Scales, BarsAreLinesOrHarmonics) {
  Lines sp(12, 5);
  EXPECT_EQ(FftScaleBarCount(sp.settings, sp.data), 12);
  EXPECT_DOUBLE_EQ(FftScaleBarFrequency(sp.settings, sp.data, 3), 600);
  sp.settings.barType = 1;
  EXPECT_EQ(FftScaleBarCount(sp.settings, sp.data), 2);
  EXPECT_DOUBLE_EQ(FftScaleBarFrequency(sp.settings, sp.data, 2), 2000);
  EXPECT_EQ(FftScaleBarOfFrequency(sp.settings, sp.data, 2400), 2);
  // Halves go to the even neighbour; no spacing names the largest bar.
  EXPECT_EQ(FftScaleBarOfFrequency(sp.settings, sp.data, 2500), 2);
  sp.data.binSpacing = 0;
  EXPECT_EQ(FftScaleBarOfFrequency(sp.settings, sp.data, 1000), kSpMaxBar);
  // The spacing is still 0 here, yet the answer is now 1: a failed status is decided before the
  // spacing matters.
  sp.data.status = SP_STATUS_TOO_FEW_PERIODS;
  EXPECT_EQ(FftScaleBarOfFrequency(sp.settings, sp.data, 1000), 1);
}

TEST_F(Scales, TheShownRangeComesFromBarsOrFrequencies) {
  Lines sp(100, 1);
  EXPECT_EQ(FftScaleFirstShownBar(sp.settings, sp.data), 1);
  // Settings fresh from SpDefaults show 25 bars, or all of them when there are fewer, as the
  // spectrum of 12 lines at the end shows.
  EXPECT_EQ(FftScaleLastShownBar(sp.settings, sp.data), 25);
  sp.settings.lastFreq = 7400;  // bar 7.4 rounds to 7
  EXPECT_EQ(FftScaleLastBar(sp.settings, sp.data), 7);
  sp.settings.lastBar = 30;
  // The range by bars and the range by frequency are stored side by side. The X scale only picks
  // which one rules, so switching back brings bar 30 up again.
  sp.settings.xScale = SP_X_SCALE_FREQUENCY;
  EXPECT_EQ(FftScaleLastShownBar(sp.settings, sp.data), 7) << "by frequency the frequencies rule";
  sp.settings.xScale = SP_X_SCALE_BARS;
  EXPECT_EQ(FftScaleLastShownBar(sp.settings, sp.data), 30);
  Lines few(12, 1);
  EXPECT_EQ(FftScaleShownBarCount(few.settings, few.data), 12);
}

// One call of a setter and the answer it must give. The small functions below bring the setters to
// one signature, so that a single table can drive them all; the bar numbers pass through double
// and are cut back to int32_t.
struct SetterCase {
  const char* name;
  int16_t (*set)(double value, SpSettings& s, SpData& d);
  double value;
  int16_t expected;
  int16_t yScale = SP_Y_SCALE_PERCENT;
};

int16_t firstBar(double v, SpSettings& s, SpData& d) { return FftScaleSetFirstBar(int32_t(v), s, d, false); }
int16_t lastBar(double v, SpSettings& s, SpData& d) { return FftScaleSetLastBar(int32_t(v), s, d, false); }
int16_t firstFreq(double v, SpSettings& s, SpData& d) { return FftScaleSetFirstFrequency(v, s, d, false); }
int16_t lastFreq(double v, SpSettings& s, SpData& d) { return FftScaleSetLastFrequency(v, s, d, false); }
int16_t fundamental(double v, SpSettings& s, SpData& d) { return FftScaleSetFundamental(v, s, d, false); }
int16_t yMax(double v, SpSettings& s, SpData& d) { return FftScaleSetYMax(v, s, d, false); }

TEST_F(Scales, SettersAcceptAndRefuseAtTheirLimits) {
  const std::vector<SetterCase> cases = {
      {"the effective first bar keeps it automatic", firstBar, 1, kSpUnchanged},
      {"a first bar beyond the last shown", firstBar, 26, kSpRefused},
      {"a negative first bar", firstBar, -1, kSpRefused},
      {"first bar 5", firstBar, 5, kSpChanged},
      {"the largest last bar", lastBar, 1000000, kSpChanged},
      {"one above the largest", lastBar, 1000001, kSpRefused},
      {"a last bar above the bar count is kept", lastBar, 500, kSpChanged},
      {"the effective last bar", lastBar, 25, kSpUnchanged},
      {"first frequency 0 is automatic", firstFreq, 0, kSpUnchanged},
      {"a negative first frequency", firstFreq, -10, kSpRefused},
      {"first frequency 3 kHz", firstFreq, 3000, kSpChanged},
      {"a first frequency above the last", firstFreq, 26000, kSpRefused},
      {"a last frequency below the first", lastFreq, 0.5, kSpRefused},
      {"the highest frequency", lastFreq, 1e9, kSpRefused},
      {"last frequency 10 kHz", lastFreq, 10000, kSpChanged},
      {"exactly half the sample rate", fundamental, 32768, kSpChanged},
      {"above half the sample rate", fundamental, 32769, kSpRefused},
      {"a negative fundamental", fundamental, -1, kSpRefused},
      {"percent top 100", yMax, 100, kSpChanged},
      {"percent top 100.5", yMax, 100.5, kSpRefused},
      {"dB top at the floor", yMax, -50, kSpChanged, SP_Y_SCALE_DB},
      {"dB top 0 is automatic", yMax, 0, kSpUnchanged, SP_Y_SCALE_DB},
      {"dB top below the floor", yMax, -51, kSpRefused, SP_Y_SCALE_DB},
      {"dB top above 0", yMax, 1, kSpRefused, SP_Y_SCALE_DB},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so no case depends on what an earlier one has set.
    Lines sp(100, 1, {0, 1.0, 0.5});
    // A percent top other than 100, so that setting 100 is a real change and not kSpUnchanged.
    sp.settings.yMaxPerc = 50;
    sp.settings.yScale = c.yScale;
    const SpSettings before = sp.settings;
    EXPECT_EQ(c.set(c.value, sp.settings, sp.data), c.expected);
    // A value that is refused or already in force must leave the settings as they were to the
    // byte, including the fields of the other axis.
    if (c.expected != kSpChanged) {
      EXPECT_EQ(std::memcmp(&before, &sp.settings, sizeof before), 0);
    }
  }
}

TEST_F(Scales, AChangedValueBecomesTheDefaultOfNewWindows) {
  Lines sp(100, 1);
  ASSERT_EQ(FftScaleSetLastBar(40, sp.settings, sp.data, false), kSpChanged);
  EXPECT_EQ(spectrumDefaults().settings.lastBar, 40);
  ASSERT_EQ(FftScaleSetYScale(SP_Y_SCALE_DB, sp.settings, false), kSpChanged);
  EXPECT_EQ(spectrumDefaults().settings.yScale, SP_Y_SCALE_DB);
  EXPECT_EQ(FftScaleSetYScale(SP_Y_SCALE_DB, sp.settings, false), kSpUnchanged);
  EXPECT_EQ(FftScaleSetYScale(4, sp.settings, false), kSpRefused);
  EXPECT_EQ(FftScaleSetLastBar(1000001, sp.settings, sp.data, false), kSpRefused);
  // The refused 1000001 has not reached the defaults either: they still hold the last accepted
  // value.
  EXPECT_EQ(spectrumDefaults().settings.lastBar, 40);
}

TEST_F(Scales, TheDecibelFloorFollowsTheLevelRange) {
  // The floors agree with 20 * log10(levels) brought to a step of 10 and held at -50. 10 levels
  // give 20 dB, 25 give 27.96 and so 30, 255 give 48.1 and so 50; 65535 would give 96 but stays at
  // 50.
  const std::vector<std::pair<int32_t, double>> cases = {{2, -10},   {3, -10},   {10, -20},   {25, -30},
                                                         {100, -40}, {255, -50}, {65535, -50}};
  for (const auto& [levels, floor] : cases) {
    Lines sp(10, 1);
    sp.settings.yScale = SP_Y_SCALE_DB;
    sp.data.record.fullScale = levels;
    EXPECT_EQ(FftScaleYLowerBound(sp.settings, sp.data), floor) << levels << " levels";
  }
  // In percent the axis starts at 0, whatever the level range.
  Lines percent(10, 1);
  EXPECT_EQ(FftScaleYLowerBound(percent.settings, percent.data), 0);
}

// A spectrum and the top its Y axis must get. A yMaxRms of 0 leaves the top automatic.
struct TopCase {
  const char* name;
  int16_t yScale;
  std::vector<double> magnitudes;  // lines 0, 1, 2, ...
  int32_t lastBar;
  double yMaxRms;
  double top;
};

TEST_F(Scales, TheAutomaticTopRisesToALabelStep) {
  // The automatic top is the next step of 10 above the highest bar in view: 37.3 % goes to 40, -27
  // dB to -20. A line of 1e-9 lies at -180 dB, is lifted to the floor of -50 and from there to
  // -40. In the last case 2 * sqrt(2) = 2.828 must come out as 2.83 itself, since the check allows
  // only 1e-9.
  const std::vector<TopCase> cases = {
      {"37.3 % shows as 40 %", SP_Y_SCALE_PERCENT, {0, 1.0, 0, 0, 0.373}, 0, 0, 40},
      {"nothing shown: 10 %", SP_Y_SCALE_PERCENT, {0, 1.0, 0, 0, 0}, 0, 0, 10},
      {"-27 dB shows as -20 dB", SP_Y_SCALE_DB, {0, 1.0, 0, 0, std::pow(10, -27.0 / 20)}, 0, 0, -20},
      {"the floor rises to -40 dB", SP_Y_SCALE_DB, {0, 1.0, 0, 0, 1e-9}, 0, 0, -40},
      {"an RMS top carries over to amplitude", SP_Y_SCALE_AMPLITUDE, {0, 1.0}, 0, 2, 2.83},
  };
  for (const TopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lines sp(10, 1, c.magnitudes);
    sp.settings.yScale = c.yScale;
    sp.settings.yMaxRms = c.yMaxRms;
    sp.settings.firstBar = c.yMaxRms == 0 ? 3 : 0;  // bar 1 (the largest) out of view
    EXPECT_NEAR(FftScaleYTop(sp.settings, sp.data), c.top, 1e-9);
  }
  Lines failed(10, 1);
  failed.data.status = SP_STATUS_NOT_CONTINUOUS;
  // A failed spectrum gets the full 100 %, not the 10 % of a valid one with nothing to show.
  EXPECT_EQ(FftScaleYTop(failed.settings, failed.data), 100);
}

TEST_F(Scales, AValueInYUnitsStaysWithinTheBounds) {
  // The largest line, 2.0, is the reference: 1.0 is 50 % of it, or 20 * log10(0.5) = -6.02 dB.
  Lines sp(10, 1, {0, 2.0, 1.0});
  EXPECT_DOUBLE_EQ(FftScaleToYUnits(sp.settings, sp.data, 1.0, 0, 0, 0), 50);
  sp.settings.yScale = SP_Y_SCALE_DB;
  EXPECT_NEAR(FftScaleToYUnits(sp.settings, sp.data, 1.0, 0, 0, 0), -6.0206, 1e-4);
  EXPECT_EQ(FftScaleToYUnits(sp.settings, sp.data, 0, 0, 0, 0), -50);
  EXPECT_EQ(FftScaleToYUnits(sp.settings, sp.data, -1, 0, 0, 0), -50) << "a negative mean has no level";
  // 4 is twice the reference and would be +6.02 dB; it is held at the upper bound, 0.
  EXPECT_EQ(FftScaleToYUnits(sp.settings, sp.data, 4, 0, 0, 0), 0);
  // Magnitudes are RMS values, so the amplitude of a line is sqrt(2) times as large.
  sp.settings.yScale = SP_Y_SCALE_AMPLITUDE;
  EXPECT_DOUBLE_EQ(FftScaleToYUnits(sp.settings, sp.data, 1.0, 0, 0, 0), std::sqrt(2.0));
}

TEST_F(Scales, TheTypeSwitchKeepsTheCursorsOnTheirFrequencies) {
  Lines sp(100, 5);
  sp.settings.lastBar = 20;
  sp.view.cursor[0].bar = 10;
  sp.view.cursor[1].bar = 50;  // beyond the last bar
  ASSERT_EQ(FftScaleSetType(1, sp.settings, sp.data, sp.view, false), kSpChanged);
  EXPECT_EQ(sp.view.cursor[0].bar, 2);
  EXPECT_EQ(sp.view.cursor[1].bar, 50);
  EXPECT_EQ(spectrumDefaults().settings.barType, 1);
  EXPECT_EQ(FftScaleSetType(1, sp.settings, sp.data, sp.view, false), kSpUnchanged);
}

TEST_F(Scales, TitlesFollowTheirTemplatesAndModes) {
  Lines sp(100, 1);
  EXPECT_EQ(FftScaleDefaultXTitle(sp.settings, sp.data), QStringLiteral("Component Number"));
  sp.settings.xScale = SP_X_SCALE_FREQUENCY;
  EXPECT_EQ(FftScaleDefaultXTitle(sp.settings, sp.data), QStringLiteral("Frequencies (kHz)"));
  FftPrepareTitles(sp.settings, sp.data);
  EXPECT_EQ(WvText(sp.settings.yTitleTemplate), QStringLiteral("%"));

  FftScaleSetYTitle(QStringLiteral("Share %s"), sp.settings, false);
  EXPECT_EQ(sp.settings.yTitleMode, 2);
  // The unit takes the place of %s only in the finished title. The stored template keeps its %s,
  // so the title can follow a later change of scale.
  EXPECT_EQ(FftScaleYAxisTitle(sp.settings, sp.data), QStringLiteral("Share %"));
  FftScaleSetYTitle(QString(), sp.settings, false);
  EXPECT_EQ(sp.settings.yTitleMode, 0);
  EXPECT_EQ(WvText(sp.settings.yTitleTemplate), QStringLiteral("Share %s")) << "kept until the next paint";
  // In mode 0 this call writes the default title over the old template; the setter above only
  // changed the mode.
  FftPrepareTitles(sp.settings, sp.data);
  EXPECT_EQ(WvText(sp.settings.yTitleTemplate), QStringLiteral("%"));
  // The destructor of Lines does not deal with text handles, so the test clears the templates it
  // has filled.
  for (void** t : {&sp.settings.xTitleTemplate, &sp.settings.yTitleTemplate}) WvTextSet(*t, QString());
}

// Zoom works on a window: a spectrum window without a form.
class Zoom : public Scales {
 protected:
  // Table and store are emptied before the slot is claimed, so that each test starts without
  // windows. The slot is claimed for record 1: the zoom functions take the window number w, while
  // the tests read the same window's data through SpDataAt(1) and SpSettingsAt(1).
  void SetUp() override {
    Scales::SetUp();
    WindowTableInit();
    SpStoreReset();
    w = WindowSlotClaim(kKindSpectrum, 1);
    WindowSlotStartDocument(w, kKindSpectrum, 0, false, WindowGeometryDefault(kKindSpectrum));
  }
  void TearDown() override {
    // The record still holds a handle copied from a Lines object that was local to the test and is
    // gone by now. It is set to 0 first, so that the reset does not come upon it.
    SpDataAt(1).mag = 0;
    SpStoreReset();
    WindowTableInit();
    Scales::TearDown();
  }
  // The window shows `lines` lines, all of them bars, by number.
  void show(Lines& sp, int32_t first, int32_t last) {
    // The records are copied, so later changes to sp do not reach the window, but the copy shares
    // sp's array: sp has to live as long as the window is used. Each call also replaces the zoom
    // stack with that of sp, which is empty in these tests.
    sp.settings.window = w;
    sp.settings.firstBar = first;
    sp.settings.lastBar = last;
    SpDataAt(1) = sp.data;
    SpSettingsAt(1) = sp.settings;
  }
  // Reads the range in effect, in which an automatic limit stored as 0 already appears as a bar
  // number.
  std::pair<int32_t, int32_t> shown() const {
    return {FftScaleFirstShownBar(SpSettingsAt(1), SpDataAt(1)),
            FftScaleLastShownBar(SpSettingsAt(1), SpDataAt(1))};
  }
  int16_t w = 0;
};

TEST_F(Zoom, InRecordsTheStoredRangeAndResetGoesBack) {
  Lines sp(100, 1);
  // Each zoom halves the number of bars, rounding down, and keeps bar 1: 25, 12, 6. The stack
  // stores the range from before each step, so the original 25 lies at the bottom.
  show(sp, 1, 25);
  FftScaleZoom(w, true);
  EXPECT_EQ(shown(), std::make_pair(1, 12));
  FftScaleZoom(w, true);
  EXPECT_EQ(shown(), std::make_pair(1, 6));
  const SpSettings& s = SpSettingsAt(1);
  ASSERT_EQ(s.zoomDepth, 2);
  EXPECT_EQ(s.zoomStack[0].lastBar, 25);
  EXPECT_EQ(s.zoomStack[1].lastBar, 12);
  EXPECT_TRUE(FftScaleIsZoomed(w));
  // With true the whole stack is undone at once, back to its first entry; with false, as in the
  // next test, one step is.
  FftScaleZoomOut(w, true);
  EXPECT_EQ(shown(), std::make_pair(1, 25));
  EXPECT_EQ(s.zoomDepth, 0);
}

// Each Zoom Out takes one step back, the last one first, until the stack is
// empty; then it doubles the range.
TEST_F(Zoom, OutGoesBackOneStepAtATime) {
  Lines sp(100, 1);
  show(sp, 1, 48);
  // Indexed by the depth left after a step back: at depth 2 two zooms remain in force, so the
  // range is 48 / 2 / 2 = 12 bars.
  const std::pair<int32_t, int32_t> steps[] = {{1, 48}, {1, 24}, {1, 12}};
  for (int i = 0; i < 3; ++i) FftScaleZoom(w, true);
  EXPECT_EQ(shown(), std::make_pair(1, 6));
  for (int16_t depth = 2; depth >= 0; --depth) {
    FftScaleZoomOut(w, false);
    EXPECT_EQ(SpSettingsAt(1).zoomDepth, depth);
    EXPECT_EQ(shown(), steps[depth]) << "depth " << depth;
    EXPECT_EQ(FftScaleIsZoomed(w), depth > 0);
  }
  // The stack is empty now, so the 48 bars double to 96, still within the 100 lines. Doubling
  // records no step, and the depth stays 0.
  FftScaleZoomOut(w, false);
  EXPECT_EQ(shown(), std::make_pair(1, 96));
  EXPECT_EQ(SpSettingsAt(1).zoomDepth, 0);
}

TEST_F(Zoom, AnAutomaticRangeIsRecordedAsAutomatic) {
  Lines sp(100, 1);
  // 0 and 0 stand for automatic limits, in effect 1 to 25. The stack must record the zeros
  // themselves and not the bars they led to.
  show(sp, 0, 0);
  FftScaleZoom(w, true);
  FftScaleZoom(w, true);
  EXPECT_EQ(SpSettingsAt(1).zoomStack[0].firstBar, 0);
  EXPECT_EQ(SpSettingsAt(1).zoomStack[0].lastBar, 0);
  FftScaleZoomOut(w, true);
  EXPECT_EQ(shown(), std::make_pair(1, 6));
  EXPECT_EQ(SpSettingsAt(1).zoomDepth, 0);
}

TEST_F(Zoom, OutWithAnEmptyStackDoublesTheRangeWithinTheSpectrum) {
  Lines sp(12, 1);
  // Three bars become six: one more to the left and two to the right, ending on the last of the 12
  // lines.
  show(sp, 8, 10);
  FftScaleZoomOut(w, false);
  EXPECT_EQ(shown(), std::make_pair(7, 12));
  EXPECT_EQ(SpSettingsAt(1).zoomDepth, 0);
  // A single bar cannot be halved any further.
  show(sp, 5, 5);
  EXPECT_FALSE(FftScaleCanZoomIn(w));
  // With all 12 lines in view and nothing on the stack there is nowhere to zoom out to.
  show(sp, 1, 12);
  EXPECT_FALSE(FftScaleCanZoomOut(w));
  EXPECT_TRUE(FftScaleCanZoomIn(w));
}

TEST_F(Zoom, TheStackHoldsTenSteps) {
  // Enough bars for eleven halvings: 8192 / 2048 leaves 4.
  Lines sp(1 << 14, 1);
  show(sp, 1, 1 << 13);
  std::vector<std::pair<int32_t, int32_t>> ranges;
  for (int i = 0; i < 11; ++i) {
    ranges.push_back(shown());
    FftScaleZoom(w, true);
  }
  EXPECT_EQ(shown(), std::make_pair(1, 4));
  EXPECT_EQ(SpSettingsAt(1).zoomDepth, kSpZoomDepth);
  // The eleventh zoom narrowed the view from 8 bars to 4 but found the stack full and was not
  // recorded. The newest entry is therefore the range before the tenth zoom, 8192 / 512 = 16 bars,
  // and one step back skips the 8.
  FftScaleZoomOut(w, false);
  EXPECT_EQ(shown(), ranges[9]) << "back to the range before the tenth step";
}

}  // namespace
}  // namespace zk::spectrum
