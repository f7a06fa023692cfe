// Drawing an HPGL screen window: its HPGL text converted afresh and played
// into the unscaled picture and the visible one, each at its own size. The
// first conversion of a drawing also fits the window to it.
#pragma once

#include <cstdint>

namespace zk {

// True when drawn; a conversion that fails leaves the window as it was.
bool ScDrawHgl(int16_t n);

}  // namespace zk
