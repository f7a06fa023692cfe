/*
 * Checks copying between plain memory and blocks known by a handle, then the block calls
 * themselves. Access to a block goes through a lock, which can nest and which keeps the block from
 * being resized. Copies return 0 or 1 and are all or nothing. Failure injection makes a chosen
 * allocation or lock fail, so those paths can be tested without running out of memory.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "zkbase.h"

namespace {

class BlockCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    block = MemAlloc(16);
    ASSERT_NE(block, 0u);
    ZkLockedBlock locked(block);
    std::memset(locked.data(), 0, locked.size());
  }
  void TearDown() override { MemFree(block); }
  uint32_t block = 0;
};

TEST_F(BlockCopy, BoundaryTable) {
  // One byte longer than the block, so the 17-byte row has real memory behind it.
  const std::array<char, 17> data{};
  struct Case {
    uint32_t handle;
    int32_t offset, count;
    int16_t result;
  };
  // Rows grouped by the boundary they try.
  // clang-format off
  const Case cases[] = {
      {1, 0, 16, 0},   {1, 8, 8, 0},  {1, 16, 0, 0},          // offset + count = size works
      {1, 9, 8, 1},    {1, 0, 17, 1},                          // one byte more fails
      {0, 0, 1, 1},                                            // no block
      {1, -1, 1, 1},   {1, 0, -1, 1},                          // negatives
      {1, INT32_MAX, INT32_MAX, 1},                            // would wrap in 32 bits
  };
  // clang-format on
  for (const Case& c : cases) {
    // The real handle is known only at run time, so 1 in the table stands for the fixture's block.
    const uint32_t h = c.handle ? block : 0;
    // INT32_MAX + INT32_MAX wraps to -2 in 32 bits, which would pass a plain "not above 16" test.
    EXPECT_EQ(GenVbStrToGlobal(h, c.offset, data.data(), c.count), c.result) << c.offset << "+" << c.count;
    std::array<char, 17> out{};
    EXPECT_EQ(GenGlobalToVbStr(h, c.offset, out.data(), c.count), c.result);
  }
}

TEST_F(BlockCopy, FailedCopyTouchesNothing) {
  const char marker[4] = {'a', 'b', 'c', 'd'};
  ASSERT_EQ(GenVbStrToGlobal(block, 0, marker, 4), 0);
  const char other[17] = "XXXXXXXXXXXXXXXX";
  EXPECT_EQ(GenVbStrToGlobal(block, 0, other, 17), 1);
  char out[4] = {};
  ASSERT_EQ(GenGlobalToVbStr(block, 0, out, 4), 0);
  EXPECT_EQ(std::memcmp(out, marker, 4), 0);

  char untouched[4] = {'1', '2', '3', '4'};
  // 14 + 4 = 18 is past the 16 bytes, and even the two bytes that exist are not delivered.
  EXPECT_EQ(GenGlobalToVbStr(block, 14, untouched, 4), 1);
  EXPECT_EQ(untouched[0], '1');
}

TEST_F(BlockCopy, LockFailureIsReported) {
  const char byte = 'x';
  // The second argument counts locks: the next one fails, and the one after works again.
  MemFailInject(0, 1);
  EXPECT_EQ(GenVbStrToGlobal(block, 0, &byte, 1), 1);
  EXPECT_EQ(GenVbStrToGlobal(block, 0, &byte, 1), 0);
}

TEST(MemoryBlocks, LocksNestAndALockedBlockDoesNotMove) {
  const uint32_t h = MemAlloc(8);
  ASSERT_NE(MemLock(h), nullptr);
  ASSERT_NE(MemLock(h), nullptr);
  EXPECT_EQ(MemReAlloc(h, 64), 0u);  // refused while locked
  EXPECT_EQ(MemSize(h), 8u);
  // -1 means that a lock remains, 0 that the last one is gone.
  EXPECT_EQ(MemUnlock(h), -1);
  EXPECT_EQ(MemUnlock(h), 0);
  EXPECT_EQ(MemReAlloc(h, 64), h);
  EXPECT_EQ(MemSize(h), 64u);
  MemFree(h);
  EXPECT_EQ(MemSize(h), 0u);
  EXPECT_EQ(MemLock(h), nullptr);
}

TEST(MemoryBlocks, InjectedAllocationFailureHitsTheKthCall) {
  const uint32_t before = MemBlockCount();
  // The first argument counts allocations: the second fails, the third succeeds.
  MemFailInject(2, 0);
  const uint32_t a = MemAlloc(4);
  const uint32_t b = MemAlloc(4);
  const uint32_t c = MemAlloc(4);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(b, 0u);
  EXPECT_NE(c, 0u);
  MemFree(a);
  MemFree(c);
  EXPECT_EQ(MemBlockCount(), before);
}

}  // namespace
