// Reading automation command texts: the split into word and argument, the
// readings' places, and the status texts.
#include <gtest/gtest.h>

#include "services/ui/commands/dde_args.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;

TEST(DdeArgsTest, TheWordEndsAtTheFirstBlankOrElseAtTheSecondTimeSeparator) {
  LocaleValues colon;
  colon.timeSep = u':';
  zk::test::ScopedLocale locale{colon};
  const struct {
    const char *text, *word, *argument;
  } cases[] = {
      {"Waveform A,B", "Waveform", "A,B"},
      {"Reading   1, 2  ", "Reading", "1, 2"},
      {"Screen", "Screen", ""},
      {" Screen", "", "Screen"},
      {"Error12", "Error12", ""},
      {"Wait:12:30", "Wait:12", ":30"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const DdeCommand command = DdeSplitCommand(c.text);
    EXPECT_EQ(command.word, c.word) << c.text;
    EXPECT_EQ(command.argument, c.argument) << c.text;
  }
}

TEST(DdeArgsTest, ReadingsTakeTheirPlacesAndTheLastPlaceKeepsTheRest) {
  QString argument;
  for (int i = 0; i < kDdeReadingPlaces + 2; ++i) argument += i % 2 == 0 ? "1," : "2,";
  argument.chop(1);
  DdeReadingIds ids{};
  bool copy = false;
  ASSERT_TRUE(DdeParseReadingArgs(argument, ids, copy));
  EXPECT_TRUE(copy);
  EXPECT_EQ(ids[0], kDdeReadingId1);
  EXPECT_EQ(ids[1], kDdeReadingId2);
  EXPECT_EQ(ids[30], kDdeReadingId1);
  EXPECT_EQ(ids[31], 0) << "the 32nd place holds \"2,1,2\"";

  QString cut = QStringLiteral("2, NoClip, 1 NoClip");
  ASSERT_TRUE(DdeParseReadingArgs(cut, ids, copy));
  EXPECT_FALSE(copy);
  EXPECT_EQ(cut, "2, ");
  EXPECT_EQ(ids[0], kDdeReadingId2);
  EXPECT_EQ(ids[1], 0);

  QString noclipLower = QStringLiteral("1,noclip");
  ASSERT_TRUE(DdeParseReadingArgs(noclipLower, ids, copy));
  EXPECT_TRUE(copy) << "the word is matched with its case";
  QString empty;
  EXPECT_FALSE(DdeParseReadingArgs(empty, ids, copy));
}

}  // namespace
