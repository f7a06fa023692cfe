/*
 * Checks arrays of fixed-size elements kept in a memory block that is reached through a handle.
 * The tests pass the handle's address, since allocating can replace it and freeing clears it.
 * MemSize shows the block's real size, and MemFailInject forces an allocation or a lock to fail so
 * that the state left behind can be checked.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "zkbase.h"

namespace {

// Frees the block in its destructor, so it is released even when an ASSERT leaves the test early.
struct Elems {
  ElemsHandle h = 0;
  ~Elems() { GenElemsFree(&h); }
};

TEST(ElementArrays, SizeRule) {
  struct Case {
    int32_t count;
    int16_t size;
    uint32_t bytes;
  };
  // Bytes round up to a power of two, and a count below 1 gets room for one element: 3000 x 8 =
  // 24000 becomes 32768, while 2^30 stays as it is.
  const Case cases[] = {
      {0, 4, 4}, {-5, 4, 4}, {1, 1, 1}, {3, 1, 4}, {1000, 4, 4096}, {3000, 8, 32768}, {1 << 28, 4, 1u << 30}};
  for (const Case& c : cases) {
    Elems e;
    ASSERT_EQ(GenElemsAlloc(&e.h, c.count, c.size, 0), 0) << c.count << "x" << c.size;
    EXPECT_EQ(MemSize(e.h), c.bytes) << c.count << "x" << c.size;
  }
}

TEST(ElementArrays, OversizeOrNonsenseRequestsFailAndKeepTheHandle) {
  Elems e;
  ASSERT_EQ(GenElemsAlloc(&e.h, 10, 4, 0), 0);
  const ElemsHandle before = e.h;
  // 2^28 + 1 longs need more than 2^30 bytes; INT32_MAX x 32767 wraps in 32 bits.
  EXPECT_EQ(GenElemsAlloc(&e.h, (1 << 28) + 1, 4, 0), -1);
  EXPECT_EQ(GenElemsAlloc(&e.h, INT32_MAX, 32767, 0), -1);
  EXPECT_EQ(GenElemsAlloc(&e.h, 10, 0, 0), -1);
  EXPECT_EQ(GenElemsAlloc(&e.h, 10, -4, 1), -1);
  // The requests are refused before the old block is touched, so its 64 bytes, rounded up from 40,
  // remain.
  EXPECT_EQ(e.h, before);
  EXPECT_EQ(MemSize(e.h), 64u);
}

TEST(ElementArrays, ExactSizeBlockIsReusedWithItsContents) {
  Elems e;
  ASSERT_EQ(GenElemsAlloc(&e.h, 1024, 4, 0), 0);
  GenElemsLongSet(&e.h, 999, 12345);
  const ElemsHandle first = e.h;
  ASSERT_EQ(GenElemsAlloc(&e.h, 1000, 4, 0), 0);  // 4000 -> 4096, same block
  EXPECT_EQ(e.h, first);
  EXPECT_EQ(GenElemsLongGet(&e.h, 999), 12345);
  ASSERT_EQ(GenElemsAlloc(&e.h, 2000, 4, 0), 0);  // 8192: a new block
  EXPECT_EQ(MemSize(e.h), 8192u);
}

TEST(ElementArrays, KeepFlagGrowsAndKeepsThePrefix) {
  Elems e;
  ASSERT_EQ(GenElemsAlloc(&e.h, 256, 4, 0), 0);
  for (int i = 0; i < 256; ++i) GenElemsLongSet(&e.h, i, i * 7);
  ASSERT_EQ(GenElemsAlloc(&e.h, 1024, 4, -1), 0);
  EXPECT_EQ(MemSize(e.h), 4096u);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(GenElemsLongGet(&e.h, i), i * 7);
}

TEST(ElementArrays, FailedAllocationLeavesTheHandleAsDocumented) {
  Elems keep;
  ASSERT_EQ(GenElemsAlloc(&keep.h, 4, 4, 0), 0);
  const ElemsHandle old = keep.h;
  // The first argument makes the next allocation or resize fail. With the keep flag the block is
  // resized, so a failure loses nothing; without it the handle must end as 0, or it would still
  // name a freed block.
  MemFailInject(1, 0);
  EXPECT_EQ(GenElemsAlloc(&keep.h, 64, 4, -1), -1);  // resize failed: old block kept
  EXPECT_EQ(keep.h, old);
  EXPECT_EQ(MemSize(keep.h), 16u);

  MemFailInject(1, 0);
  EXPECT_EQ(GenElemsAlloc(&keep.h, 64, 4, 0), -1);  // old block freed first, then failure
  EXPECT_EQ(keep.h, 0u);
  EXPECT_EQ(MemSize(old), 0u);
}

TEST(ElementArrays, OutOfRangeIndexesReadZeroAndWriteNothing) {
  Elems e;
  ASSERT_EQ(GenElemsAlloc(&e.h, 4, 4, 0), 0);  // 16 bytes: 4 longs, 2 doubles
  for (int i = 0; i < 4; ++i) GenElemsLongSet(&e.h, i, 100 + i);
  GenElemsLongSet(&e.h, 4, 99);
  GenElemsLongSet(&e.h, -1, 99);
  EXPECT_EQ(GenElemsLongGet(&e.h, 3), 103);
  EXPECT_EQ(GenElemsLongGet(&e.h, 4), 0);
  EXPECT_EQ(GenElemsLongGet(&e.h, -1), 0);
  // Multiplied by 4 bytes in 32 bits, this index would wrap to -4 and slip under an upper limit.
  EXPECT_EQ(GenElemsLongGet(&e.h, INT32_MAX), 0);
  EXPECT_EQ(GenElemsDblGet(&e.h, 2), 0.0);

  ElemsHandle none = 0;
  EXPECT_EQ(GenElemsLongGet(&none, 0), 0);
  GenElemsDblSet(&none, 0, 1.5);
  EXPECT_EQ(GenElemsDblGet(nullptr, 0), 0.0);
}

TEST(ElementArrays, DoublesRoundTrip) {
  Elems e;
  ASSERT_EQ(GenElemsAllocDbl(&e.h, 3, 0), 0);
  EXPECT_EQ(MemSize(e.h), 32u);
  GenElemsDblSet(&e.h, 2, -1.25e-9);
  EXPECT_EQ(GenElemsDblGet(&e.h, 2), -1.25e-9);
}

TEST(ElementArrays, CopyChecksBothSizes) {
  Elems a, b;
  ASSERT_EQ(GenElemsAlloc(&a.h, 8, 4, 0), 0);
  ASSERT_EQ(GenElemsAlloc(&b.h, 4, 4, 0), 0);
  for (int i = 0; i < 8; ++i) GenElemsLongSet(&a.h, i, i + 1);
  // Arguments are source, target, count and element size. Block b has 16 bytes, so 4 x 4 just fits
  // and 5 x 4 = 20 does not.
  EXPECT_EQ(GenElemsCopy(&a.h, &b.h, 0, 4), 0);
  EXPECT_EQ(GenElemsCopy(&a.h, &b.h, 4, 4), 0);
  EXPECT_EQ(GenElemsLongGet(&b.h, 3), 4);
  EXPECT_EQ(GenElemsCopy(&a.h, &b.h, 5, 4), -1);  // larger than the target
  EXPECT_EQ(GenElemsCopy(&b.h, &a.h, 8, 4), -1);  // larger than the source
  EXPECT_EQ(GenElemsCopy(&a.h, &b.h, 1 << 30, 1), -1);
  EXPECT_EQ(GenElemsLongGet(&a.h, 7), 8);

  MemFailInject(0, 2);  // the target's lock fails: the source is unlocked again
  EXPECT_EQ(GenElemsCopy(&a.h, &b.h, 4, 4), -1);
  // Getting the same handle back from a resize is the sign that no lock was left on the source.
  EXPECT_EQ(MemReAlloc(a.h, 64), a.h);
}

TEST(ElementArrays, FreeClearsTheHandleAndZeroIsHarmless) {
  ElemsHandle h = 0;
  GenElemsFree(&h);
  ASSERT_EQ(GenElemsAlloc(&h, 1, 4, 0), 0);
  GenElemsFree(&h);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(GenElemsLock(&h), nullptr);
}

}  // namespace
