/*
 * Runs entry texts through the geometry reader and compares both the count and all four slots. The
 * slots start at a marker value, so a write past the first fault shows up as well as a wrong
 * count. One test covers syntax, the other the ends of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <array>

#include "ctrl_size.h"

namespace {

using zk::texts::readCtrlSize;

// Must differ from every number in the cases, or a stray write would go unnoticed.
constexpr int32_t kUntouched = 999;

struct Result {
  int16_t count;
  std::array<int32_t, 4> values;
};

Result read(const char* entry) {
  Result r{0, {kUntouched, kUntouched, kUntouched, kUntouched}};
  int32_t* const slots[4] = {&r.values[0], &r.values[1], &r.values[2], &r.values[3]};
  r.count = readCtrlSize(entry, slots);
  return r;
}

TEST(CtrlSize, ReadsUpToFourIntegersAndStopsAtTheFirstFault) {
  constexpr int32_t u = kUntouched;
  struct Case {
    const char* entry;
    int16_t count;
    std::array<int32_t, 4> values;
  } cases[] = {
      {" -5 , 10,0 , +3", 4, {-5, 10, 0, 3}},
      {"12;4", 1, {12, u, u, u}},
      {"7,x", 1, {7, u, u, u}},
      {"1,2,3,4,5,6", 4, {1, 2, 3, 4}},  // anything after the fourth is ignored
      {"\t1,\n2\r,\v3", 3, {1, 2, 3, u}},
      {"-", 0, {u, u, u, u}},
      {"+,1", 0, {u, u, u, u}},
      {"1,-,3", 1, {1, u, u, u}},
      {"1 2", 1, {1, u, u, u}},
      {"", 0, {u, u, u, u}},
  };
  for (const auto& c : cases) {
    const Result r = read(c.entry);
    EXPECT_EQ(r.count, c.count) << c.entry;
    EXPECT_EQ(r.values, c.values) << c.entry;
  }
}

// Both long runs are held at magnitude 2147483648; the positive one then drops to 2147483647. The
// last two numbers are the exact range ends and must pass unchanged.
TEST(CtrlSize, LongDigitRunsAreHeldAtTheRangeEnd) {
  const Result r = read("99999999999999999999999999999999, -99999999999999999999, 2147483647, -2147483648");
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.values, (std::array<int32_t, 4>{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}));
}

}  // namespace
