/*
 * Allocates a block and frees it through the helper, comparing MemBlockCount before and after to
 * show that the block is gone, then passes the cleared handle in again, which must stay zero.
 */
#include "services/core/general/program_helpers.h"

#include <gtest/gtest.h>

#include "services/core/binding/zkbase_exports.h"
#include "zktest/program_folder.h"

namespace {

namespace testaid {
ZK_BIND_EXPORT(::zk::binding::zkbaseFile, MemBlockCount)
}  // namespace testaid

TEST(ProgramHelpers, FreeGlobalReleasesTheBlockOnceAndClearsTheHandle) {
  zk::test::useProgramFolder();
  const uint32_t before = testaid::MemBlockCount();
  uint32_t handle = libzkbase::MemAlloc(16);
  ASSERT_NE(handle, 0u);
  zk::GeneralFreeGlobal(handle);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(testaid::MemBlockCount(), before);
  zk::GeneralFreeGlobal(handle);  // a cleared handle is left alone
  EXPECT_EQ(handle, 0u);
}

}  // namespace
