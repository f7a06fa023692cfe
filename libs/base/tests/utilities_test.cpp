/*
 * Checks zkbase's numeric helpers, provider hooks, file loading, path splitting and file times,
 * largely by running tables of inputs through one function. The file loading tests share a fixture
 * whose 16-byte block starts with a known fill, so bytes that a call left alone can be recognised.
 * The provider and time tests change process-wide state, the registered callbacks and TZ, and
 * restore it at their end because later tests run in the same process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "temp_dir.h"
#include "zkbase.h"

namespace {

TEST(GenMultiple, RoundingTable) {
  struct Case {
    double value, step, result;
  };
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. 7 by 5 is 1.4 steps and gives
  // 5, while 7.5 is 1.5 steps and gives 10. In doubles 0.15 / 0.1 falls just below 1.5, yet 0.2 is
  // expected. A negative step flips the sign, and a zero step gives 0.
  const Case cases[] = {
      {0.149, 0.1, 0.1},     {0.15, 0.1, 0.2}, {-0.15, 0.1, -0.2}, {2.5, 1, 3}, {-2.5, 1, -3},
      {2.4999, 1, 2},        {2, -1, -2},      {-2, -1, 2},        {7, 5, 5},   {7.5, 5, 10},
      {1234.5, 0.5, 1234.5}, {5, 0, 0},        {-5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(GenMultiple(c.value, c.step), c.result) << c.value << " by " << c.step;

  // Zero with a positive step takes the negative branch of the sign rule.
  const double zero = GenMultiple(0, 1);
  // Negative zero compares equal to 0.0, so its sign needs the separate check.
  EXPECT_EQ(zero, 0.0);
  EXPECT_TRUE(std::signbit(zero));
  EXPECT_TRUE(std::isnan(GenMultiple(std::numeric_limits<double>::quiet_NaN(), 1)));
}

TEST(GenPower2GE, Table) {
  const int32_t two30 = 1 << 30;
  // Negative input gives 0 and zero gives 1. Above 2^30 the next power, 2^31, does not fit in
  // int32_t, so the result is 0 again.
  const int32_t cases[][2] = {
      {-1, 0},        {INT32_MIN, 0}, {0, 1},         {1, 1},       {2, 2},
      {3, 4},         {1000, 1024},   {1024, 1024},   {1025, 2048}, {two30 / 2 + 1, two30},
      {two30, two30}, {two30 + 1, 0}, {INT32_MAX, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GenPower2GE(c[0]), c[1]) << c[0];
}

TEST(SwapBits, Table) {
  // Only the low eight bits are mirrored: 0x1FF loses bit 8 and gives 0xFF, and -1 gives 0xFF
  // rather than a negative number.
  const int16_t cases[][2] = {
      {0x01, 0x80}, {0x03, 0xC0}, {0xF0, 0x0F}, {0x1FF, 0xFF}, {0x100, 0x00}, {0xA5, 0xA5}, {-1, 0xFF},
  };
  for (const auto& c : cases) EXPECT_EQ(SwapBits(c[0]), c[1]) << c[0];
}

TEST(LongsMin, Table) {
  // The comparison must be signed; as unsigned values -4 would be the larger.
  EXPECT_EQ(LongsMin(3, -4), -4);
  EXPECT_EQ(LongsMin(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(LongsMin(7, 7), 7);
}

int32_t fakePump() { return 42; }
// The two arguments weigh differently, so swapped coordinates would show: (3, 4) gives 3004, (4,
// 3) would give 4003.
uint32_t fakeWindow(int32_t x, int32_t y) { return static_cast<uint32_t>(x * 1000 + y); }

TEST(Providers, CallTheRegisteredOneOrGiveZero) {
  EXPECT_EQ(DoEvents(), 0);
  EXPECT_EQ(GenWindowFromPoint(3, 4), 0u);
  ZkSetDoEventsProvider(fakePump);
  ZkSetWindowFromPointProvider(fakeWindow);
  EXPECT_EQ(DoEvents(), 42);
  EXPECT_EQ(GenWindowFromPoint(3, 4), 3004u);
  // Null unregisters a provider, and the calls fall back to 0.
  ZkSetDoEventsProvider(nullptr);
  ZkSetWindowFromPointProvider(nullptr);
  EXPECT_EQ(DoEvents(), 0);
  EXPECT_EQ(GenWindowFromPoint(3, 4), 0u);
}

// The fixture has the same name as the function under test and hides it inside the test bodies,
// which is why they call ::GenLdFile.
class GenLdFile : public ::testing::Test {
 protected:
  void SetUp() override {
    block = MemAlloc(16);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(block, 0u);
    ZkLockedBlock locked(block);
    std::memset(locked.data(), 0xEE, locked.size());
  }
  void TearDown() override { MemFree(block); }
  std::string contents() {
    ZkLockedBlock locked(block);
    return std::string(locked.as<char>(), locked.size());
  }
  TempDir dir;
  uint32_t block = 0;
};

TEST_F(GenLdFile, ReadsAtMostTheBlock) {
  const std::string longFile = dir.write("long.bin", std::vector<unsigned char>(40, 'L'));
  // The count of 1000 is cut to the block's 16 bytes, and the file can supply them all, so this is
  // a complete read.
  EXPECT_EQ(::GenLdFile(block, longFile.c_str(), 1000), 0);
  EXPECT_EQ(contents(), std::string(16, 'L'));

  const std::string shortFile = dir.write("short.bin", {'a', 'b', 'c'});
  EXPECT_EQ(::GenLdFile(block, shortFile.c_str(), 1000), 3);  // count cut to 16, file has 3
  // The bytes that did arrive are stored; the other 13 are left from the load before.
  EXPECT_EQ(contents(), "abc" + std::string(13, 'L'));
  // Asking for less than the file holds is a complete read too. Counts of zero or below also
  // return 0 and load nothing.
  EXPECT_EQ(::GenLdFile(block, shortFile.c_str(), 2), 0);
  EXPECT_EQ(::GenLdFile(block, shortFile.c_str(), 0), 0);
  EXPECT_EQ(::GenLdFile(block, shortFile.c_str(), -5), 0);
  EXPECT_EQ(contents(), "abc" + std::string(13, 'L'));
}

TEST_F(GenLdFile, FailureCodes) {
  const std::string file = dir.write("data.bin", {'a'});
  EXPECT_EQ(::GenLdFile(0, file.c_str(), 1), 1);
  EXPECT_EQ(::GenLdFile(block + 1000, file.c_str(), 1), 1);
  // While the injected failure is armed, a good handle gives 1 as well. It must be disarmed before
  // the next calls, or it could hide the codes they expect.
  MemFailInject(0, 1);
  EXPECT_EQ(::GenLdFile(block, file.c_str(), 1), 1);
  MemFailInject(0, 0);
  EXPECT_EQ(::GenLdFile(block, dir.path("missing").c_str(), 1), 2);
  EXPECT_EQ(::GenLdFile(block, nullptr, 1), 2);
  EXPECT_EQ(::GenLdFile(block, dir.path("").c_str(), 1), 3);  // a folder opens but does not read
  EXPECT_EQ(contents(), std::string(16, '\xEE'));
}

TEST(GenSplitPath, Table) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
  };
  // The extension starts at the last dot behind the last slash: "run1.tar.gz" splits into
  // "run1.tar" and ".gz", while the dot in "/data.d/run1" belongs to the folder.
  const Case cases[] = {
      {"/data/run1.cur", "/data/", "run1", ".cur"},
      {"run1", "", "run1", ""},
      {"run1.tar.gz", "", "run1.tar", ".gz"},
      {"/data.d/run1", "/data.d/", "run1", ""},
      {"../up/x.", "../up/", "x", "."},
      {"/", "/", "", ""},
      {"", "", "", ""},
      {nullptr, "", "", ""},
  };
  for (const Case& c : cases) {
    // The first slot starts out filled, so the call has to replace the old string with an empty
    // one, not merely leave or clear the slot.
    void* parts[4] = {CtoBstr("old", nullptr, 0), nullptr, nullptr, nullptr};
    GenSplitPath(c.path, &parts[0], &parts[1], &parts[2], &parts[3]);
    EXPECT_EQ(zkBstrToStd(parts[0]), "");
    EXPECT_NE(parts[0], nullptr);
    EXPECT_EQ(zkBstrToStd(parts[1]), c.folder) << (c.path ? c.path : "null");
    EXPECT_EQ(zkBstrToStd(parts[2]), c.name);
    EXPECT_EQ(zkBstrToStd(parts[3]), c.extension);
    for (void* p : parts) SysStrFree(p);
  }
  // A long path has no fixed limit.
  const std::string longPath = "/" + std::string(400, 'd') + "/" + std::string(300, 'n') + ".ext";
  void* name = nullptr;
  // Null may be passed for parts that are not wanted.
  GenSplitPath(longPath.c_str(), nullptr, nullptr, &name, nullptr);
  EXPECT_EQ(zkBstrToStd(name), std::string(300, 'n'));
  SysStrFree(name);
}

TEST(GenFileDateAndTime, LocalModificationTime) {
  TempDir dir;
  const std::string file = dir.write("dated.bin", {1});
  const char* oldTz = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; after that oldTz only tells
  // whether TZ was set.
  const std::string savedTz = oldTz ? oldTz : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const timespec times[2] = {{0, UTIME_OMIT}, {1005831455, 0}};  // 2001-11-15 13:37:35 UTC
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

  int16_t v[6] = {-1, -1, -1, -1, -1, -1};
  EXPECT_EQ(GenFileDateAndTime(file.c_str(), &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
  // The year is complete and months count from 1, unlike the 101 and 10 that struct tm would hold.
  const int16_t expected[6] = {2001, 11, 15, 13, 37, 35};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], expected[i]) << i;

  int16_t untouched[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(GenFileDateAndTime(dir.path("missing").c_str(), &untouched[0], &untouched[1], &untouched[2],
                               &untouched[3], &untouched[4], &untouched[5]),
            -1);
  for (int16_t u : untouched) EXPECT_EQ(u, 7);

  // An empty TZ does not mean the same as an unset one, so the variable is removed if it was
  // absent.
  if (oldTz) {
    ::setenv("TZ", savedTz.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
