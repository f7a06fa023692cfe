/*
 * Checks the calls that allocate and lock a record's sample arrays, unlock them and free them, and
 * then the calls that count its curves. The memory tests judge the outcome by the handles left in
 * the record, the number of live blocks and whether a block can be resized. Failures are armed
 * through MemFailInject just before a call and disarmed right after it, so that later calls are
 * not hit. The counting test allocates nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "wave_blocks.h"
#include "zksignal.h"

namespace {

using wvtest::Record;

// A locked block refuses to be resized, so asking for its present size reveals the lock through
// the result. On an unlocked block the resize goes through, and the tests go on using the same
// handle and its samples afterwards.
bool isLocked(ElemsHandle h) { return MemReAlloc(h, MemSize(h)) == 0; }

TEST(SampleMemory, AllocatesTheWantedCurvesAndEmptiesTheRest) {
  Record rec;
  WvRecord& r = rec.r;
  for (WvCurve& c : r.curves) {
    ASSERT_EQ(GenElemsAlloc(&c.levelArray, 5, 4, 0), 0);
    ASSERT_EQ(GenElemsAlloc(&c.indexArray, 5, 4, 0), 0);
  }
  r.curves[2].hidden = 1;
  r.curves[2].allValid = -1;
  r.curves[0].count = r.curves[1].count = 100;
  // A count of 0 together with null address arguments marks curve 2 as not wanted, so the
  // five-element arrays it holds must go.
  r.curves[2].count = 0;

  int32_t *l0 = nullptr, *l1 = nullptr;
  ASSERT_EQ(WvSmpsAllocAndLock(&r, nullptr, &l0, nullptr, &l1, nullptr, nullptr), 0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_GE(MemSize(r.curves[k].levelArray), 400u);
    EXPECT_EQ(r.curves[k].indexArray, 0u) << "index array of curve " << k << " must be freed";
    EXPECT_TRUE(isLocked(r.curves[k].levelArray));
  }
  l0[99] = 7;  // the addresses reach the whole of each array
  l1[99] = 8;
  EXPECT_EQ(r.curves[2].levelArray, 0u);
  EXPECT_EQ(r.curves[2].indexArray, 0u);
  EXPECT_EQ(r.curves[2].count, 0);
  EXPECT_EQ(r.curves[2].hidden, 1) << "emptying keeps the flags";
  EXPECT_EQ(r.curves[2].allValid, -1);

  WvSmpsUnlock(&r, nullptr, l0, nullptr, l1, nullptr, nullptr);
  EXPECT_FALSE(isLocked(r.curves[0].levelArray));
  EXPECT_FALSE(isLocked(r.curves[1].levelArray));
  EXPECT_EQ(GenElemsLongGet(&r.curves[1].levelArray, 99), 8);
}

TEST(SampleMemory, IndexArraysAreMadeOnRequest) {
  Record rec;
  WvRecord& r = rec.r;
  r.curves[0].count = 10;
  r.curves[1].count = 20;
  int32_t *l0 = nullptr, *i1 = nullptr, *l1 = nullptr;
  ASSERT_EQ(WvSmpsAllocAndLock(&r, nullptr, &l0, &i1, &l1, nullptr, nullptr), 0);
  ASSERT_NE(r.curves[1].indexArray, 0u);
  EXPECT_GE(MemSize(r.curves[1].indexArray), 80u);
  EXPECT_TRUE(isLocked(r.curves[1].indexArray));
  i1[19] = 19;
  WvSmpsUnlock(&r, nullptr, l0, i1, l1, nullptr, nullptr);
  EXPECT_FALSE(isLocked(r.curves[1].indexArray));
  EXPECT_EQ(r.curves[0].indexArray, 0u);
}

TEST(SampleMemory, FailureAtAnyStepUndoesTheWholeCall) {
  // Six allocations and six locks when every array is asked for.
  for (int step = 1; step <= 12; ++step) {
    Record rec;
    WvRecord& r = rec.r;
    // Curve 0 already holds an array of the right size: it is reused, and
    // freed with the rest on failure.
    r.curves[0].count = 10;
    ASSERT_EQ(GenElemsAlloc(&r.curves[0].levelArray, 10, 4, 0), 0);
    r.curves[1].count = 20;
    r.curves[2].count = 30;
    // Taken with curve 0's array already present, so a complete undo leaves one block fewer than
    // this.
    const uint32_t before = MemBlockCount();
    // Steps 1 to 6 fail the allocation of that number, steps 7 to 12 fail lock 1 to 6: step 9
    // fails the third lock. An argument of 0 leaves that kind of call alone.
    const bool lockFails = step > 6;
    MemFailInject(lockFails ? 0 : step, lockFails ? step - 6 : 0);
    int32_t *i0, *l0, *i1, *l1, *i2, *l2;
    const int16_t result = WvSmpsAllocAndLock(&r, &i0, &l0, &i1, &l1, &i2, &l2);
    MemFailInject(0, 0);
    if (!lockFails && step == 6) {
      // Only five allocations happen: curve 0's level array is reused.
      ASSERT_EQ(result, 0);
      WvSmpsUnlock(&r, i0, l0, i1, l1, i2, l2);
      continue;
    }
    EXPECT_EQ(result, -1) << "step " << step;
    EXPECT_EQ(MemBlockCount(), before - 1) << "step " << step;
    for (const WvCurve& c : r.curves) {
      EXPECT_EQ(c.levelArray, 0u) << "step " << step;
      EXPECT_EQ(c.indexArray, 0u) << "step " << step;
    }
    // A failed call clears the handles but keeps the counts, unlike WvSmpsFree, which sets them to
    // 0.
    EXPECT_EQ(r.curves[0].count, 10);
    EXPECT_EQ(r.curves[1].count, 20);
    EXPECT_EQ(r.curves[2].count, 30);
  }
}

TEST(SampleMemory, FreeEmptiesEveryCurve) {
  Record rec;
  const uint32_t before = MemBlockCount();
  for (WvCurve& c : rec.r.curves) {
    c.count = 3;
    ASSERT_EQ(GenElemsAlloc(&c.levelArray, 3, 4, 0), 0);
    ASSERT_EQ(GenElemsAlloc(&c.indexArray, 3, 4, 0), 0);
  }
  WvSmpsFree(&rec.r);
  EXPECT_EQ(MemBlockCount(), before);
  for (const WvCurve& c : rec.r.curves) EXPECT_EQ(c.count, 0);
}

TEST(CurveCounts, CurvesAndCurvesToDisplay) {
  // Handles are only looked at, never used, so any non-zero value will do.
  struct Case {
    const char* what;
    bool present[3];
    int16_t hidden2, displayClass, single;
    int16_t curves, shown, first, last;
  };
  // `single` is a flag with -1 for on: of three curves it leaves the middle one, slot 1, and where
  // slot 2 is a hidden average it leaves that. Classes 4 and 8 show all three regardless. With no
  // curves, `first` 0 and `last` -1 make a loop over the range run zero times.
  const Case cases[] = {
      {"no curves", {false, false, false}, 0, 0, -1, 0, 0, 0, -1},
      {"one curve", {true, false, false}, 0, 0, -1, 1, 1, 0, 0},
      {"three curves", {true, true, true}, 0, 0, 0, 3, 3, 0, 2},
      {"three curves, single", {true, true, true}, 0, 0, -1, 3, 1, 1, 1},
      {"two and an average", {true, true, true}, 1, 0, 0, 2, 2, 0, 1},
      {"two and an average, single", {true, true, true}, 1, 0, -1, 2, 1, 2, 2},
      {"class 4 keeps all", {true, true, true}, 0, 4, -1, 3, 3, 0, 2},
      {"class 8 keeps all", {true, true, true}, 0, 8, -1, 3, 3, 0, 2},
      {"class 16, single", {true, true, true}, 0, 16, -1, 3, 1, 1, 1},
      {"hidden slot without array", {true, true, false}, 1, 0, -1, 2, 2, 0, 1},
  };
  for (const Case& c : cases) {
    WvRecord r;
    std::memset(&r, 0, sizeof r);
    for (int k = 0; k < 3; ++k) r.curves[k].levelArray = c.present[k] ? 1000u + k : 0u;
    r.curves[2].hidden = c.hidden2;
    r.displayClass = c.displayClass;
    // 99 is no slot number, so an output left unwritten shows up.
    int16_t first = 99, last = 99;
    EXPECT_EQ(WvCurves(&r), c.curves) << c.what;
    EXPECT_EQ(WvCurvesToDisp(&r, c.single, &first, &last), c.shown) << c.what;
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
  }
}

}  // namespace
