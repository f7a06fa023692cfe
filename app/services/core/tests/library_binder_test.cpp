/*
 * Checks that library functions are looked up by name at their first call and that the address
 * found is kept for later calls. A library or an export that cannot be found becomes a RunError at
 * the call, which the caller can catch. The fixture points the binder at the folder of a small
 * test library, and the last test uses the real zkbase.
 */
#include "services/core/binding/library_binder.h"

#include <gtest/gtest.h>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/errors/run_error.h"

extern "C" int BindTestAdd(int a, int b);
// The test library has no such function; the declaration lets the call compile, so that it fails
// in the lookup.
extern "C" int BindTestMissing(void);

namespace {

zk::binding::LibraryFile bindtestFile{"libzkbindtest.so"};
zk::binding::LibraryFile absentFile{"libzkabsent.so"};

namespace bound {
ZK_BIND_EXPORT(bindtestFile, BindTestAdd)
ZK_BIND_EXPORT(bindtestFile, BindTestMissing)
}  // namespace bound

namespace absent {
// BindTestAdd does exist in the other library, so the failure here comes from the absent file and
// not from the name.
ZK_BIND_EXPORT(absentFile, BindTestAdd)
}  // namespace absent

class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override { zk::binding::setProgramFolder(ZK_BINDTEST_DIR); }
  void TearDown() override { zk::binding::setProgramFolder(ZK_TEST_PROGRAM_DIR); }
};

TEST_F(BindingTest, ResolvesByNameOnceAndCachesTheAddress) {
  // The counter is compared with its value at the start because lookups by earlier tests may
  // already be in it.
  const int before = zk::binding::lookupCount();
  EXPECT_EQ(bound::BindTestAdd(2, 3), 5);
  EXPECT_EQ(zk::binding::lookupCount(), before + 1);
  EXPECT_EQ(bound::BindTestAdd(40, 2), 42);
  EXPECT_EQ(zk::binding::lookupCount(), before + 1);
}

TEST_F(BindingTest, MissingExportIsARunErrorOfTheCaller) {
  try {
    bound::BindTestMissing();
    FAIL() << "expected a run-time error";
  } catch (const zk::RunError& e) {
    EXPECT_EQ(e.number(), zk::run_error::kExportNotFound);
    EXPECT_NE(std::string(e.what()).find("BindTestMissing"), std::string::npos);
  }
}

TEST_F(BindingTest, MissingLibraryIsARunErrorOfTheCaller) {
  try {
    absent::BindTestAdd(1, 1);
    FAIL() << "expected a run-time error";
  } catch (const zk::RunError& e) {
    EXPECT_EQ(e.number(), zk::run_error::kLibraryNotLoaded);
  }
}

// The program's own folder holds the real zkbase: a round trip through it
// shows the binding and the library agree on the string layout.
TEST(ProgramBinding, BindsZkbaseFromTheProgramFolder) {
  zk::binding::setProgramFolder(ZK_TEST_PROGRAM_DIR);
  // The length given and the length read back are both in bytes, so three characters of narrow
  // text give 3.
  void* s = libzkbase::CtoBstrLen("abc", nullptr, 3, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(libzkbase::SysStrByteLen(s), 3u);
  libzkbase::SysStrFree(s);
}

}  // namespace
