/*
 * Calls the formatter directly with hand-made formats, independent of the language table. Helpers
 * build typed arguments, and each case pairs a format with an argument list and the exact result.
 * The tests cover order, arguments that do not fit, arguments containing "%", and the length
 * limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_format.h"

namespace {

using zk::texts::formatText;
using zk::texts::kMaxFormattedChars;

// Keeps only the pointer, so the text must outlive the argument; longText below is a named string
// for that reason.
LngArg text(const char* t) { return LngArg{LNG_ARG_TEXT, t, 0}; }
LngArg number(int32_t v) { return LngArg{LNG_ARG_INT, nullptr, v}; }

// Takes a vector so that cases can use brace lists; the vector lives until formatText has returned
// its own string.
std::string format(const char* f, std::vector<const LngArg*> args) { return formatText(f, args); }

TEST(TextFormat, FillsConversionsInOrder) {
  const LngArg a = text("COM1"), b = text("9600"), n = number(-42), big = number(INT32_MIN);
  struct Case {
    const char* format;
    std::vector<const LngArg*> args;
    const char* result;
  } cases[] = {
      {"Port %s at %s baud", {&a, &b}, "Port COM1 at 9600 baud"},
      {"%d%% done", {&n}, "-42% done"},
      {"%d", {&big}, "-2147483648"},
      {"%s\n%s", {&b, &a}, "9600\nCOM1"},
      {"no conversions", {&a}, "no conversions"},
      // Conversions the table does not use stand as they are.
      {"%x %5d %c %", {&n}, "%x %5d %c %"},
      {"50%", {}, "50%"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(c.format, c.args), c.result) << c.format;
}

TEST(TextFormat, MissingOrMismatchedArgumentsPrintNothing) {
  // `none` carries both a text and a number, so its empty result shows that the kind decides, not
  // the filled fields.
  const LngArg t = text("file.trc"), n = number(7), none{LNG_ARG_NONE, "x", 5}, nullText = text(nullptr);
  struct Case {
    const char* format;
    std::vector<const LngArg*> args;
    const char* result;
  } cases[] = {
      {"[%s][%s][%s]", {&t}, "[file.trc][][]"},  // more conversions than arguments
      {"[%d][%s]", {&t, &n}, "[][]"},            // each kind mismatched, both used up
      {"[%s][%d]", {nullptr, &n}, "[][7]"},      // a null argument still counts
      {"[%s][%d]", {&none, &none}, "[][]"},     {"[%s]", {&nullText}, "[]"}, {"[%s]", {}, "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(c.format, c.args), c.result) << c.format;
}

TEST(TextFormat, ArgumentsAreNeverFormats) {
  // If inserted text were scanned again, its "%d" would swallow the 3 meant for the last
  // conversion.
  const LngArg t = text("%s%d%%%n");
  const LngArg n = number(3);
  EXPECT_EQ(format("<%s> %d", {&t, &n}), "<%s%d%%%n> 3");
}

TEST(TextFormat, ResultIsCappedAt1024Characters) {
  const std::string longText(3000, 'q');
  const LngArg t = text(longText.c_str()), n = number(123456);
  // The first argument alone fills all 1024 characters, so the scan ends before the second "%s".
  EXPECT_EQ(format("%s%s", {&t, &t}).size(), kMaxFormattedChars);
  // The cap also holds inside an integer and for plain format text.
  const std::string nearlyFull(kMaxFormattedChars - 3, '.');
  // 1021 dots leave room for three of the six digits.
  EXPECT_EQ(format((nearlyFull + "%d").c_str(), {&n}), nearlyFull + "123");
  EXPECT_EQ(format(std::string(2000, 'f').c_str(), {}).size(), kMaxFormattedChars);
  // The eight signs are four "%%" pairs, of which three fit.
  EXPECT_EQ(format((nearlyFull + "%%%%%%%%").c_str(), {}), nearlyFull + "%%%");
}

}  // namespace
