/*
 * Checks lookup and joining on a small made-up table, so the rules are tested apart from the
 * shipped wording. The fixture holds one id group per rule, with gaps between groups so that
 * chains do not run into each other. The last tests cover the length limit and the highest
 * possible id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text_lookup.h"

namespace {

using zk::texts::kMaxTextChars;
using zk::texts::TextEntry;
using zk::texts::TextTable;

// These two strings must stay above kFixture: it stores their c_str() pointers, and objects in one
// file are initialised in order of definition.
const std::string kLong(1500, 'a');
const std::string kLongContinued = std::string(1500, 'b') + "_";

// Keep the ids ascending, since load does a binary search.
const TextEntry kFixture[] = {
    {100, "_"},
    {101, "next of a lone underscore"},
    {200, "Side A_"},
    {201, " "},
    {300, "x_"},
    {400, "Line one _"},
    {401, "and line two."},
    {500, "chain_"},
    {501, " goes on_"},
    {502, "_"},
    {503, " and ends"},
    {600, ""},
    {700, kLongContinued.c_str()},
    {701, kLong.c_str()},
    {800, "double__"},
    {801, "_"},
    {802, "tail"},
};

TEST(TextTable, JoinsContinuedEntries) {
  const TextTable table(kFixture);
  struct Case {
    int32_t id;
    const char* joined;
  } cases[] = {
      {100, "_"},  // one character never continues
      {101, "next of a lone underscore"},
      {200, "Side A"},  // a one-character entry only drops the "_"
      {300, "x_"},      // the next id is missing: the "_" stays
      {400, "Line one and line two."},
      {500, "chain goes on"},  // "_" alone takes the last "_" and ends it
      {800, "doubletail"},     // one "_" removed per step, the next one continues
  };
  // For id 800, "double__" loses one "_" at 801 and the other at 802, where "tail" is appended.
  for (const auto& c : cases) {
    const auto text = table.joined(c.id);
    ASSERT_TRUE(text.has_value()) << c.id;
    EXPECT_EQ(*text, c.joined) << c.id;
  }
}

TEST(TextTable, MissingAndEmptyEntriesAreMissing) {
  const TextTable table(kFixture);
  // The ids lie before the first entry, in gaps and past the last one; 600 exists but is empty.
  for (int32_t id : {0, 99, 102, 301, 600, -1, INT32_MAX}) {
    EXPECT_FALSE(table.load(id).has_value()) << id;
    EXPECT_FALSE(table.joined(id).has_value()) << id;
  }
}

TEST(TextTable, OverlongChainIsCutToTheTextLimit) {
  const TextTable table(kFixture);
  const auto text = table.joined(700);
  ASSERT_TRUE(text.has_value());
  // Uncut, the chain would be 1500 + 1500 characters; the cut keeps all of the first part and 547
  // of the second.
  EXPECT_EQ(text->size(), kMaxTextChars);
  EXPECT_EQ(text->substr(0, 1500), std::string(1500, 'b'));
  EXPECT_EQ(text->back(), 'a');
}

TEST(TextTable, OverlongEntryIsCutWhenLoaded) {
  const std::string huge(5000, 'z');
  const TextEntry entries[] = {{1, huge.c_str()}};
  const TextTable table(entries);
  EXPECT_EQ(table.load(1)->size(), kMaxTextChars);
  EXPECT_EQ(table.joined(1)->size(), kMaxTextChars);
}

// The id cannot be raised further without overflowing, so joining stops and the "_" stays.
TEST(TextTable, ChainAtTheLastPossibleIdStops) {
  const TextEntry entries[] = {{INT32_MAX, "end_"}};
  const TextTable table(entries);
  EXPECT_EQ(*table.joined(INT32_MAX), "end_");
}

}  // namespace
