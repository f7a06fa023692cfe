// The values a record's points were written with: a number text read into
// an exact decimal and shown with its own digits at the prefix asked, its
// reading log form, and the values kept beside a record's first curve
// while the curve is refilled, copied and freed.
#include <gtest/gtest.h>

#include "services/core/strings/value_text.h"
#include "waveform/data/point_values.h"
#include "waveform/data/record_services.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

class PointValues : public WaveformTest {
 protected:
  zk::test::ScopedLocale locale{LocaleValues{}};
};

// The exponent a number was written with is its writer's notation: it
// sets the last digit and nothing of the prefix the value is shown at.
TEST_F(PointValues, ANumberTextShowsWithItsOwnDigitsAtThePrefixAsked) {
  struct Row {
    const char* text;
    WavDecimal decimal;
    int16_t prefix;
    const char* shown;
  };
  const Row rows[] = {
      {"+20.00E+00", {2000, -2}, 0, "20.00 V"},
      {"+0.3E-03", {3, -4}, -3, "0.3 mV"},
      {"+0.3E-03", {3, -4}, -6, "300 \u00B5V"},
      {"3.E-04", {3, -4}, -3, "0.3 mV"},
      {"+230.0E+00", {2300, -1}, 0, "230.0 V"},
      {"+1.2345E-03", {12345, -7}, -3, "1.2345 mV"},
      {"+1.2345E-03", {12345, -7}, 0, "0.0012345 V"},
      {"+0.45678E-03", {45678, -8}, -3, "0.45678 mV"},
      {"7.0711E-01", {70711, -5}, -3, "707.11 mV"},
      {"+1.2345E-05", {12345, -9}, -6, "12.345 \u00B5V"},
      // Zeros stand only where the point moves past the digits.
      {"+1.2E+02", {12, 1}, 0, "120 V"},
      {"12345E-04", {12345, -4}, 0, "1.2345 V"},
      {"+5.000E+06", {5000, 3}, 6, "5.000 MV"},
      {" -0.002E+00 ", {-2, -3}, 0, "-0.002 V"},
      {"-0.014782", {-14782, -6}, -3, "-14.782 mV"},
      // A 0 keeps the digits it was written to.
      {"+0.000E+00", {0, -3}, 0, "0.000 V"},
      {"-0.000E-01", {0, -4}, -3, "0.0 mV"},
      {"+000", {0, 0}, 0, "0 V"},
      // Past the digits a decimal keeps, the first one dropped rounds.
      {"1.23456789012345678", {12345678901235, -13}, 0, "1.2345678901235 V"},
      {"99999999999999.5", {10000000000000, 1}, 0, "100000000000000 V"},
  };
  for (const Row& r : rows) {
    const std::optional<WavDecimal> d = WavDecimalOf(QString::fromUtf8(r.text));
    ASSERT_TRUE(d.has_value()) << r.text;
    EXPECT_EQ(d->mantissa, r.decimal.mantissa) << r.text;
    EXPECT_EQ(d->exponent, r.decimal.exponent) << r.text;
    QString unit;
    const QString text = WavDecimalText(*d, r.prefix, QStringLiteral("V"), unit);
    // The micro prefix as the text table writes it.
    const QString shown = QString::fromUtf8(r.shown).replace(u'\u00B5', StringsPrefixText(-6));
    EXPECT_EQ((text + u' ' + unit).toStdString(), shown.toStdString()) << r.text;
    EXPECT_EQ(WavDecimalOfLogText(WavDecimalLogText(*d)), d) << r.text;
  }
  for (const char* none : {"", "+", ".", "E-03", "1.5E", "1.5E+", "1.5 V", "1..5", "1E+200"})
    EXPECT_FALSE(WavDecimalOf(QString::fromUtf8(none)).has_value()) << none;
  EXPECT_EQ(WavDecimalOf(u"+5E-99999"), (WavDecimal{0, -100}));
  // A log of an earlier run keeps the exponent each reading was written
  // with after its value: read, it shows nothing.
  EXPECT_EQ(WavDecimalOfLogText(u"3E-4P-3"), (WavDecimal{3, -4}));
  EXPECT_FALSE(WavDecimalOfLogText(u"15E-1P2").has_value());
  EXPECT_FALSE(WavDecimalOfLogText(u"15E-1P").has_value());
}

TEST_F(PointValues, ADecimalIsRoundedHalfAwayFromZeroOrPaddedToAnotherLastDigit) {
  const auto at = [](const char* text, int16_t e) {
    return WavDecimalAt(*WavDecimalOf(QString::fromUtf8(text)), e);
  };
  EXPECT_EQ(at("1.2345", -3).mantissa, 1235);
  EXPECT_EQ(at("-1.2345", -3).mantissa, -1235);
  EXPECT_EQ(at("1.2344", -3).mantissa, 1234);
  // Rounded once, at the digit kept: not digit by digit up to it.
  EXPECT_EQ(at("1.23449", -3).mantissa, 1234);
  EXPECT_EQ(at("-1.23449", -3).mantissa, -1234);
  EXPECT_EQ(at("1.25", -4).mantissa, 12500);
  EXPECT_EQ(at("0.0010", -4).mantissa, 10);
}

// The values go with the curve they stand beside: a record refilled from
// an earlier point drops those after it, a copy takes them, and a record
// whose curves are freed or refilled by anyone else has none.
TEST_F(PointValues, ARecordsValuesFollowItsFirstCurve) {
  const int16_t w = openWindow();
  const int16_t t = addTrace(w, rampTrace(4));
  WvRecord& rec = *WavTraceShownRecord(t);
  ASSERT_EQ(rec.curves[0].count, 4);
  EXPECT_FALSE(WavPointValuesHeld(rec));
  for (int32_t k = 0; k < 4; ++k)
    WavPointValueSet(
        rec, k, k == 2 ? std::nullopt : WavDecimalOf(QString::number(10 - 3 * k) + QStringLiteral(".0")));
  ASSERT_TRUE(WavPointValuesHeld(rec));
  EXPECT_EQ(WavPointOfLargestValue(rec), 0);
  EXPECT_EQ(WavPointOfSmallestValue(rec), 3);
  EXPECT_FALSE(WavPointValue(rec, 2).has_value());
  EXPECT_EQ(WavPointValuesFinestDigit(rec), -1);

  // Point 1 again: the values after it go, the extremes are found anew.
  WavPointValueSet(rec, 1, WavDecimalOf(u"11.25"));
  WavPointValuesClear(rec, 2, 2);
  EXPECT_EQ(WavPointOfLargestValue(rec), 1);
  EXPECT_EQ(WavPointOfSmallestValue(rec), 0);
  EXPECT_EQ(WavPointValuesFinestDigit(rec), -2);

  WvRecord copy{};
  ASSERT_EQ(WavRegCopy(rec, copy), 0);
  EXPECT_EQ(WavPointValue(copy, 1), WavDecimalOf(u"11.25"));
  WavRegRelease(copy);
  EXPECT_FALSE(WavPointValuesHeld(copy));
  // A count the values do not match: a curve someone else refilled.
  rec.curves[0].count = 3;
  EXPECT_FALSE(WavPointValue(rec, 1).has_value());
  rec.curves[0].count = 4;
  EXPECT_TRUE(WavPointValue(rec, 1).has_value());
  WavRegFreeCurves(rec);
  EXPECT_FALSE(WavPointValuesHeld(rec));
}

}  // namespace
