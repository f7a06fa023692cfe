// Axis texts: the exponents of the labels, values and scales with prefixes
// and trimmed decimals, long-time windows in clock form and time units, the
// level texts and the start time of the data block, and the axis titles
// with their templates.
#include "waveform/data/axis_texts.h"
#include "services/core/settings/ini_locale.h"
#include "waveform/data/scale_setters.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/views/cursor_box.h"
#include "waveform/views/data_block.h"

namespace {

using namespace zk;
using namespace zk::testing;

class AxisTexts : public WaveformTest {
 protected:
  void SetUp() override {
    WaveformTest::SetUp();
    w = openWindow();
    t = addTrace(w, rampTrace(1000));
  }
  WvRecord& rec() { return *WavTraceShownRecord(t); }
  WvTrace& trace() { return *WavTrace(t); }
  zk::test::ScopedLocale locale{LocaleValues{}};
  int16_t w = 0;
  int16_t t = 0;
};

TEST_F(AxisTexts, TheXLabelExponentIsRaisedToTheCoarseExponent) {
  trace().xPerDiv = 0.001;
  rec().xLeadExp = -4;
  EXPECT_EQ(WavScaleXLabelExp(t), -3);
  EXPECT_EQ(WavScaleXValueLabel(0.0025, t), QStringLiteral("2.5 ms"));
  rec().xLeadExp = -2;
  EXPECT_EQ(WavScaleXLabelExp(t), 0);
  EXPECT_EQ(WavScaleXValueLabel(0.0025, t), QStringLiteral("0.00 s"));
  rec().xLeadExp = 32767;  // never set: a bound, not a loop
  EXPECT_EQ(WavScaleXLabelExp(t), 24);
}

TEST_F(AxisTexts, ScalesWithPrefixesAndTrimmedDecimals) {
  rec().yLeadExp = -3;
  QString unit;
  EXPECT_EQ(WavScaleYScaleText(0.5, t, true, unit), QStringLiteral("500"));
  EXPECT_EQ(unit, QStringLiteral("mV/Div"));
  EXPECT_EQ(WavScaleYScaleLabel(0.5, t, false), QStringLiteral("500 mV"));
  EXPECT_EQ(WavScaleYScaleLabel(2.5, t, false), QStringLiteral("2.5 V"));
  EXPECT_EQ(WavScaleXScaleLabel(0.001, t, true), QStringLiteral("1 ms/Div"));
  struct Trim {
    const char* in;
    const char* out;
  };
  for (const Trim& c : {Trim{"10.00", "10"}, Trim{"2.50", "2.5"}, Trim{"100", "100"}, Trim{"-0.0", "-0"}})
    EXPECT_EQ(WavTrimZeros(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// The Y labels show the largest level's magnitude: -5 V, in volts with the
// decimals of the 25 mV resolution.
TEST_F(AxisTexts, YValuesAndLevels) {
  EXPECT_EQ(WavScaleYLabelExp(t), 0);
  EXPECT_EQ(WavScaleYValueLabel(-1.25, t), QStringLiteral("-1.25 V"));
  QString unit;
  EXPECT_EQ(WavScaleLevelText(WV_LEVEL_OVERLOAD, t, unit), QStringLiteral("Overload"));
  EXPECT_EQ(WavScaleLevelText(WV_LEVEL_UNDERLOAD, t, unit), QStringLiteral("Underload"));
  EXPECT_EQ(WavScaleLevelText(WV_LEVEL_NOT_MEASURED, t, unit), QStringLiteral("Not Measured"));
  EXPECT_EQ(WavScaleLevelText(40, t, unit), QStringLiteral("-1.50"));
  EXPECT_EQ(unit, QStringLiteral("V"));
  rec().points = 0;
  EXPECT_EQ(WavScaleLevelText(40, t, unit), QString());
}

// Half an hour of one-second points: scales in time units, values in clock
// form; one short record among them falls back to prefixes.
TEST_F(AxisTexts, LongTimeWindowsShowClockValuesAndTimeUnits) {
  WvRecord& r = rec();
  WavRegSetXResolution(QStringLiteral("1E0"), r);
  r.points = 1800;
  EXPECT_TRUE(WavScaleIsLongTime(r));
  EXPECT_TRUE(WavWindowIsLongTime(w));
  EXPECT_EQ(WavScaleXScaleLabel(7200, t, false), QStringLiteral("2 h"));
  EXPECT_EQ(WavScaleXScaleLabel(120, t, true), QStringLiteral("2 m/Div"));
  EXPECT_EQ(WavScaleXValueLabel(3725, t), QStringLiteral("01:02:05"));
  const int16_t shortTrace = addTrace(w, rampTrace(10), InstrumentModel::kP59C, 1);
  ASSERT_NE(shortTrace, 0);
  EXPECT_FALSE(WavWindowIsLongTime(w));
  EXPECT_EQ(WavScaleXScaleLabel(7200, t, false), QStringLiteral("7.2 ks"));
}

// The data block's Time is that of the first point: a trend record is dated
// when its logging began, so its first point lies X of point 0 after the
// date; an instrument's record is dated at its end, so the time goes back
// by the record's length and X of point 0.
TEST_F(AxisTexts, TheDataBlockTimeIsThatOfTheFirstPoint) {
  struct Case {
    int16_t kind;
    double xStart;  // s
    const char* time;
  };
  // clang-format off
  const Case cases[] = {
      {kFirstReadingKind, 0, "12:00:00"},
      {kFirstReadingKind, 90, "12:01:30"},
      {kLastReadingKind, -30, "11:59:30"},
      {0, 60, "11:42:20"},
  };
  // clang-format on
  WvRecord& r = rec();
  r.date = 37214.5;  // 19 November 2001, noon
  r.xPerDiv = 25;    // an instrument's record of 1000 points spans 1000 s
  ASSERT_EQ(r.points, 1000);
  for (const Case& c : cases) {
    r.sourceKind = c.kind;
    r.xStart = c.xStart;
    EXPECT_EQ(WavDataBlockTexts(t, false, 2, true).text[2], QString::fromLatin1(c.time))
        << "kind " << c.kind << ", first X " << c.xStart;
  }
  EXPECT_EQ(r.date, 37214.5) << "the record keeps its date";
}

// Date and time in the data block are of one moment, the first point's,
// also where the record begins on the day before the one it is dated.
TEST_F(AxisTexts, TheDataBlockDateIsThatOfTheFirstPointAcrossMidnight) {
  struct Case {
    const char* name;
    int16_t kind;
    double date;
    double xStart;  // s
    double firstDay;
    const char* time;
  };
  constexpr double kSecond = 1.0 / 86400;
  // clang-format off
  const Case cases[] = {
      {"an instrument's record of 1000 s ending 00:10:00", 0, 37214 + 600 * kSecond, 0, 37213, "23:53:20"},
      {"a trend begun 23:59:30, its first point 60 s on", kFirstReadingKind, 37214 - 30 * kSecond, 60, 37214,
       "00:00:30"},
      {"a trend within one day", kFirstReadingKind, 37214.5, 0, 37214, "12:00:00"},
  };
  // clang-format on
  WvRecord& r = rec();
  r.xPerDiv = 25;  // an instrument's record of 1000 points spans 1000 s
  ASSERT_EQ(r.points, 1000);
  for (const Case& c : cases) {
    r.sourceKind = c.kind;
    r.date = c.date;
    r.xStart = c.xStart;
    const DataBlockTexts d = WavDataBlockTexts(t, false, 2, true);
    EXPECT_EQ(d.text[1], settings::IniFormatShortDate(c.firstDay)) << c.name;
    EXPECT_EQ(d.text[2], QString::fromLatin1(c.time)) << c.name;
  }
}

// A long-time cursor's X comes with the clock of its moment: the first
// point's time plus the cursor's distance from that point, in the day on
// either side of midnight.
TEST_F(AxisTexts, TheCursorClockIsTheFirstPointsTimePlusTheDistanceFromIt) {
  struct Case {
    double date;
    double xStart;  // s
    double x;       // s
    const char* clock;
  };
  constexpr double kSecond = 1.0 / 86400;
  // clang-format off
  const Case cases[] = {
      {37214.5, 90, 90, "12:01:30"},                   // the first point, 90 s after the run began
      {37214.5, 90, 150, "12:02:30"},
      {37214 - 30 * kSecond, 0, 45, "00:00:15"},       // past midnight
      {37214, 5, -5, "23:59:55"},                      // a cursor before a first point at 00:00:05
  };
  // clang-format on
  WvRecord& r = rec();
  WavRegSetXResolution(QStringLiteral("1E0"), r);
  r.points = 1800;
  r.sourceKind = kFirstReadingKind;
  ASSERT_TRUE(WavScaleIsLongTime(r));
  for (const Case& c : cases) {
    r.date = c.date;
    r.xStart = c.xStart;
    QString unit;
    const QString text = WavCursorXText(t, r, c.x, unit);
    EXPECT_TRUE(text.endsWith(QStringLiteral(" (%1)").arg(QString::fromLatin1(c.clock))))
        << text.toStdString() << " for X " << c.x << " from " << c.xStart;
  }
}

TEST_F(AxisTexts, TitlesFollowTheirTemplates) {
  const int16_t t2 = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 1);
  EXPECT_EQ(WavScaleXTitle(t), QStringLiteral("1 ms/Div"));
  EXPECT_EQ(WavScaleYTitle(t), QStringLiteral("V"));
  WavScaleSetXTitle(QStringLiteral("Time [%s]"), t, false);
  EXPECT_EQ(WavScaleXTitle(t2), QStringLiteral("Time [1 ms/Div]"));
  WavScaleSetYTitle(QStringLiteral("Input %s %s"), t2, false);
  EXPECT_EQ(WavScaleYTitle(t2), QStringLiteral("Input V V"));
  EXPECT_EQ(WavScaleYTitle(t), QStringLiteral("V"));
  WavScaleSetXTitle(QString(), t2, false);
  EXPECT_EQ(trace().xTitleMode, 0);
  EXPECT_EQ(WavTrace(t2)->xTitleMode, 0);
  // A user title that reads as the default returns to the default.
  WavScaleSetYTitle(QStringLiteral("V"), t, false);
  WavPrepareTitles(w);
  EXPECT_EQ(trace().yTitleMode, 0);
  ASSERT_EQ(WavScaleSetXPerDiv(2e-4, t, false), kScaleChanged);
  WavPrepareTitles(w);
  EXPECT_EQ(WvText(trace().xTitle), QStringLiteral("200 us/Div"));
  // A template is never a format: "%d" and "%n" stay as typed.
  EXPECT_EQ(WavFillTemplate(QStringLiteral("%d %n %s"), QStringLiteral("x")), QStringLiteral("%d %n x"));
}

}  // namespace
