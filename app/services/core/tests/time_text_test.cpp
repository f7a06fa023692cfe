/*
 * Checks the text forms of clock times, durations and dates. The TEST_P cases run once for each
 * notation, with the texts of the tables turned into that notation by local(). The date tests set
 * the user's date order through a scoped locale instead, and take their expected values from the
 * library's own date conversion.
 */
#include "services/core/strings/time_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/core/binding/zkbase_exports.h"
#include "zktest/notation_fixture.h"

namespace {

using zk::LocaleValues;

// Texts are written with ":" and ".".
class TimeTextTest : public zk::test::NotationTest {};
ZK_INSTANTIATE_FOR_BOTH_NOTATIONS(TimeTextTest);

// All three fields need their colons, though the hours may be empty or pass 24. Minutes and
// seconds must stay below 60, and a sign covers the whole time, so "-0:00:30" is -30.
TEST_P(TimeTextTest, ParsesClockTimes) {
  const struct {
    const char* text;
    bool ok;
    double seconds;
  } cases[] = {
      {"1:02:03.5", true, 3723.5},
      {"-0:00:30", true, -30},
      {"+1:00:00", true, 3600},
      {"  0:01:00  ", true, 60},
      {":05:00", true, 300},  // no hours
      {"100:00:00", true, 360000},
      {"1:60:00", false, 0},
      {"1:00:60", false, 0},
      {"1:02", false, 0},
      {"1:02:", false, 0},
      {"1:02:03.5.1", false, 0},
      {"1:2x:00", false, 0},
      {"1h:00:00", false, 0},
      {"1:00:00:00", false, 0},
      {"", false, 0},
      {"-", false, 0},
  };
  for (const auto& c : cases) {
    // The preset -99 shows that a refused text leaves the caller's value untouched.
    double seconds = -99;
    EXPECT_EQ(zk::StatParseHms(local(c.text), seconds), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(seconds, c.ok ? c.seconds : -99) << c.text;
  }
  // Hour counts beyond a double, and those that only overflow as seconds.
  for (const int digits : {400, 305}) {
    // A double ends near 1.8e308. 400 nines are past that as hours already, while 305 nines still
    // fit but come to about 3.6e308 once multiplied by 3600.
    double seconds = -99;
    EXPECT_FALSE(zk::StatParseHms(QString(digits, u'9') + ":00:00", seconds)) << digits;
    EXPECT_EQ(seconds, -99) << digits;
  }
}

// The value is rounded to the shown step before it is split into fields, so 59.96 at -1 becomes
// 60.0 and shows as one minute. The longest time shown is 99999 hours, 359996400 seconds; one
// second more gives question marks, as do NaN and infinity, the latter keeping its minus.
TEST_P(TimeTextTest, FormatsDurationsAsClockTimes) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    int16_t exponent;
    const char* text;
  } cases[] = {
      {3725.5, -1, "01:02:05.5"},    {3725.5, 0, "01:02:06"},
      {-30, 0, "-00:00:30"},         {-0.04, -1, "00:00:00.0"},  // shows as zero: no sign
      {360000, 0, "100:00:00"},      {359996400, 0, "99999:00:00"},
      {359996401, 0, "??:??:??"},    {-inf, 0, "-??:??:??"},
      {std::nan(""), 0, "??:??:??"}, {1.5, -32768, "00:00:01.50000000000000000000"},
      {59.96, -1, "00:01:00.0"},  // split as shown: no 60 seconds
      {3599.5, 0, "01:00:00"},
  };
  for (const auto& c : cases) {
    QString unit = "stale";
    EXPECT_EQ(zk::StatFormatDuration(c.seconds, false, c.exponent, unit), local(c.text)) << c.seconds;
    EXPECT_EQ(unit, "") << c.seconds;
  }
}

TEST_P(TimeTextTest, FormatsDurationsInTheirLargestUnit) {
  const struct {
    double seconds;
    int16_t exponent;
    const char* number;
    const char* unit;
  } cases[] = {
      {90, 0, "90", "s"},  {1.5, -1, "1.5", "s"}, {120, 0, "2", "m"},
      {7200, 0, "2", "h"}, {172800, 0, "2", "d"}, {1209600, 0, "2", "w"},
      {0, 0, "0", "w"},    {90000, 0, "25", "h"}, {4e8, 0, "??", ""},
  };
  for (const auto& c : cases) {
    QString unit = "stale";
    EXPECT_EQ(zk::StatFormatDuration(c.seconds, true, c.exponent, unit), local(c.number)) << c.seconds;
    EXPECT_EQ(unit, c.unit) << c.seconds;
  }
}

// Both places with exactly the given unit in parentheses are replaced, while "(V)" is left alone
// when the unit is "mV".
TEST(TimeTextTitles, UnitInParenthesesBecomesThePlaceholder) {
  zk::test::FixtureTexts texts{zk::test::unitTexts()};
  EXPECT_EQ(zk::StatUnitToPlaceholder("Voltage (mV) / (mV)", "mV"), "Voltage (%s) / (%s)");
  EXPECT_EQ(zk::StatUnitToPlaceholder("Voltage (V)", "mV"), "Voltage (V)");
  EXPECT_EQ(zk::StatUnitToPlaceholder("", "mV"), "");
}

class DateTextTest : public ::testing::Test {
 protected:
  void SetUp() override { zk::test::useProgramFolder(); }
  // Building expected dates with the same library conversion leaves one thing to check: which
  // field was taken as day, month and year.
  static double day(int d, int m, int y, int hour = 0) { return libzkbase::CDTTD(d, m, y, hour, 0, 0); }
};

// Order 1 reads the day first, and the rows with order 0 vary the user's own order, down to -1 for
// none. The text is rewritten as year, month and day with its own separator and without leading
// zeros, so "5/13/01" becomes "1/5/13" although the date is in 2001.
TEST_F(DateTextTest, ReadsDatesInEachOrderAndSwapsImpossibleFields) {
  const struct {
    const char* text;
    int16_t order;
    int userOrder;
    double expected;
    const char* rewritten;
  } cases[] = {
      {"13/05/2001", 2, 0, day(13, 5, 2001), "2001/5/13"},  // month 13 swaps into place
      {"05/13/2001", 2, 1, day(13, 5, 2001), "2001/5/13"},
      {"05/13/2001", 7, 1, day(13, 5, 2001), "2001/5/13"},  // any other order is month first
      {"13.05.2001", 1, 0, day(13, 5, 2001), "2001.5.13"},
      {"2001-05-13", 1, 0, day(13, 5, 2001), "2001-5-13"},  // day 2001 swaps with the year
      {"2001-05-13", 0, 2, day(13, 5, 2001), "2001-5-13"},
      {"13-05-2001", 0, 1, day(13, 5, 2001), "2001-5-13"},
      {"05-13-2001", 0, 0, day(13, 5, 2001), "2001-5-13"},
      {"05-13-2001", 0, -1, day(13, 5, 2001), "2001-5-13"},
      {"5/13/01", 2, 0, day(13, 5, 2001), "1/5/13"},
  };
  for (const auto& c : cases) {
    LocaleValues values;
    values.dateOrder = c.userOrder;
    zk::test::ScopedLocale locale{values};
    QString text = c.text;
    EXPECT_DOUBLE_EQ(zk::StringsParseDate(text, "", c.order), c.expected) << c.text;
    EXPECT_EQ(text, c.rewritten) << c.text;
  }
  // The second argument adds a time of day, here noon on the same date.
  QString text = "05/13/2001";
  EXPECT_DOUBLE_EQ(zk::StringsParseDate(text, "12:00:00", 2), day(13, 5, 2001, 12));
}

// A date with one or two fields is not completed from defaults, and numbers too large for a field
// do not wrap round into some other date.
TEST_F(DateTextTest, UnreadableDatesGiveZeroAndStayAsTheyWere) {
  for (const char* bad : {"2001", "", "05/2001", "99999/1/1",
                          "1/1/"
                          "999999999999"}) {
    QString text = bad;
    EXPECT_EQ(zk::StringsParseDate(text, "", 2), 0) << bad;
    EXPECT_EQ(text, bad);
  }
}

}  // namespace
