#include "services/core/strings/text_helpers.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <vector>

#include "services/core/strings/text_widths.h"
#include "zktest/text_fixture.h"

namespace {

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
  EXPECT_EQ(zk::StringsPrintable(QStringLiteral("a\tb\u00B5\u00FF~\u20AC\n")), "a bu ~  ");
}

TEST(TextHelpers, ReplaceCountAndSplit) {
  const struct {
    const char *text, *find, *replacement, *expected;
  } replaces[] = {
      {"aaa", "aa", "b", "ba"}, {"", "a", "b", ""}, {"abc", "", "x", "abc"}, {"a.b.c", ".", "", "abc"}};
  for (const auto& c : replaces)
    EXPECT_EQ(zk::StringsReplace(c.text, c.find, c.replacement), c.expected) << c.text;

  EXPECT_EQ(zk::StringsCountParts("", u','), 0);
  EXPECT_EQ(zk::StringsCountParts("a", u','), 1);
  EXPECT_EQ(zk::StringsCountParts("a,,b", u','), 3);

  EXPECT_EQ(zk::StringsSplitLines("abc"), QStringList{"abc"});
  EXPECT_EQ(zk::StringsSplitLines("a\nb\n"), (QStringList{"a", "b", ""}));
  EXPECT_EQ(zk::StringsSplitLines("a\r\nb"), (QStringList{"a\r", "b"}));
  EXPECT_EQ(zk::StringsSplitLines(QString(5000, u'\n')).size(), 5001);  // no fixed limit
}

TEST(TextWidths, WidestTextAndItsPartsAroundTheSeparator) {
  const QFontMetricsF metrics{QFont("DejaVu Sans", 12)};
  const std::vector<QString> texts{"1.5", "", "100.25", "7"};
  const auto width = [&](const char* t) { return qRound(metrics.horizontalAdvance(t)); };
  EXPECT_EQ(zk::StringsMaxWidth(metrics, texts), width("100.25"));
  EXPECT_EQ(zk::StringsMaxWidthBeforeSep(metrics, texts, ""), width("100"));
  EXPECT_EQ(zk::StringsMaxWidthAfterSep(metrics, texts, ""), width(".25"));
  EXPECT_EQ(zk::StringsMaxWidth(metrics, {}), 0);
  EXPECT_EQ(zk::StringsMaxWidth(metrics, std::vector<QString>{"", ""}), 0);

  const int height = qRound(metrics.height());
  EXPECT_EQ(zk::DblkLineSpacing(metrics, 0), height / 2 + 2);
  EXPECT_EQ(zk::DblkLineSpacing(metrics, 500), 500);
  EXPECT_EQ(zk::DblkHalfLineHeight(metrics), (height + 1) / 2);
}

}  // namespace
