// The "Spectrum" section: a fresh file, values out of range, and a round trip.
#include <gtest/gtest.h>

#include "spectrum/data/spectrum_defaults.h"
#include "zktest/settings_file.h"

namespace zk::spectrum {
namespace {

// The settings sit in one object that spectrumDefaults() hands out for the whole program, so a
// value set or read in one test would still be there in the next. Each test therefore starts from
// SpDefaults{} because TearDown puts it back.
class SpectrumSettings : public ::testing::Test {
 protected:
  void TearDown() override { spectrumDefaults() = SpDefaults{}; }
  QString write(const char* text) const { return file.write(text); }
  zk::test::ScratchSettingsFile file;
  // Members are initialised in the order they are declared, so `file` has to stay above `path`,
  // which is taken from it.
  QString path = file.path();
};

TEST_F(SpectrumSettings, AFreshFileGivesTheDefaults) {
  // Both values differ from the defaults, so the checks below tell a default put in for a missing
  // key from an old value left alone.
  spectrumDefaults().colBg = 5;
  spectrumDefaults().settings.barType = 0;
  // The file has a ColBg of 0, but under another section. It must not be taken, so colBg is still
  // expected as 0xFFFFFF.
  FftIniRead(write("[Other]\nColBg=0\n"));
  const SpDefaults& d = spectrumDefaults();
  EXPECT_EQ(d.colBg, 0xFFFFFF);
  EXPECT_EQ(d.settings.barColour, 0xFF0000);
  EXPECT_EQ(d.colGrid, 0xC0C0C0);
  EXPECT_EQ(d.colText, 0);
  EXPECT_EQ(d.cursor[0].colour, 255);
  EXPECT_EQ(d.cursor[1].colour, 255);
  EXPECT_TRUE(d.showYGrid);
  EXPECT_FALSE(d.showXGrid);
  EXPECT_TRUE(d.dataBlock);
  EXPECT_TRUE(d.cursors);
  EXPECT_EQ(d.settings.xScale, SP_X_SCALE_FREQUENCY);
  EXPECT_EQ(d.settings.barType, 1);
  EXPECT_EQ(d.settings.yScale, SP_Y_SCALE_PERCENT);
  EXPECT_EQ(d.settings.vertYLabel, 0);
}

TEST_F(SpectrumSettings, ValuesOutOfRangeReadAsDefaults) {
  // 16777216 is 0x1000000, one above the largest 24-bit colour, and Yscale, Xscale and Type each
  // lie one step outside their range. The two flags behave differently: -1 and 2 read as false,
  // although both flags default to true.
  FftIniRead(write("[Spectrum]\nColBg=16777216\nShowYGrid=-1\nYscale=4\nXscale=-1\nType=2\nViewDb=2\n"));
  const SpDefaults& d = spectrumDefaults();
  EXPECT_EQ(d.colBg, 0xFFFFFF);
  EXPECT_FALSE(d.showYGrid) << "only 1 is true";
  EXPECT_FALSE(d.dataBlock);
  EXPECT_EQ(d.settings.yScale, SP_Y_SCALE_PERCENT);
  EXPECT_EQ(d.settings.xScale, SP_X_SCALE_FREQUENCY);
  EXPECT_EQ(d.settings.barType, 1);

  // The ends of the ranges are accepted: 3 for Yscale, 0 for Xscale and Type. `d` refers to the
  // shared object, so it shows this second read too.
  FftIniRead(write("[Spectrum]\nYscale=3\nXscale=0\nType=0\n"));
  EXPECT_EQ(d.settings.yScale, SP_Y_SCALE_AMPLITUDE);
  EXPECT_EQ(d.settings.xScale, SP_X_SCALE_BARS);
  EXPECT_EQ(d.settings.barType, 0);
}

TEST_F(SpectrumSettings, EveryKeyRoundTripsAndTheResetLeavesTheFileValues) {
  SpDefaults& d = spectrumDefaults();
  d.dataBlock = false;
  d.viewDescr = true;
  d.cursors = false;
  d.settings.yScale = SP_Y_SCALE_DB;
  d.settings.yMaxAmpl = 2.5;
  d.settings.yMaxRms = 1.25;
  d.settings.yMaxDb = -20;
  d.settings.yMaxPerc = 50;
  d.settings.xScale = SP_X_SCALE_BARS;
  d.settings.firstBar = 3;
  // 70000 does not fit 16 bits, so a bar number cut to that size on the way would fail the check.
  d.settings.lastBar = 70000;
  d.settings.firstFreq = 10.5;
  d.settings.lastFreq = 2e4;
  d.settings.barType = 0;
  d.showXGrid = true;
  d.showYGrid = false;
  // The six colours all differ, so two keys swapped between writing and reading would show.
  d.colBg = 1;
  d.settings.barColour = 2;
  d.colText = 3;
  d.colGrid = 4;
  d.cursor[0].colour = 5;
  d.cursor[1].colour = 6;
  d.settings.vertYLabel = -1;
  FftIniWrite(path);

  // The object is emptied and reset before the read, so that the values checked below have to come
  // from the file and not from the assignments above.
  spectrumDefaults() = SpDefaults{};
  FftResetDefaults();
  FftIniRead(path);
  const SpDefaults& r = spectrumDefaults();
  EXPECT_FALSE(r.dataBlock);
  EXPECT_TRUE(r.viewDescr);
  EXPECT_FALSE(r.cursors);
  EXPECT_EQ(r.settings.yScale, SP_Y_SCALE_DB);
  EXPECT_EQ(r.settings.yMaxAmpl, 2.5);
  EXPECT_EQ(r.settings.yMaxRms, 1.25);
  EXPECT_EQ(r.settings.yMaxDb, -20);
  EXPECT_EQ(r.settings.yMaxPerc, 50);
  EXPECT_EQ(r.settings.xScale, SP_X_SCALE_BARS);
  EXPECT_EQ(r.settings.firstBar, 3);
  EXPECT_EQ(r.settings.lastBar, 70000);
  EXPECT_EQ(r.settings.firstFreq, 10.5);
  EXPECT_EQ(r.settings.lastFreq, 2e4);
  EXPECT_EQ(r.settings.barType, 0);
  EXPECT_TRUE(r.showXGrid);
  EXPECT_FALSE(r.showYGrid);
  EXPECT_EQ(r.colBg, 1);
  EXPECT_EQ(r.settings.barColour, 2);
  EXPECT_EQ(r.colText, 3);
  EXPECT_EQ(r.colGrid, 4);
  EXPECT_EQ(r.cursor[0].colour, 5);
  EXPECT_EQ(r.cursor[1].colour, 6);
  // The bar of a cursor was not set above, unlike its colour, and is expected at -1, which is no
  // bar.
  EXPECT_EQ(r.cursor[0].bar, -1);
  EXPECT_EQ(r.settings.vertYLabel, -1);
}

}  // namespace
}  // namespace zk::spectrum
