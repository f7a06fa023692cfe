/*
 * Copies the serial of each table entry when built and later lists the used windows whose serial
 * differs from that copy.
 */
#include "windows/table/windows_made.h"

namespace zk {

WindowsMade::WindowsMade() {
  for (int16_t n = 1; n <= kWindowCount; ++n) serials_[n] = WindowSerial(n);
}

std::vector<int16_t> WindowsMade::since() const {
  std::vector<int16_t> made;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (WindowSerial(n) != serials_[n]) made.push_back(n);
  }
  return made;
}

}  // namespace zk
