// Reading automation command texts: the split into word and argument, the
// readings' places, the error number, and the status texts.
#include <gtest/gtest.h>

#include <string>

#include "services/ui/commands/dde_args.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;

// A blank at the very start ends the word at once, so " Screen" has an empty word. In "Wait:12:30"
// the second separator stays with the argument.
TEST(DdeArgsTest, TheWordEndsAtTheFirstBlankOrElseAtTheSecondTimeSeparator) {
  // Fixes the time separator, so the result does not depend on the machine's locale.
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
  // Two entries more than there are places, alternating 1 and 2 and starting with 1, so even
  // indexes hold 1.
  for (int i = 0; i < kDdeReadingPlaces + 2; ++i) argument += i % 2 == 0 ? "1," : "2,";
  // Drops the trailing comma.
  argument.chop(1);
  DdeReadingIds ids{};
  bool copy = false;
  ASSERT_TRUE(DdeParseReadingArgs(argument, ids, copy));
  EXPECT_TRUE(copy);
  EXPECT_EQ(ids[0], kDdeReadingId1);
  EXPECT_EQ(ids[1], kDdeReadingId2);
  EXPECT_EQ(ids[30], kDdeReadingId1);
  EXPECT_EQ(ids[31], 0) << "the 32nd place holds \"2,1,2\"";

  // The argument is cut in place at the first "NoClip", so the later 1 is never read, and the
  // blank left in the second place gives 0.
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

// A number in the argument must fill it completely, so "12x" is refused. With an empty argument
// the digits come from the word and what follows them is ignored, so "Error12x" gives 12; no
// digits give 0.
TEST(DdeArgsTest, TheErrorNumberIsAWholeNumberOf16BitsAndNothingAfterIt) {
  const struct {
    const char *word, *argument;
    bool accepted;
    int16_t code;
  } cases[] = {
      {"Error", "12", true, 12},
      {"Error", "+12", true, 12},
      {"Error", "-32768", true, -32768},
      {"Error", "32767", true, 32767},
      {"Error", "12x", false, 0},
      {"Error", "12 3", false, 0},
      {"Error", "1.5", false, 0},
      {"Error", "x12", false, 0},
      {"Error", "-", false, 0},
      {"Error", "32768", false, 0},
      {"Error", "99999", false, 0},
      // Glued to the word, the digits end where the word's digits end.
      {"Error", "", true, 0},
      {"Error12", "", true, 12},
      {"Error12x", "", true, 12},
      {"ErrorX", "", true, 0},
      {"Error-7", "", true, -7},
      {"Error99999", "", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " | " + c.argument);
    // No accepted case expects -1, so a call that succeeds without writing the code is caught.
    int16_t code = -1;
    EXPECT_EQ(DdeErrorNumber(c.word, c.argument, code), c.accepted);
    // The code is left unchecked after a refusal.
    if (c.accepted) {
      EXPECT_EQ(code, c.code);
    }
  }
}

}  // namespace
