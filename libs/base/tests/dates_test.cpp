/*
 * Checks conversions between calendar fields, date texts and day numbers, doubles whose whole part
 * counts days from 30 December 1899 and whose fraction is the time of day. CDTTD is compared with
 * literal numbers and with the std::chrono calendar, and the parser tests then use it to compute
 * expected values. The formatters are checked for their text, the length they return and how they
 * treat the buffer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "zkbase.h"

namespace {

// 49055 seconds over 86400, about 0.56777. The divisor must stay a double, as whole-number
// division would give 0.
constexpr double kTime133735 = (13 * 3600 + 37 * 60 + 35) / 86400.0;

TEST(CDTTD, DayNumberTable) {
  struct Case {
    int32_t day, month, year, hour, minute, second;
    double dayNumber;
  };
  // Hour 25 is not rejected but adds 25/24 of a day, so that row ends on 2 January at 1:00.
  const Case cases[] = {
      {30, 12, 1899, 0, 0, 0, 0.0},
      {31, 12, 1899, 0, 0, 0, 1.0},
      {1, 1, 2000, 0, 0, 0, 36526.0},
      {1, 1, 2000, 12, 0, 0, 36526.5},
      {28, 2, 2100, 0, 0, 0, 73109.0},
      {29, 2, 2000, 0, 0, 0, 36585.0},  // a leap century
      {1, 3, 1900, 0, 0, 0, 61.0},      // 1900 has no 29 February
      {32, 1, 2000, 0, 0, 0, 36557.0},  // day 32 rolls into February
      {1, 1, 2000, 25, 0, 0, 36526.0 + 25.0 / 24},
      {19, 11, 2001, 13, 37, 35, 37214.0 + kTime133735},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CDTTD(c.day, c.month, c.year, c.hour, c.minute, c.second), c.dayNumber)
        << c.year << "-" << c.month << "-" << c.day;
  }
  // Absurd values roll over as the arithmetic gives, in 64 bits: 852212085192
  // days and 7861937631667 seconds, and below zero -852213473570 days and
  // -7861937635328 seconds. Arithmetic in 32 bits would wrap to other days.
  EXPECT_DOUBLE_EQ(CDTTD(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX),
                   852303079840.5146);
  EXPECT_DOUBLE_EQ(CDTTD(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN),
                   -852304468218.557);
}

TEST(CDTTD, EveryDayRoundTripsThroughTheFormatters) {
  using namespace std::chrono;
  const sys_days epoch = sys_days{year{1899} / December / 30};
  // 73109 is 28 February 2100, so the run crosses 1900, which has no leap day, and 2000, which has
  // one. ASSERT stops at the first wrong day.
  for (int n = 0; n <= 73109; ++n) {
    const year_month_day ymd{epoch + days{n}};
    const int y = static_cast<int>(ymd.year());
    // A chrono month converts explicitly to unsigned but not straight to int, hence the two casts;
    // the day needs the same.
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    ASSERT_EQ(CDTTD(d, m, y, 0, 0, 0), n);

    char text[9];
    // The fraction 0.75 is 18:00, so rounding to the nearest day instead of dropping the time
    // would give the next date.
    ASSERT_EQ(GenDate_YYYYMMDD(n + 0.75, text), 8);
    const int packed = y * 10000 + m * 100 + d;
    ASSERT_EQ(std::stoi(text), packed) << n;
  }
}

TEST(DateFormatters, FixedTexts) {
  struct Case {
    double dayNumber;
    const char* shortDate;
    const char* longTime;
    const char* hhmmss;
    const char* yyyymmdd;
  };
  // Seconds are not rounded to the nearest: 0.999 of a day is 86313.6 seconds and shows as
  // 23:58:33, which is second 86313. Plain cutting is risky too, since 49055/86400 has no exact
  // binary form and may land just under 13:37:35. The short date keeps two year digits, so 1899
  // and 9999 both print 99.
  const Case cases[] = {
      {37214.0 + kTime133735, "11/19/01", "13:37:35", "133735", "20011119"},
      {CDTTD(5, 1, 2001, 9, 5, 7), "1/5/01", "9:05:07", "090507", "20010105"},
      {36526.0 + kTime133735, "1/1/00", "13:37:35", "133735", "20000101"},
      {36526.999, "1/1/00", "23:58:33", "235833", "20000101"},
      {0.0, "12/30/99", "0:00:00", "000000", "18991230"},
      // A fraction that rounds up to midnight is the next day at 0:00:00.
      {36526.0 + (1.0 - 1e-9), "1/2/00", "0:00:00", "000000", "20000102"},
      // Day numbers outside the years 1899 to 9999 are held at the ends.
      {-5.5, "12/30/99", "0:00:00", "000000", "18991230"},
      {1e300, "12/31/99", "23:59:59", "235959", "99991231"},
      {std::numeric_limits<double>::quiet_NaN(), "12/30/99", "0:00:00", "000000", "18991230"},
  };
  for (const Case& c : cases) {
    char text[99];
    EXPECT_EQ(GenDateShortDate(c.dayNumber, text, sizeof text),
              static_cast<int32_t>(std::strlen(c.shortDate)));
    EXPECT_STREQ(text, c.shortDate);
    EXPECT_EQ(GenDateLongTime(c.dayNumber, text, sizeof text), static_cast<int32_t>(std::strlen(c.longTime)));
    EXPECT_STREQ(text, c.longTime);
    // This formatter and the next are given no size, so the caller must provide the digits plus a
    // terminating zero: 7 and 9 bytes.
    char six[7];
    EXPECT_EQ(GenDate_HHMMSS(c.dayNumber, six), 6);
    EXPECT_STREQ(six, c.hhmmss);
    char eight[9];
    EXPECT_EQ(GenDate_YYYYMMDD(c.dayNumber, eight), 8);
    EXPECT_STREQ(eight, c.yyyymmdd);
  }
}

TEST(DateFormatters, BufferThatIsTooSmallGetsNothing) {
  const double when = 37214.0 + kTime133735;  // 11/19/01 13:37:35
  // Eight marks and the zero fill the array, so text written by the refused call would show up in
  // the comparison.
  char text[9] = "########";
  EXPECT_EQ(GenDateShortDate(when, text, 8), 0);  // 8 characters need 9 bytes
  EXPECT_STREQ(text, "########");
  EXPECT_EQ(GenDateShortDate(when, text, 9), 8);
  EXPECT_EQ(GenDateLongTime(when, text, 0), 0);
  EXPECT_EQ(GenDateLongTime(when, nullptr, 99), 0);
}

TEST(DateParsers, FieldTable) {
  struct Case {
    const char* date;
    const char* time;
    double dayNumber;
  };
  // Years 0 to 79 count from 2000 and 80 to 99 from 1900, while 100 and above stay as written. An
  // empty year reads as 0 and so becomes 2000. The twenty nines give hour 999999999, which fits in
  // 32 bits, instead of a wrapped number.
  const Case cases[] = {
      {"2001-11-19", "13:37:35", 37214.0 + kTime133735},
      {"2001/11/19", "13.37.35", 37214.0 + kTime133735},
      {"01 11 19", "13 37 35", 37214.0 + kTime133735},
      {"79-1-1", "", CDTTD(1, 1, 2079, 0, 0, 0)},
      {"80-1-1", "", CDTTD(1, 1, 1980, 0, 0, 0)},
      {"99-1-1", "", CDTTD(1, 1, 1999, 0, 0, 0)},
      {"100-1-1", "", CDTTD(1, 1, 100, 0, 0, 0)},
      {"2001--11-19", "", CDTTD(11, 0, 2001, 0, 0, 0)},  // empty month, day after the second separator
      {"2001-11", "13", CDTTD(0, 11, 2001, 13, 0, 0)},   // ends early: later fields 0
      {"", "", CDTTD(0, 0, 2000, 0, 0, 0)},
      {nullptr, nullptr, CDTTD(0, 0, 2000, 0, 0, 0)},
      {"2001-11-19", "99999999999999999999:0:0", CDTTD(19, 11, 2001, 999999999, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(GenStrToDateC(c.date, c.time), c.dayNumber) << (c.date ? c.date : "null");
    EXPECT_DOUBLE_EQ(GenStrToDate(c.date, c.time), c.dayNumber);
  }

  // One text holds both parts here, day first, with a comma or a space before the time. Missing
  // seconds count as 0.
  EXPECT_DOUBLE_EQ(GenPngStrToDateC("19-11-2001,13:37:35"), 37214.0 + kTime133735);
  EXPECT_DOUBLE_EQ(GenPngStrToDateC("19-11-2001,13:37"), 37214.0 + (13 * 3600 + 37 * 60) / 86400.0);
  EXPECT_DOUBLE_EQ(GenPngStrToDateC("19.11.01 13:37:35"), 37214.0 + kTime133735);
  EXPECT_DOUBLE_EQ(GenPngStrToDateC(nullptr), CDTTD(0, 0, 2000, 0, 0, 0));
}

// Every prefix sits in a heap block of exactly its size, so a read past the
// terminating zero is caught by the address sanitizer; each gives the
// fields it holds, and 0 for those it lost.
TEST(DateParsers, ShortenedTextsGiveTheFieldsTheyHold) {
  // Needs n no larger than s.size(), or memcpy would read beyond the string. The caller must hold
  // the returned block while the parser uses its pointer.
  auto exact = [](const std::string& s, std::size_t n) {
    auto block = std::make_unique<char[]>(n + 1);
    std::memcpy(block.get(), s.data(), n);
    block[n] = '\0';
    return block;
  };
  struct Fields {
    int32_t year, month, day, hour, minute, second;
  };
  // "2001-11-19" and "13:37:35" cut to n characters.
  const Fields yearFirst[] = {
      {2000, 0, 0, 0, 0, 0},     {2002, 0, 0, 1, 0, 0},      {2020, 0, 0, 13, 0, 0},
      {200, 0, 0, 13, 0, 0},     {2001, 0, 0, 13, 3, 0},     {2001, 0, 0, 13, 37, 0},
      {2001, 1, 0, 13, 37, 0},   {2001, 11, 0, 13, 37, 3},   {2001, 11, 0, 13, 37, 35},
      {2001, 11, 1, 13, 37, 35}, {2001, 11, 19, 13, 37, 35},
  };
  const std::string date = "2001-11-19";
  const std::string time = "13:37:35";
  // The row index is the prefix length: at n = 2 the year reads 20 and becomes 2020, at n = 3 it
  // reads 200 and stays. The time has only 8 characters, so std::min keeps it whole in the last
  // rows.
  for (std::size_t n = 0; n < std::size(yearFirst); ++n) {
    const auto d = exact(date, std::min(n, date.size()));
    const auto t = exact(time, std::min(n, time.size()));
    const Fields& f = yearFirst[n];
    EXPECT_DOUBLE_EQ(GenStrToDateC(d.get(), t.get()),
                     CDTTD(f.day, f.month, f.year, f.hour, f.minute, f.second))
        << d.get() << " " << t.get();
  }
  // "19-11-2001,13:37:35" cut to n characters.
  const Fields dayFirst[] = {
      {2000, 0, 0, 0, 0, 0},     {2000, 0, 1, 0, 0, 0},      {2000, 0, 19, 0, 0, 0},
      {2000, 0, 19, 0, 0, 0},    {2000, 1, 19, 0, 0, 0},     {2000, 11, 19, 0, 0, 0},
      {2000, 11, 19, 0, 0, 0},   {2002, 11, 19, 0, 0, 0},    {2020, 11, 19, 0, 0, 0},
      {200, 11, 19, 0, 0, 0},    {2001, 11, 19, 0, 0, 0},    {2001, 11, 19, 0, 0, 0},
      {2001, 11, 19, 1, 0, 0},   {2001, 11, 19, 13, 0, 0},   {2001, 11, 19, 13, 0, 0},
      {2001, 11, 19, 13, 3, 0},  {2001, 11, 19, 13, 37, 0},  {2001, 11, 19, 13, 37, 0},
      {2001, 11, 19, 13, 37, 3}, {2001, 11, 19, 13, 37, 35},
  };
  const std::string png = "19-11-2001,13:37:35";
  // Twenty rows cover lengths 0 to 19, the whole text, so n needs no limit. The year is 2000 until
  // n = 7, where its first digit 2 makes 2002.
  for (std::size_t n = 0; n < std::size(dayFirst); ++n) {
    const auto p = exact(png, n);
    const Fields& f = dayFirst[n];
    EXPECT_DOUBLE_EQ(GenPngStrToDateC(p.get()), CDTTD(f.day, f.month, f.year, f.hour, f.minute, f.second))
        << p.get();
  }
  // A text cut right after a separator has its following fields 0.
  EXPECT_DOUBLE_EQ(GenStrToDateC("2001-", "13:"), CDTTD(0, 0, 2001, 13, 0, 0));
}

}  // namespace
