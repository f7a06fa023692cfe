/*
 * Checks how texts are found by id and completed: arguments are filled in first, then the
 * placeholders @1, @2 and @3 are expanded. @1 and @2 stand for texts 12311 and 12312, and @3 for
 * the model name or, with no model known, the same word as @2. These words can hold placeholders
 * themselves, so expansion has to end even when they lead back to each other.
 */
#include "services/core/texts/lang.h"

#include <gtest/gtest.h>

#include "services/core/hooks/scoped_hooks.h"
#include "zktest/text_fixture.h"

namespace {

using zk::test::FixtureTexts;

class LangTest : public ::testing::Test {
 protected:
  zk::ScopedHooks<zk::LangInstrumentHooks> instrument_{zk::langInstrumentHooks()};
  FixtureTexts texts{{{12311, "Line"}, {12312, "Scope"}}};
};

TEST_F(LangTest, ExpandsThePlaceholdersAndKeepsEveryOtherAt) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"@1 w @3", "Line w Scope"},  // nothing connected: @3 is the instrument word
      {"@2", "Scope"},
      {"@", "@"},
      {"end@", "end@"},
      {"@@1", "@Line"},
      {"@x", "@x"},
      {"@4@0", "@4@0"},
      {"a@1b@2c", "aLinebScopec"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(zk::LangExpand(c.text), c.expected) << c.text;
}

TEST_F(LangTest, ModelNameStandsForAtThreeOnceAModelIsKnown) {
  zk::langInstrumentHooks().modelCode = [] { return zk::InstrumentModel::kP59; };
  zk::langInstrumentHooks().modelName = [](zk::InstrumentModel code) {
    return QString("Model %1").arg(static_cast<int>(code));
  };
  EXPECT_EQ(zk::LangExpand("@3 / @2"), "Model 18 / Scope");
}

TEST_F(LangTest, WordsThatLeadBackToThemselvesStopInsteadOfRecursing) {
  texts.set(12311, "the @2 line");
  EXPECT_EQ(zk::LangExpand("@1"), "the Scope line");  // a chain that ends is expanded fully

  texts.set(12311, "A@2");
  texts.set(12312, "B@1");
  // @1 gives "A" and goes on to @2, which gives "B" and an @1 that is already being expanded and
  // so stays as written: "AB@1". With no model known, @3 gives the same as @2.
  EXPECT_EQ(zk::LangExpand("@1|@2|@3"), "AB@1|BA@2|BA@2");

  texts.set(12311, "x@1");
  // A word is blocked only inside its own expansion, so the second @1 is expanded afresh.
  EXPECT_EQ(zk::LangExpand("@1@1"), "x@1x@1");
}

TEST_F(LangTest, MissingIdsGiveTheEmptyTextOrTheExpandedDefault) {
  EXPECT_EQ(zk::LangText(10999), "");
  EXPECT_EQ(zk::LangTextOr(10999, "no @2"), "no Scope");
  EXPECT_EQ(zk::LangText1(10999, "arg"), "");
  texts.set(10998, "Ready @2");
  EXPECT_EQ(zk::LangText(10998), "Ready Scope");
  EXPECT_EQ(zk::LangTextOr(10998, "unused"), "Ready Scope");
}

TEST_F(LangTest, ArgumentsAreFilledBeforeExpansion) {
  texts.set(10990, "Saved %s on the @1.");
  texts.set(10991, "%s then %s");
  // The @3 comes from the argument and is still expanded, because the argument is in place before
  // expansion starts.
  EXPECT_EQ(zk::LangText1(10990, "@3 file"), "Saved Scope file on the Line.");
  EXPECT_EQ(zk::LangText2(10991, "first", "second"), "first then second");
}

TEST_F(LangTest, ScreenMemoryIdsDependOnTheModelsMemoryCount) {
  auto& hooks = zk::langInstrumentHooks();
  // With a count of 0 or 1 the index plays no part and the id stays 14900; with 21 memories the
  // index is added to 15617, so index 3 gives 15620.
  for (int16_t count : {0, 1}) {
    hooks.screenMemoryCount = [count] { return count; };
    for (int16_t i : {0, 3, 20}) EXPECT_EQ(zk::LangScreenMemoryTextId(i), 14900) << count << " " << i;
  }
  hooks.screenMemoryCount = [] { return int16_t{21}; };
  EXPECT_EQ(zk::LangScreenMemoryTextId(0), 15617);
  EXPECT_EQ(zk::LangScreenMemoryTextId(3), 15620);
}

}  // namespace
