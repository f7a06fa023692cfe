/*
 * Checks the level arithmetic on curves against worked results: the extremes of a curve and of a
 * record, adding and dividing in place, averaging two curves, and the distance from a point to a
 * segment. Curves are built from plain vectors and their arrays read back for comparison. Much of
 * it turns on the special levels, which must pass through the arithmetic unchanged and stay out of
 * the valid extremes.
 */
#include <gtest/gtest.h>

#include "zktest/curves.h"

namespace {

using namespace zk::test;

struct Extremes {
  // 11 appears in none of the expected extremes, so an output the call leaves alone can be told
  // from one it wrote.
  int32_t maxValid = 11, minValid = 11, maxAll = 11, minAll = 11;
  int16_t allValid = 11;
  bool operator==(const Extremes&) const = default;
};

Extremes extremesOf(const std::vector<int32_t>& levels) {
  TestCurve c(levels);
  Extremes e;
  WvCvLvlMinMax(&c.c, &e.maxValid, &e.minValid, &e.maxAll, &e.minAll, &e.allValid);
  return e;
}

TEST(CurveExtremes, Table) {
  // kOver counts as the highest level in `maxAll` but not in `maxValid`, and kNm counts in neither
  // as long as another level is present. A single special level is enough to turn `allValid` from
  // -1 to 0.
  EXPECT_EQ(extremesOf({5, kOver, -3, kNm}), (Extremes{5, -3, kOver, -3, 0}));
  EXPECT_EQ(extremesOf({kNm, kNm}), (Extremes{kNm, kNm, kNm, kNm, 0}));
  EXPECT_EQ(extremesOf({kUnder, 4, 2}), (Extremes{4, 2, 4, kUnder, 0}));
  EXPECT_EQ(extremesOf({-7, 9, 1}), (Extremes{9, -7, 9, -7, -1}));
  EXPECT_EQ(extremesOf({}), (Extremes{kNm, kNm, kNm, kNm, -1}));
  // The lowest int32 is an ordinary level; special levels alone set no valid extreme.
  EXPECT_EQ(extremesOf({INT32_MIN, kNm}), (Extremes{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0}));
  EXPECT_EQ(extremesOf({kOver, kUnder, kNm}), (Extremes{kNm, kNm, kOver, kUnder, 0}));
  // Long curves, whose levels are taken several at a time: each extreme and
  // each special level counts wherever it lies, the last one too.
  for (size_t at : {0, 5, 998, 999}) {
    std::vector<int32_t> levels(1000);
    // The filler stays between -40 and 56, so 1234 and -999 are the ordinary extremes wherever
    // they land.
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<int32_t>(i % 97) - 40;
    levels[at] = kUnder;
    levels[(at + 500) % 1000] = 1234;
    levels[(at + 700) % 1000] = -999;
    EXPECT_EQ(extremesOf(levels), (Extremes{1234, -999, 1234, kUnder, 0})) << at;
    levels[at] = 7;
    EXPECT_EQ(extremesOf(levels), (Extremes{1234, -999, 1234, -999, -1})) << at;
  }
  WvCurve none{};
  Extremes e;
  WvCvLvlMinMax(&none, &e.maxValid, &e.minValid, &e.maxAll, &e.minAll, &e.allValid);
  EXPECT_EQ(e, Extremes{});  // no array: nothing written
}

TEST(CurveExtremes, RecordMergesItsCountedCurves) {
  TestRecord t;
  t.curve(0, {kNm, kNm}).curve(1, {2, 9, 5, kOver});
  EXPECT_EQ(WvLvlMinMax(&t.r), 1);
  EXPECT_EQ(t.r.minValidLevel, 2);
  EXPECT_EQ(t.r.maxValidLevel, 9);
  EXPECT_EQ(t.r.minLevel, 2);
  EXPECT_EQ(t.r.maxLevel, kOver);
  EXPECT_EQ(t.r.curves[0].allValid, 0);
  EXPECT_EQ(t.r.curves[1].allValid, 0);
  // A hidden average is not counted.
  t.curve(2, {-100, 100});
  t.r.curves[2].hidden = 1;
  EXPECT_EQ(WvLvlMinMax(&t.r), 1);
  EXPECT_EQ(t.r.minValidLevel, 2);
  TestRecord empty;
  EXPECT_EQ(WvLvlMinMax(&empty.r), -1);
}

TEST(CurveArithmetic, AddAndDivideLeaveSpecialLevelsAlone) {
  TestRecord t;
  t.curve(0, {1, kOver, kUnder, kNm, -5}).curve(1, {0x7FFFFFF0, -0x7FFFFFF0});
  // Given the address of the first curve, the call works on the following ones too: curve 1
  // changes as well.
  WvLvlsAdd(t.r.curves, 10);
  EXPECT_EQ(readArray(t.r.curves[0].levelArray, 5), (std::vector<int32_t>{11, kOver, kUnder, kNm, 5}));
  // Sums stop at the ordinary edges instead of wrapping or becoming a code.
  EXPECT_EQ(readArray(t.r.curves[1].levelArray, 2), (std::vector<int32_t>{0x7FFFFFFA, -0x7FFFFFE6}));
  WvLvlsAdd(t.r.curves, 100);
  WvLvlsAdd(t.r.curves, -0x7FFFFFFF);
  // -0x7FFFFFE6 + 100 - 0x7FFFFFFF lies far below the int32 range, so the sum stops one above
  // kUnder.
  EXPECT_EQ(readArray(t.r.curves[1].levelArray, 2)[1], kUnder + 1);

  TestRecord d;
  d.curve(0, {-7, 7, 8, kOver, kNm});
  // The divisors 1, 0 and -4 change nothing. Dividing by 4 then drops the fraction towards zero,
  // so -7 becomes -1, not -2.
  WvLvlsDiv(d.r.curves, 1);
  WvLvlsDiv(d.r.curves, 0);
  WvLvlsDiv(d.r.curves, -4);
  EXPECT_EQ(readArray(d.r.curves[0].levelArray, 5), (std::vector<int32_t>{-7, 7, 8, kOver, kNm}));
  WvLvlsDiv(d.r.curves, 4);
  EXPECT_EQ(readArray(d.r.curves[0].levelArray, 5), (std::vector<int32_t>{-1, 1, 2, kOver, kNm}));
}

TEST(CurveArithmetic, AverageTable) {
  struct Case {
    std::vector<int32_t> a, b, want;
    int16_t status;
  };
  // Halves are cut towards zero: 3 and 4 give 3, -3 and -4 give -3. The two largest levels would
  // overflow an int32 sum, yet their average is exact. A special level in the first curve is
  // carried over and makes the status -1; the shorter curve sets the length.
  const Case cases[] = {
      {{3, -3, 0x7FFFFFFE}, {4, -4, 0x7FFFFFFC}, {3, -3, 0x7FFFFFFD}, 0},
      {{kOver, kUnder, kNm, 1}, {kUnder, kNm, 5, 1}, {kOver, kUnder, kNm, 1}, -1},
      {std::vector<int32_t>(100, 2), std::vector<int32_t>(120, 4), std::vector<int32_t>(100, 3), 0},
  };
  for (const Case& c : cases) {
    TestCurve a(c.a), b(c.b), result;
    EXPECT_EQ(WvCvsAverage(&a.c, &b.c, &result.c), c.status);
    EXPECT_EQ(result.c.count, static_cast<int32_t>(c.want.size()));
    EXPECT_EQ(readArray(result.c.levelArray, result.c.count), c.want);
    EXPECT_EQ(result.c.allValid, c.status == 0 ? -1 : 0);
  }
}

TEST(CurveArithmetic, AverageRefusesIndexArraysBeforeTouchingTheResult) {
  TestCurve a({1, 2}, {0, 3}), b({1, 2}), result({7, 7, 7});
  const ElemsHandle before = result.c.levelArray;
  EXPECT_EQ(WvCvsAverage(&a.c, &b.c, &result.c), -2);
  EXPECT_EQ(WvCvsAverage(&b.c, &a.c, &result.c), -2);
  EXPECT_EQ(result.c.levelArray, before);
  EXPECT_EQ(result.c.count, 3);
  EXPECT_EQ(readArray(result.c.levelArray, 3), (std::vector<int32_t>{7, 7, 7}));
  // Lock and allocation failures leave no lock behind.
  for (int lockK : {1, 2, 3}) {
    MemFailInject(0, lockK);
    EXPECT_EQ(WvCvsAverage(&b.c, &b.c, &result.c), -3) << lockK;
    MemFailInject(0, 0);
  }
  // `fresh` holds no array yet, so the call has to allocate one for the result and meets the
  // injected failure.
  TestCurve big(std::vector<int32_t>(64, 1)), fresh;
  MemFailInject(1, 0);
  EXPECT_EQ(WvCvsAverage(&big.c, &big.c, &fresh.c), -3);
  MemFailInject(0, 0);
  EXPECT_EQ(WvCvsAverage(&big.c, &big.c, &fresh.c), 0);  // nothing stayed locked
}

TEST(CurveArithmetic, DistanceTable) {
  struct Case {
    int32_t x, y, x1, y1, x2, y2, d;
  };
  // Distances are squared, and past an end of the segment that end counts: from 20 to 10 gives
  // 100. With one row missing the other point is measured, with both missing the result is 1000.
  // The last case, 2 * 65534 * 65534, is held at the int32 maximum.
  const Case cases[] = {
      {0, 0, 3, 4, 3, 4, 25},           {0, 5, -10, 0, 10, 0, 25},
      {20, 0, -10, 0, 10, 0, 100},      {0, 0, 1, WV_ROW_NONE, 2, WV_ROW_NONE, 1000},
      {0, 0, 3, WV_ROW_NONE, 3, 4, 25}, {0, 0, 3, 4, 9, WV_ROW_NONE, 25},
      {-20, 0, -10, 0, 10, 0, 100},     {32767, 32767, -32767, -32767, -32767, -32767, 2147483647},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WvDistance(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.d) << c.x << "," << c.y;
}

}  // namespace
