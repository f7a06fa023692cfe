// The field and number syntax as plain functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "comma_locale.h"
#include "table_syntax.h"

using namespace zktable;

namespace {

// One lookup into a line. Groups count from 1 and indexes from 0, and a null expected value
// differs from "": null demands the Missing state, while "" demands a field that is found and
// blank.
struct FieldCase {
  const char* line;
  int group;
  int index;
  const char* expected;  // null: missing
};

TEST(TableFields, LookupByGroupAndIndex) {
  const FieldCase cases[] = {
      {"a,b,,c,d", 1, 0, "a"},
      {"a,b,,c,d", 1, 1, "b"},
      {"a,b,,c,d", 1, 2, nullptr},  // the empty field between groups
      {"a,b,,c,d", 2, 0, "c"},
      {"a,b,,c,d", 2, 1, "d"},
      {"a,b,,c,d", 3, 0, nullptr},
      {"a,b,,c,d", 0, 1, "b"},  // below 1 reads group 1
      {"a,b,,c,d", -5, 0, "a"},
      {"  a  , b ", 1, 0, "a"},  // blanks around a field are dropped
      {"  a  , b ", 1, 1, "b"},
      {"\"x,y\",2,,3", 1, 0, "\"x,y\""},  // quotes protect separators
      {"\"x,y\",2,,3", 1, 1, "2"},
      {"\"x,,y\",2,,3", 2, 0, "3"},
      {"\"open,2,,3", 1, 0, "\"open,2,,3"},  // an open quote runs to the end
      {"\"open,2,,3", 2, 0, nullptr},
      {"a, ,b", 1, 1, ""},  // a blank field is there, but empty
      {"a,,", 2, 0, nullptr},
      {"", 1, 0, nullptr},
      {",a", 1, 0, nullptr},
      {",a", 1, 1, "a"},
  };
  for (const FieldCase& c : cases) {
    const GroupFields group(c.line, ',', c.group);
    const Field f = group.at(c.index);
    // Each case is read twice, through at() and through split(), and both must agree in state and
    // text. Cases past the end of a group, such as group 3 of "a,b,,c,d", also need the untouched
    // slots to read as Missing. A new case must keep its index below 8.
    Field all[8];
    group.split(all, 8);
    EXPECT_EQ(all[c.index].state, f.state) << c.line << " g" << c.group << " f" << c.index;
    EXPECT_EQ(all[c.index].text, f.text) << c.line << " g" << c.group << " f" << c.index;
    if (c.expected == nullptr) {
      EXPECT_EQ(f.state, Field::State::Missing) << c.line << " g" << c.group << " f" << c.index;
    } else {
      EXPECT_TRUE(f.found()) << c.line << " g" << c.group << " f" << c.index;
      EXPECT_EQ(f.text, c.expected) << c.line << " g" << c.group << " f" << c.index;
    }
  }
}

// Only the outer pair goes: doubled quotes inside stay doubled, and a lone quote is no pair, so it
// stays as text.
TEST(TableFields, ValueFieldDropsOnePairOfQuotes) {
  EXPECT_EQ(valueField(GroupFields("\"Title\",\"My \"\"x\"\"\"", ',', 1)).text, "My \"\"x\"\"");
  EXPECT_EQ(valueField(GroupFields("\"Title\",\"\"", ',', 1)).text, "");
  EXPECT_EQ(valueField(GroupFields("\"Title\",\"", ',', 1)).text, "\"");
  EXPECT_EQ(valueField(GroupFields("\"Date\",1/5/01", ',', 1)).text, "1/5/01");
}

// The limit is 8190 characters, and one more gives TooLong, a state apart from Missing. Blanks are
// dropped before the length counts: 2 + 8190 + 2 characters between separator and line end still
// pass.
TEST(TableFields, LongestFieldAndOneMore) {
  const std::string longest(8190, '7');
  EXPECT_TRUE(GroupFields("1;" + longest, ';', 1).at(1).found());
  EXPECT_EQ(GroupFields("1;" + longest + "7", ';', 1).at(1).state, Field::State::TooLong);
  EXPECT_TRUE(GroupFields("1;  " + longest + "  ", ';', 1).at(1).found());
}

// The first field of the group is not counted, so "0.1,2,3,4" gives 3, and a group holding only
// "0.1" gives 0.
TEST(TableFields, ValueFieldCount) {
  const struct {
    const char* line;
    int group;
    int count;
  } cases[] = {
      {"0.1,2", 1, 1},          {"0.1,2,3,4", 1, 3}, {"0.1,2,3,4,5", 1, 4}, {"0.1,2,,0.1,5,6", 1, 1},
      {"0.1,2,,0.1,5,6", 2, 2}, {"0.1", 1, 0},       {"0.1,2,", 1, 1},  // a trailing separator opens no curve
      {"0.1,2,  ", 1, 1},       {"0.1,2, ,3", 1, 3},                    // a blank inside the row still counts
      {"\"a,b\",2", 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GroupFields(c.line, ',', c.group).valueFieldCount(), c.count) << c.line;
}

// The longest leading number counts and the rest is ignored: "0.5.3" gives 0.5 and "1e" gives 1.
// Text without a leading number gives 0 instead of an error, so a caller cannot tell "abc" from
// "0" by the result.
TEST(TableNumbers, ParseAnyDecimalCharacter) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5},
      {"1,5", 1.5},
      {"-2,25E-03", -2.25e-3},
      {"+3", 3.0},
      {"1E+308", 1e308},
      {"#NAN", 0.0},
      {"abc", 0.0},
      {"", 0.0},
      {"1E999", inf},
      {"-1e999", -inf},
      {"1E-999", 0.0},
      {"0.5.3", 0.5},
      {"1e", 1.0},
      {"+-1", 0.0},
      {".25", 0.25},
      {"1'000", 1.0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
  // Needs signbit, because -0.0 == 0.0 would hide a lost sign on underflow.
  EXPECT_TRUE(std::signbit(parseNumber("-1E-999")));
  // Range errors must also be caught without an exponent: 400 nines exceed the largest double, and
  // a 1 after 400 zeros lies below the smallest.
  const std::string digits(400, '9');
  EXPECT_EQ(parseNumber(digits), inf);
  EXPECT_EQ(parseNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// The result is the written exponent minus the count of decimals: "2.000000E-03" gives -3 - 6 =
// -9, and "1,50E+02" gives 2 - 2 = 0. Huge exponents are clamped to 999 either way, and text
// without a decimal character reports '.'.
TEST(TableNumbers, DecimalCharacterAndLastDigit) {
  const struct {
    const char* text;
    char decimal;
    int exponent;
  } cases[] = {
      {"0.001", '.', -3},
      {"2.000000E-03", '.', -9},
      {"12", '.', 0},
      {"1,5", ',', -1},
      {"1,50E+02", ',', 0},
      {"5E-04", '.', -4},
      {"4,E-01", ',', -1},
      {"-0.25e1", '.', -1},
      {"1E99999999999", '.', 999},
      {"1E-99999999999", '.', -999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimalCharOf(c.text), c.decimal) << c.text;
    EXPECT_EQ(lastDigitExponent(c.text, c.decimal), c.exponent) << c.text;
  }
  // The decimal character of the X text also reads the Y text.
  EXPECT_EQ(lastDigitExponent("2.5", ','), 0);
}

TEST(TableNumbers, NumericLines) {
  EXPECT_TRUE(isNumericLine("1,5;2,3"));
  EXPECT_TRUE(isNumericLine("0.000\t1.5"));
  EXPECT_TRUE(isNumericLine(" 1.5, 2.3 "));
  EXPECT_TRUE(isNumericLine("-1.5E-03;2"));
  EXPECT_FALSE(isNumericLine("1,5;2,3|4"));
  EXPECT_FALSE(isNumericLine("Time,Volt"));
  // Separators alone do not make a numeric line.
  EXPECT_FALSE(isNumericLine(",;"));
  EXPECT_FALSE(isNumericLine(""));
}

// The prefix is the power of ten of the last digit to write, the same quantity lastDigitExponent
// reads back.
struct FormatCase {
  double value;
  int16_t prefix;
  char decimal;
  const char* text;
};

// Shared so that the same table can run under the default locale and under one with a decimal
// comma.
void expectFormats(const FormatCase* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const FormatCase& c = cases[i];
    NumberWriter writer(c.decimal);
    std::string out;
    writer.append(out, c.value, c.prefix);
    EXPECT_EQ(out, c.text) << c.value << " prefix " << c.prefix;
  }
}

// Decimals are the value's exponent minus the prefix: 0.375 is 3.75E-01, so prefix -3 gives -1 + 3
// = 2 of them. At prefix -1 none remain, yet the decimal character stays. 0.0004 rounds to zero at
// -3 and takes its exponent from the prefix. An unset prefix gives six decimals, and infinities
// become finite text that parseNumber can read.
const FormatCase kFormats[] = {
    {0.375, -3, ',', "3,75E-01"},
    {0.375, -1, ',', "4,E-01"},
    {0.375, kPrefixNotSet, ',', "3,750000E-01"},
    {0.0004, -3, ',', "0,E-03"},
    {0.375, -3, '.', "3.75E-01"},
    {-12.5, -1, '.', "-1.25E+01"},
    {2e-3, -3, '.', "2.E-03"},
    {1.5e100, 99, '.', "1.5E+100"},
    {std::numeric_limits<double>::infinity(), -3, ',', "1E+308"},
    {-std::numeric_limits<double>::infinity(), -3, ',', "-1E+308"},
    {std::numeric_limits<double>::quiet_NaN(), -3, ',', "#NAN"},
};

TEST(TableNumbers, Formatting) { expectFormats(kFormats, std::size(kFormats)); }

// Taken literally, prefix -32000 would ask for 32003 decimals of 1e3. The output must stay short
// and never be empty, whatever the prefix.
TEST(TableNumbers, HostilePrefixesStayBounded) {
  for (const int16_t prefix :
       {int16_t{-32000}, int16_t{32000}, int16_t{-400}, int16_t{400}, int16_t{-32768}}) {
    for (const double value : {0.0, 1e3, -1e-300, 1.7e308}) {
      NumberWriter writer('.');
      std::string out;
      writer.append(out, value, prefix);
      EXPECT_LT(out.size(), 128u) << value << " prefix " << prefix;
      EXPECT_FALSE(out.empty());
    }
  }
}

// Numbers never follow the process locale, in either direction.
TEST(TableNumbers, CommaLocaleChangesNothing) {
  if (!zk::test::useCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma";
  expectFormats(kFormats, std::size(kFormats));
  EXPECT_EQ(parseNumber("1.5"), 1.5);
  EXPECT_EQ(parseNumber("1,5"), 1.5);
  EXPECT_EQ(lastDigitExponent("0.001", decimalCharOf("0.001")), -3);
  // The locale belongs to the whole process, so it is put back for later tests. The EXPECT checks
  // above do not return on failure, so this line is still reached.
  std::setlocale(LC_ALL, "C");
}

TEST(TableTexts, QuotedTextsCannotBreakTheRow) {
  std::string out;
  // The micro byte becomes u, inner double quotes become single ones, and CR and LF each become a
  // blank, hence the two blanks before B.
  appendQuoted(out, "Time (\xB5s) \"A\"\r\nB");
  EXPECT_EQ(out, "\"Time (us) 'A'  B\"");
}

// A u becomes the micro sign only when the unit follows and no letter precedes: "5us/div" changes,
// "Bus" does not. In new cases, a unit starting with a hex digit letter, such as A, needs a split
// literal, or the \xB5 escape would swallow it.
TEST(TableTexts, MicroSignRestoredBeforeItsUnit) {
  const struct {
    const char* title;
    const char* unit;
    const char* expected;
  } cases[] = {
      {"Time (us)", "s", "Time (\xB5s)"},
      {"us", "s", "\xB5s"},
      {"Voltage [uV]", "V", "Voltage [\xB5V]"},
      {"5us/div", "s", "5\xB5s/div"},
      {"Bus status", "s", "Bus status"},  // inside a word it is a letter
      {"Output", "", "Output"},           // no unit, nothing to restore
      {"u", "s", "u"},
      {"uV and uV", "V", "\xB5V and \xB5V"},
  };
  for (const auto& c : cases) EXPECT_EQ(restoreMicro(c.title, c.unit), c.expected) << c.title;
}

}  // namespace
