// Checks over the whole table this library ships.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "text_lookup.h"
#include "text_table.h"

namespace {

using zk::texts::kMaxTextChars;
using zk::texts::languageTable;
using zk::texts::TextTable;

TEST(LanguageTable, IdsAreSortedUniqueAndInTheProgramRange) {
  const auto table = languageTable();
  // Without this check an empty table would pass the loop below unnoticed.
  ASSERT_FALSE(table.empty());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int32_t id = table[i].id;
    EXPECT_TRUE(id == 8000 || (id >= 10000 && id <= 19999)) << id;  // English has no geometry entries
    if (i > 0) {
      // Strictly less covers both sorting and uniqueness. The binary search in load relies on the
      // order, and an entry out of place could be missed.
      EXPECT_LT(table[i - 1].id, id) << "at index " << i;
    }
  }
}

TEST(LanguageTable, EntriesAndContinuedChainsFitTheTextLimit) {
  const auto table = languageTable();
  const TextTable lookup(table);
  for (const auto& entry : table) {
    // Asserted, not expected, because strlen must not run on a null pointer.
    ASSERT_NE(entry.text, nullptr) << entry.id;
    const std::size_t length = std::strlen(entry.text);
    EXPECT_GT(length, 0u) << entry.id;  // an empty entry would read as missing
    EXPECT_LE(length, kMaxTextChars) << entry.id;

    // Walk the chain by hand, uncapped, so that a chain the lookup would have
    // to cut shows up here.
    std::size_t chain = length;
    int32_t next = entry.id;
    std::string_view tail(entry.text);
    while (tail.size() >= 2 && tail.back() == '_') {
      const auto more = lookup.load(++next);
      if (!more) break;
      // The "_" goes and the next entry's length is added: 10 characters ending in "_" followed by
      // 13 give 10 - 1 + 13 = 22. A one-character entry adds nothing.
      chain = chain - 1 + (more->size() > 1 ? more->size() : 0);
      tail = *more;
    }
    EXPECT_LE(chain, kMaxTextChars) << entry.id;
  }
}

// Any "@" in a text must be followed by 1, 2 or 3, so a literal "@" in a wording fails here too.
TEST(LanguageTable, PlaceholdersAreOnlyTheThreeTheProgramKnows) {
  for (const auto& entry : languageTable()) {
    const std::string_view text(entry.text);
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
      // Stops the test at a final "@", before the next line would read past the end of the view.
      ASSERT_LT(at + 1, text.size()) << entry.id;
      EXPECT_TRUE(text[at + 1] >= '1' && text[at + 1] <= '3') << entry.id;
    }
  }
}

// Compares joined texts byte for byte, including padding and line breaks. The degree sign is split
// from the "C" because a hex escape takes every hex digit that follows, and "C" is one. The single
// space at 15237 shows that a one-character entry counts as present.
TEST(LanguageTable, HoldsTheFixedWordings) {
  struct Case {
    int32_t id;
    const char* text;
  } cases[] = {
      {8000, "ENU"},
      {10016, "Version: %s"},
      {10131, "Printing page %s of %s. Please wait ..."},
      {11001, "Title        "},  // table captions are written padded to 13
      {11702, "Cancel dialog box. Changes will have no effect."},
      {12441, "Display &Screen"},
      {12496, "&What's This?"},
      {12500, "Not enough memory to complete this operation."},  // failures, lack of memory among them
      {12501, "Help is not available."},                         // a help page that cannot be shown
      {12640, "No instrument connected."},
      {12710, "Unable to execute command.\nMake sure the @3 is configured properly for this task."},
      {12830, "Error in data received from the @3."},
      {14902, "Saved Screen %s"},
      {15237, " "},
      {16432,
       "\xB0"
       "C"},
      {16701, " [%1:%2]"},
      {18114, "?.?.?.?"},
  };
  const TextTable lookup(languageTable());
  for (const auto& c : cases) {
    const auto text = lookup.joined(c.id);
    ASSERT_TRUE(text.has_value()) << c.id;
    EXPECT_EQ(*text, c.text) << c.id;
  }
}

// The export tests replace just the first "%s" of this entry and expect further arguments to go
// unused, so a second conversion would break them.
TEST(LanguageTable, MissingLibraryTextNamesTheLibraryOnce) {
  const auto text = TextTable(languageTable()).joined(12950);
  ASSERT_TRUE(text.has_value());
  const auto first = text->find("%s");
  ASSERT_NE(first, std::string::npos);
  // Searching from first + 2 steps over the conversion already found.
  EXPECT_EQ(text->find("%s", first + 2), std::string::npos);
}

}  // namespace
