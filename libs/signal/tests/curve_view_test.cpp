/*
 * Checks that a WvCurveView offers no more samples than the curve's count and its array blocks
 * allow, and that it reports itself not ok when an array or the curve is missing. Each case builds
 * a curve from levels and optional points, then reads level and point back through the view.
 */
#include <gtest/gtest.h>

#include "zksignal.h"
#include "zktest/curves.h"

namespace {

using namespace zk::test;

TEST(CurveView, ReachesOnlyTheSamplesThatCountAndBothArraysHold) {
  // kBlock: as many as the level array's block holds (allocations round up).
  constexpr int32_t kBlock = -1;
  const struct {
    const char* what;
    std::vector<int32_t> levels, points;
    int32_t count, samples;
  } cases[] = {
      {"as counted", {1, 2, 3, 4, 5}, {}, 5, 5},
      {"count past the levels", {1, 2, 3}, {}, 100000, kBlock},
      {"negative count", {1, 2, 3}, {}, -4, 0},
      {"short index array", std::vector<int32_t>(64, 7), {0, 4, 9}, 64, kBlock},
      {"count below both", {1, 2, 3, 4, 5}, {0, 4, 9, 12, 20}, 2, 2},
  };
  for (const auto& c : cases) {
    TestCurve slot(c.levels, c.points);
    // Overwritten after the arrays are built, so that the count can disagree with them: 100000 for
    // three levels, or -4, which must give 0 samples.
    slot.c.count = c.count;
    WvCurveView view(slot.c);
    ASSERT_TRUE(view.ok()) << c.what;
    // In the kBlock rows this array sets the limit: three points against 64 levels leave only what
    // the index block holds.
    const ElemsHandle shortest = c.points.empty() ? slot.c.levelArray : slot.c.indexArray;
    const int32_t expected = c.samples == kBlock ? static_cast<int32_t>(MemSize(shortest) / 4) : c.samples;
    EXPECT_EQ(view.samples(), expected) << c.what;
    EXPECT_EQ(view.indexed(), !c.points.empty()) << c.what;
    // The samples written; the rest of a rounded-up block reads as zeros.
    const size_t written = c.points.empty() ? c.levels.size() : std::min(c.levels.size(), c.points.size());
    for (int32_t k = 0; k < view.samples() && static_cast<size_t>(k) < written; ++k) {
      EXPECT_EQ(view.level(k), c.levels[k]) << c.what;
      EXPECT_EQ(view.point(k), c.points.empty() ? k : c.points[k]) << c.what;
    }
  }
}

TEST(CurveView, NoArrayOrNoCurveGivesAViewThatIsNotOk) {
  WvCurve empty{};
  empty.count = 4;
  EXPECT_FALSE(WvCurveView(empty).ok());
  EXPECT_EQ(WvCurveView(empty).samples(), 0);
  EXPECT_FALSE(WvCurveView(static_cast<const WvCurve*>(nullptr)).ok());
  // An index handle that names no block is not read as "no index array".
  TestCurve slot({1, 2, 3});
  slot.c.indexArray = 0xDEAD;
  EXPECT_FALSE(WvCurveView(slot.c).ok());
  // Zero again before the slot goes out of scope, so that it does not end with a made-up handle.
  slot.c.indexArray = 0;
}

TEST(CurveView, OrdinaryLevelsAreAllButTheThreeSpecialOnes) {
  for (int32_t level : {kOver, kUnder, kNm}) EXPECT_FALSE(WvLevelIsOrdinary(level)) << level;
  for (int32_t level : {kUnder + 1, -1, 0, 1, kOver - 1}) EXPECT_TRUE(WvLevelIsOrdinary(level)) << level;
}

}  // namespace
