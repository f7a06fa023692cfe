// The windows a step made: every entry's serial taken before it and
// compared after. An open that fails looks at what it left standing, a
// container marks what it loaded.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "windows/table/window_table.h"

namespace zk {

class WindowsMade {
 public:
  // Takes the serials as they are now.
  WindowsMade();
  // The used windows whose entry took a document since, in number order:
  // new windows and windows overwritten with a new document.
  std::vector<int16_t> since() const;

 private:
  std::array<uint32_t, kWindowCount + 1> serials_{};
};

}  // namespace zk
