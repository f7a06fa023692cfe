/*
 * Checks the way from text to number and back: values with sign, prefix and unit, their display at
 * a chosen exponent, the prefixes themselves and the plain number helpers. The tests built on
 * NotationTest run in both notations, with local() turning the table texts into the one in force.
 * Output variables start with a value no case expects, which shows whether a call wrote to them.
 */
#include "services/core/strings/value_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/core/strings/number_text.h"
#include "zktest/notation_fixture.h"

namespace {

class ValueTextTest : public zk::test::NotationTest {};
ZK_INSTANTIATE_FOR_BOTH_NOTATIONS(ValueTextTest);

// With time words allowed and the unit "s", a word wins over a prefix: "5 m" is then 300 seconds,
// otherwise 0.005, while "5 ms" is 0.005 both ways. A decimal sign needs a digit after it but none
// before, so ".5 V" passes and "12." does not. An empty unit accepts "5 A" as 5.
TEST_P(ValueTextTest, ParsesValuesWithSignPrefixAndUnit) {
  // 400 nines are too large for a double. The first 300 would fit, but the prefix T takes them to
  // about 1e312, so the scaled result has to be checked as well.
  const QString longDigits(400, u'9');
  const struct {
    QString text;
    const char* unit;
    bool allowTime;
    bool ok;
    double value;
  } cases[] = {
      {"  -1,234.5 mV", "V", false, true, -1.2345},
      {"+ 7 uV", "V", false, true, 7e-6},
      {QStringLiteral("1.5 \u00B5s"), "s", false, true, 1.5e-6},
      {"5 kHz", "Hz", false, true, 5000},
      {"2 MHz  ", "Hz", false, true, 2e6},
      {"5 ms", "s", false, true, 0.005},
      {"5 ms", "s", true, true, 0.005},
      {"5 m", "s", false, true, 0.005},  // without time words "m" is only a prefix
      {"5 m", "s", true, true, 300},
      {"2 h", "s", true, true, 7200},
      {"3 d", "s", true, true, 259200},
      {"1 w", "s", true, true, 604800},
      {"2 h", "s", false, false, 0},
      {"2 h", "V", true, false, 0},
      {"2 kh", "s", true, false, 0},
      {"5 min", "s", true, false, 0},
      {"1:02:03.5", "s", true, true, 3723.5},
      {"12.", "V", false, false, 0},
      {".5 V", "V", false, true, 0.5},
      {",5", "", false, true, 5},
      {"5 V x", "V", false, false, 0},
      {"5 A", "V", false, false, 0},
      {"5", "V", false, true, 5},
      {"5 A", "", false, true, 5},
      {"V", "V", false, false, 0},
      {"", "V", false, false, 0},
      {"- V", "V", false, false, 0},
      {"5 m V", "V", false, false, 0},
      {longDigits, "V", false, false, 0},
      {longDigits.left(300) + " T", "", false, false, 0},
      {longDigits.left(305) + ":00:00", "s", true, false, 0},  // hours beyond a double's seconds
  };
  for (const auto& c : cases) {
    double value = -99;
    const bool ok = zk::StringsParseValue(local(c.text), value, c.unit, c.allowTime);
    EXPECT_EQ(ok, c.ok) << c.text.toStdString() << " / " << c.unit;
    // A refused text leaves the value alone.
    EXPECT_DOUBLE_EQ(value, ok ? c.value : -99) << c.text.toStdString();
  }
}

TEST_P(ValueTextTest, NumbersInTheUsersNotationAndInTheFixedOne) {
  double value = -1;
  EXPECT_TRUE(zk::StringsToDouble(local("1,234,567.25"), value));
  EXPECT_DOUBLE_EQ(value, 1234567.25);
  EXPECT_TRUE(zk::StringsToDouble(local("-2.5e-3 V"), value));
  EXPECT_DOUBLE_EQ(value, -0.0025);
  // Text without a number counts as read and gives 0, as does one too small for a double. Overflow
  // returns false, and unlike StringsParseValue this function then writes 0 over the old value.
  EXPECT_TRUE(zk::StringsToDouble("abc", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(zk::StringsToDouble("1e-400", value));
  EXPECT_EQ(value, 0);
  value = 7;
  EXPECT_FALSE(zk::StringsToDouble("1e999", value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(zk::StringsToDouble("-" + QString(400, u'9'), value));
  EXPECT_EQ(value, 0);

  // The fixed notation ignores the user's separators.
  EXPECT_TRUE(zk::StringsToDoubleDot("1,234.5", value));
  EXPECT_DOUBLE_EQ(value, 1234.5);
  EXPECT_FALSE(zk::StringsToDoubleDot("1E+999", value));
  EXPECT_EQ(value, 0);
}

// The decimals shown are the displayed exponent less the resolution: 1234 Hz at exponent 3 and
// resolution 0 has three, "1.234", and at resolution 3 none, "1". Units such as "%" and "dBm" are
// shown at exponent 0 whatever is asked. An exponent without a prefix, like 1, still scales the
// number, and "?" takes the prefix's place.
TEST_P(ValueTextTest, FormatsValuesAtTheirExponentAndResolution) {
  const struct {
    double value;
    int16_t resolution, eng;
    const char* unit;
    const char* number;
    QString prefixAndUnit;
  } cases[] = {
      {0.0123, -4, -3, "V", "12.3", "mV"},
      {1234, 0, 3, "Hz", "1.234", "kHz"},
      {1234, 3, 3, "Hz", "1", "kHz"},
      {12.5, -1, 3, "%", "12.5", "%"},  // a unit without prefixes stays at exponent 0
      {-20, 0, 3, "dBm", "-20", "dBm"},
      {2.5, -1, 0, "", "2.5", ""},
      {5e-9, -9, -9, "s", "5", "ns"},
      {-0.00001, -1, 0, "V", "0.0", "V"},
      {1.5, -32768, 0, "V", "1.50000000000000000000", "V"},  // decimals are capped
      {7, 0, 1, "V", "0.7", "?V"},
  };
  for (const auto& c : cases) {
    QString prefixAndUnit = "stale";
    const QString number = zk::StringsFormatValue(c.value, c.resolution, c.eng, c.unit, prefixAndUnit);
    EXPECT_EQ(number, local(c.number)) << c.value << " " << c.unit;
    EXPECT_EQ(prefixAndUnit, c.prefixAndUnit) << c.value << " " << c.unit;
  }
}

// Exponents that are no multiple of three, or lie outside -18 through 15, have no prefix and give
// "?".
TEST(ValueTextPrefixes, ExponentsAndTextsOfThePrefixes) {
  zk::test::FixtureTexts texts{zk::test::unitTexts()};
  const struct {
    int16_t exponent;
    QString text;
  } cases[] = {{-18, "a"}, {-15, "f"}, {-12, "p"}, {-9, "n"}, {-6, "u"}, {-3, "m"},  {0, ""},   {3, "k"},
               {6, "M"},   {9, "G"},   {12, "T"},  {15, "P"}, {1, "?"},  {-21, "?"}, {18, "?"}, {-4, "?"}};
  for (const auto& c : cases) EXPECT_EQ(zk::StringsPrefixText(c.exponent), c.text) << c.exponent;

  // The first character decides, so a prefix may be followed by its unit, as in "THz". An unknown
  // letter or an empty text gives 0, the same as no prefix.
  const struct {
    QString text;
    int16_t exponent;
  } letters[] = {{"a", -18}, {"f", -15}, {"p", -12}, {"n", -9}, {"u", -6}, {QStringLiteral("\u00B5V"), -6},
                 {"m", -3},  {"k", 3},   {"K", 3},   {"M", 6},  {"G", 9},  {"THz", 12},
                 {"P", 0},   {"x", 0},   {"", 0}};
  for (const auto& c : letters)
    EXPECT_EQ(zk::StringsPrefixExponent(c.text), c.exponent) << c.text.toStdString();
}

// In "12.345" mode 0 gives the place of the first digit, 1, mode 1 that of the third, -1, and mode
// 2 that of the last, -3. The trailing zeros of "1200" do not count, so its last place is 2. A
// huge exponent stops at 32767 instead of wrapping in 16 bits.
TEST(ValueTextDigits, ExponentOfTheSignificantDigits) {
  const struct {
    const char* text;
    int16_t mode0, mode1, mode2;
  } cases[] = {
      {"12.345", 1, -1, -3}, {"1200", 3, 2, 2}, {"5E-3", -3, -3, -3},
      {"-0.05", -2, -2, -2}, {"0", 0, 0, 0},    {"0.000", -3, -3, -3},
      {"1.5e3", 3, 2, 2},    {"", 0, 0, 0},     {"9e99999", 32767, 32767, 32767},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zk::StringsDigitExponent(c.text, 0), c.mode0) << c.text;
    EXPECT_EQ(zk::StringsDigitExponent(c.text, 1), c.mode1) << c.text;
    EXPECT_EQ(zk::StringsDigitExponent(c.text, 2), c.mode2) << c.text;
    // A mode outside 0 to 2 acts like mode 2.
    EXPECT_EQ(zk::StringsDigitExponent(c.text, 7), c.mode2) << c.text;
  }
}

TEST(NumberText, LeadingNumberRuleAndFixedFormat) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } reads[] = {
      {"  42abc", true, 42}, {"-.5", true, -0.5}, {"+3.25E2x", true, 325}, {"7e", true, 7},
      {"7e+", true, 7},      {"x1", true, 0},     {"-", true, 0},          {"1e999", false, 0},
      {"0e999999", true, 0}, {"1e-999", true, 0},
  };
  // Overflow is the one failure, and it sets the value to 0. "0e999999" is no overflow, since a
  // zero stays zero under any exponent, and an exponent mark without digits is ignored.
  for (const auto& c : reads) {
    double value = -1;
    EXPECT_EQ(zk::readLeadingNumber(QString(c.text), value), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  // The last argument is the least number of digits before the separator: 5.5 is filled up to
  // "05,5", while 123 is not cut to two. A value that rounds to zero loses its minus.
  EXPECT_EQ(zk::formatFixed(5.5, 1, u',', 2), "05,5");
  EXPECT_EQ(zk::formatFixed(123, 0, u'.', 2), "123");
  EXPECT_EQ(zk::formatFixed(-0.04, 1, u'.'), "0.0");
  EXPECT_EQ(zk::formatFixed(-1.5, 2, u'.'), "-1.50");
  // Large values are written out in full, without an exponent: 1e300 takes 301 digits.
  EXPECT_EQ(zk::formatFixed(1e300, 0, u'.').size(), 301);
}

}  // namespace
