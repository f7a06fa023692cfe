// The progress of sheet files: what each section counts, known before the
// first byte is written or read, and the steps a window takes within its
// share, so that the bar ends where its total says.
#pragma once

#include <cstdint>
#include <optional>

#include "windows/lists/window_list.h"
#include "zkbase.h"

namespace zk {

// 100 for each screen window that is not a picture, the picture's rows for
// each picture, 10 for each setup.
int32_t ZksSaveWorkTotal(const WindowList& list);
int32_t ZksWindowWork(int16_t n);
// The same for the sections of the sheet open in `file`, from their types
// and picture headers; nothing when a picture section's height cannot be
// read.
std::optional<int32_t> ZksLoadWorkTotal(ZkFile& file);
// The share of the section current in `file`; nothing as above.
std::optional<int32_t> ZksSectionWork(ZkFile& file);

// One window's or section's part of the bar: its steps never run past its
// share, and what is left of it is stepped at the end, also when the
// window or section failed half way.
class SheetWorkShare {
 public:
  explicit SheetWorkShare(int32_t share);
  ~SheetWorkShare();
  SheetWorkShare(const SheetWorkShare&) = delete;
  SheetWorkShare& operator=(const SheetWorkShare&) = delete;

  void step(int32_t amount);
  // Everything but the last `keep` units.
  void stepAllBut(int32_t keep);

 private:
  int32_t left() const;
  int32_t share_;
  int32_t start_;
};

}  // namespace zk
