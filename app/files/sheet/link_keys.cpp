#include "files/sheet/link_keys.h"

#include <algorithm>
#include <array>

#include "windows/table/window_table.h"

namespace zk {
namespace {

std::array<int16_t, kWindowCount + 1>& keys() {
  static std::array<int16_t, kWindowCount + 1> table{};
  return table;
}

}  // namespace

int16_t ZkfLinkKey(int16_t n) {
  if (!WindowSlotUsed(n)) return 0;
  const int16_t partner = WindowLinkedGet(n);
  return static_cast<int16_t>(256 * std::max(n, partner) + std::min(n, partner));
}

void ZkfClearLinkKeys() { keys().fill(0); }

void ZkfSetLinkKey(int16_t n, int16_t key) {
  if (WindowSlotValid(n)) keys()[static_cast<std::size_t>(n)] = key;
}

// A sound file holds each key twice at most. Of more windows with one key
// (a damaged file) only the first two are linked, so that every link
// points both ways.
void ZkfRelinkWindows() {
  std::array<bool, kWindowCount + 1> paired{};
  for (int16_t k = 1; k <= kWindowCount; ++k) {
    const int16_t key = keys()[static_cast<std::size_t>(k)];
    if (key == 0 || paired[static_cast<std::size_t>(k)] || !WindowSlotUsed(k)) continue;
    for (int16_t m = static_cast<int16_t>(k + 1); m <= kWindowCount; ++m) {
      if (keys()[static_cast<std::size_t>(m)] != key || paired[static_cast<std::size_t>(m)] ||
          !WindowSlotUsed(m))
        continue;
      WindowLink(k, m);
      paired[static_cast<std::size_t>(k)] = paired[static_cast<std::size_t>(m)] = true;
      break;
    }
  }
}

}  // namespace zk
