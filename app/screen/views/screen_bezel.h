// The bezel drawn around an instrument screen, imitating the instrument's
// family, and where the image goes inside it, for a picture of W x H pixels.
// The first-generation P5x get a two-pixel frame in the foreground colour,
// the new generation a white margin and a black frame (or, while a remote
// panel shows the instrument's own front, a thin black edge only); other
// models no bezel. A pure function, so the table can be tested as numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "zkdraw.h"

namespace zk {

struct BezelPart {
  ZkRect rect;  // inclusive
  uint32_t colour;
};

struct ScreenBezel {
  std::vector<BezelPart> parts;  // filled in this order
  // The image's place: left, top, width, height. Width or height may be 0
  // or less in a box too small for the image; nothing is drawn then.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

ScreenBezel ScrBezelFor(int16_t instrumentType, bool remotePanelOpen, uint32_t foreground, int32_t w,
                        int32_t h);

}  // namespace zk
