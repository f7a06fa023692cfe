/*
 * Checks the text helpers for aligning numbers, completing paths, making text printable, and
 * replacing and counting parts, mostly through tables of inputs and expected texts.
 */
#include "services/core/strings/text_helpers.h"

#include <gtest/gtest.h>

#include "zktest/text_fixture.h"

namespace {

// In each row the two halves join to the whole text again. A decimal sign wins over colons, so
// "1:02:03.5" splits before ".5"; without one the split is at the second colon, and "1:02", with a
// single colon, stays whole.
TEST(TextHelpers, SplitsNumbersForAlignment) {
  zk::LocaleValues comma;
  comma.decimalSep = u',';
  comma.thousandSep = u'.';
  const struct {
    const char* text;
    const char* separator;
    const char* before;
    const char* after;
  } cases[] = {
      {"12.5", "", "12", ".5"},       {"12", "", "12", ""},
      {"1:02:03", "", "1:02", ":03"}, {"1:02", "", "1:02", ""},
      {".5", "", "", ".5"},           {"", "", "", ""},
      {"3,25", ",", "3", ",25"},      {"1:02:03.5", "", "1:02:03", ".5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zk::StringsBeforeDecimal(c.text, c.separator), c.before) << c.text;
    EXPECT_EQ(zk::StringsAfterDecimal(c.text, c.separator), c.after) << c.text;
  }
  // An empty separator stands for the decimal sign of the locale in force, so with a comma there
  // "3.25" is no longer split.
  zk::test::ScopedLocale locale{comma};
  EXPECT_EQ(zk::StringsAfterDecimal("3,25", ""), ",25");
  EXPECT_EQ(zk::StringsBeforeDecimal("3.25", ""), "3.25");
}

TEST(TextHelpers, PathsAndQuoting) {
  zk::test::FixtureTexts texts{zk::test::unitTexts()};
  EXPECT_EQ(zk::StringsAddBackslash(""), "/");
  EXPECT_EQ(zk::StringsAddBackslash("/data"), "/data/");
  EXPECT_EQ(zk::StringsAddBackslash("/data/"), "/data/");
  EXPECT_EQ(zk::StringsDropBackslash("/data//"), "/data/");
  EXPECT_EQ(zk::StringsDropBackslash("/data"), "/data");
  EXPECT_EQ(zk::StringsParenthesize("mV"), "(mV)");
  // The length stays the same: the micro sign becomes "u", and the tab, the line feed, U+00FF and
  // the euro sign each become one blank.
  EXPECT_EQ(zk::StringsPrintable(QStringLiteral("a\tb\u00B5\u00FF~\u20AC\n")), "a bu ~  ");
}

TEST(TextHelpers, ReplaceCountAndSplit) {
  // The search runs from left to right without overlap, so "aaa" with "aa" replaced by "b" gives
  // "ba". An empty search text changes nothing.
  const struct {
    const char *text, *find, *replacement, *expected;
  } replaces[] = {
      {"aaa", "aa", "b", "ba"}, {"", "a", "b", ""}, {"abc", "", "x", "abc"}, {"a.b.c", ".", "", "abc"}};
  for (const auto& c : replaces)
    EXPECT_EQ(zk::StringsReplace(c.text, c.find, c.replacement), c.expected) << c.text;

  // An empty text has no parts, but an empty stretch between two separators counts as one.
  EXPECT_EQ(zk::StringsCountParts("", u','), 0);
  EXPECT_EQ(zk::StringsCountParts("a", u','), 1);
  EXPECT_EQ(zk::StringsCountParts("a,,b", u','), 3);
}

}  // namespace
