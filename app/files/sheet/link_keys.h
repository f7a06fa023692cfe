// Links between windows across a container: each window is saved with a key
// that it shares only with its partner, and the windows loaded with equal
// keys become partners again.
#pragma once

#include <cstdint>

namespace zk {

// 0 for a free window; else 256 x the larger plus the smaller of the
// window's number and its partner's (0 for none).
int16_t ZkfLinkKey(int16_t n);
void ZkfClearLinkKeys();
// The key a loader read for the window it made.
void ZkfSetLinkKey(int16_t n, int16_t key);
// Windows loaded with equal keys (not 0) are linked to each other.
void ZkfRelinkWindows();

}  // namespace zk
