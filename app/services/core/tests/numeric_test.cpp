/*
 * Checks comparisons that treat doubles as equal when they look the same at a shown resolution,
 * and the choice of an engineering exponent, each through a table of cases. In the first table p
 * is a power of ten: at p = -1 the value 1.04 counts as 1.0, but 1.06 counts as 1.1 and is
 * greater. Flags left out of a row stay false, so a row names just the comparisons that must hold
 * while the loop checks all five.
 */
#include "services/core/general/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "zktest/program_folder.h"

namespace {

TEST(Numeric, ComparesAtTheShownResolution) {
  zk::test::useProgramFolder();
  const struct {
    double x, y;
    int16_t p;
    bool nearlyEqual = false, less = false, lessEqual = false, greater = false, greaterEqual = false;
  } cases[] = {
      {.x = 1.04, .y = 1.0, .p = -1, .nearlyEqual = true, .lessEqual = true, .greaterEqual = true},
      {.x = 1.06, .y = 1.0, .p = -1, .greater = true, .greaterEqual = true},
      {.x = -0.04, .y = 0, .p = -1, .nearlyEqual = true, .lessEqual = true, .greaterEqual = true},
      {.x = -0.06, .y = 0, .p = -1, .less = true, .lessEqual = true},
      {.x = 1234, .y = 1260, .p = 2, .less = true, .lessEqual = true},  // 1200 against 1300
      {.x = 1234, .y = 1240, .p = 2, .nearlyEqual = true, .lessEqual = true, .greaterEqual = true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zk::GeneralNearlyEqual(c.x, c.y, c.p), c.nearlyEqual) << c.x << " " << c.y;
    EXPECT_EQ(zk::GeneralLessTol(c.x, c.y, c.p), c.less) << c.x << " " << c.y;
    EXPECT_EQ(zk::GeneralLessEqualTol(c.x, c.y, c.p), c.lessEqual) << c.x << " " << c.y;
    EXPECT_EQ(zk::GeneralGreaterTol(c.x, c.y, c.p), c.greater) << c.x << " " << c.y;
    EXPECT_EQ(zk::GeneralGreaterEqualTol(c.x, c.y, c.p), c.greaterEqual) << c.x << " " << c.y;
  }
  // The tolerance widens both ends of the range: 0.96 counts as 1.0 and 2.04 as 2.0, while 2.06
  // counts as 2.1 and falls outside.
  EXPECT_TRUE(zk::GeneralInRangeTol(0.96, 1.0, 2.0, -1));
  EXPECT_TRUE(zk::GeneralInRangeTol(2.04, 1.0, 2.0, -1));
  EXPECT_FALSE(zk::GeneralInRangeTol(2.06, 1.0, 2.0, -1));
  // Extreme exponents and values neither hang nor call different values equal.
  EXPECT_FALSE(zk::GeneralNearlyEqual(1, 2, -32768));
  EXPECT_FALSE(zk::GeneralNearlyEqual(std::nan(""), 0, 0));
  EXPECT_TRUE(zk::GeneralLessTol(-std::numeric_limits<double>::infinity(), 0, 0));
}

// Expected exponents are multiples of three that leave 1 to below 1000 in front: 0.00047 is
// 470e-6, hence -6, and 999.9 stays at 0. Zero, infinities, NaN and tiny values such as 1e-20 also
// give 0, though 2e-18 still gives -18.
TEST(Numeric, EngineeringExponent) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    int16_t exponent;
  } cases[] = {
      {0.00047, -6}, {47000, 3},   {-47000, 3}, {0, 0},       {1e-20, 0}, {999.9, 0}, {1000, 3},
      {1, 0},        {2e-18, -18}, {5e-324, 0}, {5e300, 300}, {inf, 0},   {-inf, 0},  {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(zk::GeneralEngExponent(c.x), c.exponent) << c.x;
}

}  // namespace
