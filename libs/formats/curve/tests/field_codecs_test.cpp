// How single values are coded: unit codes, colours, dates, title modes and
// 12-character names.
#include "field_codecs.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "zkbase.h"

namespace {

using namespace zk::curve;

// Codes 0 to 34 have a text; 35 is the first past the table and must give an empty one, as must
// the largest code, 0xFFFF.
TEST(UnitCodes, EveryTableTextComesBackAsItsOwnCode) {
  // Including "dgC", "dgF" and "dgK", which the character rules alone would
  // turn into 0: a file loaded and saved again keeps its units.
  for (uint16_t code = 0; code < 35; ++code) EXPECT_EQ(unitCode(unitText(code)), code) << code;
  EXPECT_EQ(unitText(35), "");
  EXPECT_EQ(unitText(0xFFFF), "");
}

TEST(UnitCodes, OtherTextsFollowTheCharacterRules) {
  // A longer text can fall back to a shorter one's code: "degreesC" gives 12, while "degreesX"
  // gives 11, the same as plain "deg".
  const std::vector<std::pair<std::string, uint16_t>> cases = {
      {"", 0},          {"%", 21},        {"%x", 21},       {"Ampere", 10}, {"Dx", 0},       {"D%x", 0},
      {"Farad", 29},    {"Henry", 2},     {"Pa", 27},       {"Pf", 34},     {"VAx", 31},     {"VAR2", 30},
      {"Vx", 3},        {"Wx", 19},       {"cyc", 22},      {"dB", 24},     {"dx", 0},       {"dBx", 0},
      {"dBV", 5},       {"dxW", 6},       {"dBm", 4},       {"deg", 11},    {"degrees", 11}, {"degreesC", 12},
      {"degreesF", 13}, {"degreesK", 26}, {"degreesX", 11}, {"e", 23},      {"mV", 28},      {"sec", 1},
      {"x", 0},         {"\xB5s", 0}};
  // Both functions must agree on these texts, so a text on which table and rules differ, such as
  // "dgC", cannot be added to the list.
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(unitCodeByRules(text), code) << text;
    EXPECT_EQ(unitCode(text), code) << text;
  }
}

TEST(Colours, EveryChannelValueComesBackExactly) {
  for (int32_t v = 0; v < 256; ++v) {
    // The first three values put v in one channel alone. The last gives the channels different
    // values, so swapped channels show: v = 1 gives 0x5BFE01.
    for (int32_t colour : {v, v << 8, v << 16, v | (255 - v) << 8 | (v ^ 0x5A) << 16}) {
      ByteBuilder b;
      putColour(b, colour);
      ASSERT_EQ(b.size(), 12u);
      ByteCursor c(b.bytes().data(), b.size());
      EXPECT_EQ(takeColour(c), colour) << std::hex << colour;
    }
  }
}

TEST(Colours, FractionsOutsideTheRangeStayInTheChannel) {
  ByteBuilder b;
  // -0.5 ends as 0, 2.0 as 255 and the NaN as 0, so the colour is 0x00FF00.
  b.f32(-0.5f).f32(2.0f).f32(std::numeric_limits<float>::quiet_NaN());
  ByteCursor c(b.bytes().data(), b.size());
  EXPECT_EQ(takeColour(c), 0 | 255 << 8 | 0 << 16);
}

TEST(Dates, DigitsComeBackAsTheSameDayNumber) {
  for (double day : {0.0, CDTTD(19, 11, 2001, 13, 37, 35), CDTTD(29, 2, 2000, 23, 59, 59)}) {
    ByteBuilder b;
    putDate(b, day);
    const std::string digits(b.bytes().begin(), b.bytes().end());
    ASSERT_EQ(digits.size(), 14u);
    // The doubles are compared exactly, so the time of day must be rebuilt to the same bits.
    EXPECT_EQ(takeDate(digits, -1), day);
  }
  ByteBuilder b;
  putDate(b, CDTTD(19, 11, 2001, 13, 37, 35));
  // The time comes before the date: 133735, then 20011119.
  EXPECT_EQ(std::string(b.bytes().begin(), b.bytes().end()), "13373520011119");
  // A character that is no digit, or fewer than 14 characters, gives the caller's fallback.
  EXPECT_EQ(takeDate("1337352001111x", -1), -1);
  EXPECT_EQ(takeDate("133735", -1), -1);
}

TEST(TitleModes, CodesAndBack) {
  EXPECT_EQ(titleModeCode(1), 0);
  EXPECT_EQ(titleModeCode(2), 2);
  EXPECT_EQ(titleModeCode(0), 1);
  // Modes other than 1 and 2 share code 1, which reads back as mode 0, so 7 does not survive a
  // round trip.
  EXPECT_EQ(titleModeCode(7), 1);
  EXPECT_EQ(titleModeOf(0), 1);
  EXPECT_EQ(titleModeOf(2), 2);
  EXPECT_EQ(titleModeOf(1), 0);
  EXPECT_EQ(titleModeOf(3), 0);
  EXPECT_EQ(titleModeOf(2 + 4), 2);  // the vertical-label bit is not part of the mode
}

TEST(Names, TwelveCharactersInTheFieldTheRestApart) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Short", ""},
      {"Exactly12chr", ""},
      {"Thirteen char", "r"},
      {std::string(40, 'x'), std::string(28, 'x')}};
  for (const auto& [title, rest] : cases) {
    ByteBuilder b;
    putName12(b, title);
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(nameRest(title), rest);
    ByteCursor c(b.bytes().data(), b.size());
    // Field and rest together must lose nothing: "Thirteen cha" plus "r".
    EXPECT_EQ(takeName12(c) + std::string(nameRest(title)), title);
  }
  // After a shorter text the field is filled with zeros.
  ByteBuilder b;
  putName12(b, "ab");
  // Bytes 2 and 11 are the first and the last of the padding after "ab".
  EXPECT_EQ(b.bytes()[2], 0);
  EXPECT_EQ(b.bytes()[11], 0);
}

}  // namespace
