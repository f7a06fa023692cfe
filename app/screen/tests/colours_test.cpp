// Screen colours by number, the palette choice, and the settings section
// "Screen" with its defaults and out-of-range values.
#include <gtest/gtest.h>

#include <QFile>

#include "screen/data/screen_colours.h"
#include "screen/tests/screen_fixture.h"
#include "zktest/data_folder.h"

namespace zk::test {
namespace {

using Colours = ScreenRecordsTest;

// Sets colours and the palette on an open screen window and checks that both its record and the
// shared defaults take them. The settings tests then work on the defaults alone: they write ini
// text to a temporary folder, read it with ScrIniRead and look at the result. The defaults are one
// object shared by the whole program, so the settings fixture resets them after each test.
TEST_F(Colours, NumbersReachTheirColoursAndTheDefaults) {
  const int16_t n = open();
  ScreenRecord& r = *ScrRecordOf(n);

  // Number 1 sets two fields at once, the foreground and the text colour, in the record as well as
  // in the defaults.
  ScrSetColor(0x0000FF, n, 1, false);
  EXPECT_EQ(r.colFg, 0x0000FF);
  EXPECT_EQ(r.colTx, 0x0000FF);
  EXPECT_EQ(screenDefaults().foreground, 0x0000FF);
  EXPECT_EQ(screenDefaults().text, 0x0000FF);

  ScrSetColor(0x00FF00, n, 0, false);
  ScrSetColor(0x333333, n, 2, false);
  ScrSetColor(0x444444, n, 3, false);
  EXPECT_EQ(ScrGetColor(n, 0), 0x00FF00);
  EXPECT_EQ(ScrGetColor(n, 2), 0x333333);
  EXPECT_EQ(ScrGetColor(n, 3), 0x444444);
  EXPECT_EQ(screenDefaults().background, 0x00FF00);
  EXPECT_EQ(screenDefaults().mid, 0x333333);

  // Pens start at number 4, so 6 is pen index 2. With three pens that is the last one and the text
  // follows it; with five pens the last is number 8, and setting 6 leaves the text alone.
  r.penCount = 3;
  ScrSetColor(0x0A0A0A, n, 6, false);
  EXPECT_EQ(r.penColours[2], 0x0A0A0A);
  EXPECT_EQ(r.colTx, 0x0A0A0A) << "the last pen colours the text";
  r.penCount = 5;
  ScrSetColor(0x0B0B0B, n, 6, false);
  EXPECT_EQ(r.colTx, 0x0A0A0A);
  ScrSetColor(0x0C0C0C, n, 8, false);
  EXPECT_EQ(ScrGetColor(n, 8), 0x0C0C0C);
  EXPECT_EQ(screenDefaults().pens[4], 0x0C0C0C);

  // Number 9 would be index 5, one past the five pens. Comparing the whole record also shows a
  // write that landed in a neighbouring field.
  const ScreenRecord before = r;
  ScrSetColor(0x999999, n, 9, false);
  EXPECT_EQ(ScrGetColor(n, 9), 0);
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << "colour 9 stores nothing";
}

TEST_F(Colours, PaletteChoiceBecomesTheDefault) {
  const int16_t n = open();
  ScrSetPalette(1, n, false);
  EXPECT_EQ(ScrRecordOf(n)->paletteChoice, 1);
  EXPECT_EQ(screenDefaults().paletteChoice, 1);
}

class ScreenSettings : public ::testing::Test {
 protected:
  void TearDown() override { screenDefaults() = ScreenDefaults{}; }
  QString write(const char* text) {
    // Truncating lets a test call this repeatedly with a new text each time. The file is closed
    // when the function returns, so the text is on disk before ScrIniRead opens it.
    const QString path = folder.path() + QStringLiteral("/zkdesk.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
  }
  ScopedDataFolder folder;
};

TEST_F(ScreenSettings, MissingKeysGiveTheDefaults) {
  // Values other than the defaults are put in first, so a reader that just skipped missing keys
  // would be noticed.
  screenDefaults().background = 1;
  screenDefaults().wide = 0;
  ScrIniRead(write(""));
  const ScreenDefaults& d = screenDefaults();
  EXPECT_EQ(d.background, 0xFFFFFF);
  EXPECT_EQ(d.mid, 0xC0C0C0);
  EXPECT_EQ(d.foreground, 0);
  EXPECT_EQ(d.paletteChoice, 0);
  EXPECT_EQ(d.wide, -1);
  EXPECT_FALSE(d.viewDescr);
}

TEST_F(ScreenSettings, OutOfRangeValuesReadAsTheDefaults) {
  struct Case {
    const char* text;
    int32_t background;
    int16_t palette;
    int16_t wide;
  };
  // 16777216 is 0x1000000, one more than the highest colour. For Ratio43 both 0 and 2 give wide 0,
  // while a missing key gives -1.
  const Case cases[] = {
      {"[Screen]\nColBg=16777216\n", 0xFFFFFF, 0, -1}, {"[Screen]\nRatio43=0\n", 0xFFFFFF, 0, 0},
      {"[Screen]\nRatio43=2\n", 0xFFFFFF, 0, 0},       {"[Screen]\nPalNr=1\n", 0xFFFFFF, 1, -1},
      {"[Screen]\nPalNr=2\n", 0xFFFFFF, 0, -1},        {"[Screen]\nPalNr=-1\n", 0xFFFFFF, 0, -1},
  };
  for (const Case& c : cases) {
    ScrIniRead(write(c.text));
    EXPECT_EQ(screenDefaults().background, c.background) << c.text;
    EXPECT_EQ(screenDefaults().paletteChoice, c.palette) << c.text;
    EXPECT_EQ(screenDefaults().wide, c.wide) << c.text;
  }
}

TEST_F(ScreenSettings, ColoursPaletteAndRatioSurviveARoundTrip) {
  ScreenDefaults d;
  d.background = 0x010203;
  d.mid = 0x040506;
  d.foreground = 0x070809;
  d.text = 0x0A0B0C;
  // Every field gets a value of its own, so two keys mixed up between writing and reading would
  // show; the last pen is the highest colour allowed.
  d.pens = {1, 2, 3, 4, 0xFFFFFF};
  d.paletteChoice = 1;
  d.wide = 0;
  d.viewDescr = true;
  screenDefaults() = d;
  const QString path = write("");
  ScrIniWrite(path);
  // Cleared between writing and reading, so that the values checked can have come only from the
  // file.
  screenDefaults() = ScreenDefaults{};
  ScrIniRead(path);
  const ScreenDefaults& r = screenDefaults();
  EXPECT_EQ(r.background, d.background);
  EXPECT_EQ(r.mid, d.mid);
  EXPECT_EQ(r.foreground, d.foreground);
  EXPECT_EQ(r.text, d.text);
  EXPECT_EQ(r.pens, d.pens);
  EXPECT_EQ(r.paletteChoice, 1);
  EXPECT_EQ(r.wide, 0);
  EXPECT_TRUE(r.viewDescr);
}

}  // namespace
}  // namespace zk::test
