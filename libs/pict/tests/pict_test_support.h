// Small helpers the picture tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "zkbase.h"
#include "zkpict.h"

namespace pictest {

// The bytes of an element array, at most `count` of them.
inline std::vector<uint8_t> arrayBytes(ElemsHandle handle, size_t count) {
  std::vector<uint8_t> out;
  ZkLockedBlock block(handle);
  if (block) out.assign(block.data(), block.data() + std::min<size_t>(count, block.size()));
  return out;
}

inline std::vector<uint32_t> paletteOf(ElemsHandle handle) {
  std::vector<uint32_t> out(256);
  ZkLockedBlock block(handle);
  if (block && block.size() >= 1024) std::memcpy(out.data(), block.data(), 1024);
  return out;
}

// A heap copy of exactly `n` bytes, so that the sanitizer sees a read past
// the given length.
inline std::unique_ptr<char[]> exactCopy(const std::vector<uint8_t>& bytes, size_t n) {
  std::unique_ptr<char[]> copy(new char[n == 0 ? 1 : n]);
  if (n) std::memcpy(copy.get(), bytes.data(), n);
  return copy;
}

// Checks that a test leaves as many movable blocks alive as it found.
class BlockCountTest : public ::testing::Test {
 protected:
  void SetUp() override { blocksBefore_ = MemBlockCount(); }
  void TearDown() override { EXPECT_EQ(MemBlockCount(), blocksBefore_) << "movable blocks leaked"; }

 private:
  uint32_t blocksBefore_ = 0;
};

}  // namespace pictest

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pixel_dc.h"

namespace pictest {

// The interpreter options the program passes (screens below 1024 pixels).
inline HpglOptions programHpglOptions() {
  HpglOptions o{};
  o.heightAddition = 30;
  o.labelMode = 1;
  o.margin = 5;
  o.weight = 400;
  o.outPrecision = 6;
  o.pitchAndFamily = 1;
  return o;
}

// A fresh folder for the files of one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zkpict-test-XXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace pictest
