// Forms are designed in twips; the screen is taken at 96 dots per inch, so a
// pixel is 15 twips wherever the program converts.
#pragma once

#include <cmath>
#include <cstdint>

namespace zk {

inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(int32_t twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace zk
