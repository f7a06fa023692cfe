// A screen window laid out after its size changed (ScrResize): maximized,
// the picture fills the form above a band whose font takes a fifth of the
// height at most; otherwise the form is sized to the picture of the image's
// aspect and its band (screen_layout.h).
#pragma once

#include <cstdint>

namespace zk {

void ScrResize(int16_t n);

}  // namespace zk
