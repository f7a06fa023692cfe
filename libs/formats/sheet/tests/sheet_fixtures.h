// The fixture of the sheet tests: a private folder, a file object, and the
// whole save and load as the program runs them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include "sheet_windows.h"
#include "temp_dir.h"

namespace sheettest {

// ------------------------------------------------------------------------
// The test fixture
// ------------------------------------------------------------------------

class SheetTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (file.state != 0) ZksFileClose(&file, "");
    if (file.descriptor >= 0) ::close(file.descriptor);
    SysStrFree(file.path);
  }

  // A whole sheet file of these windows, as the program saves it.
  int16_t save(const std::string& path, const std::vector<Window>& windows) {
    int16_t s = ZksFileCreate(&file, path.c_str());
    if (s != 0) return s;
    for (const Window& w : windows) {
      if (s == 0) s = writeWindow(&file, w);
    }
    const int16_t ended = ZksEofCreate(&file);
    const int16_t closed = ZksFileClose(&file, path.c_str());
    return s != 0 ? s : ended != 0 ? ended : closed;
  }

  std::vector<Window> load(const std::string& path, int16_t* status = nullptr) {
    std::vector<Window> windows;
    int16_t s = ZksFileOpen(&file, path.c_str());
    for (int16_t i = 0; s == 0 && ZksSectSeek(&file, i) == 0; ++i) {
      windows.emplace_back();
      s = readWindow(&file, windows.back());
    }
    if (file.state != 0) ZksFileClose(&file, path.c_str());
    if (status != nullptr) *status = s;
    return windows;
  }

  TempDir dir;
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
};

}  // namespace sheettest
