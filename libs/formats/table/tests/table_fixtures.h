// Table files for the tests: written into a private folder and opened
// through the library, closed again at the end of the scope.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"
#include "zktable.h"

namespace zktabletest {

// The bytes of a table file as a text.
inline std::string readAll(const std::string& path) {
  const std::vector<unsigned char> bytes = TempDir::read(path);
  return std::string(bytes.begin(), bytes.end());
}

// An open table over the given bytes.
class OpenTable {
 public:
  explicit OpenTable(const std::string& bytes) {
    path_ = dir_.write("t.csv", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_EQ(CsvFileOpen(&handle_, path_.c_str()), CSV_OK);
  }
  ~OpenTable() { CsvFileClose(&handle_, ""); }
  OpenTable(const OpenTable&) = delete;
  OpenTable& operator=(const OpenTable&) = delete;

  uint32_t handle() const { return handle_; }

 private:
  TempDir dir_;
  std::string path_;
  uint32_t handle_ = 0;
};

}  // namespace zktabletest
