// Drawing a screen window: an instrument screen with its bezel into the
// unscaled image and into the visible picture, a picture file's image
// stretched into the visible picture, an HPGL drawing played afresh when
// the redraw asks for it.
#pragma once

#include <cstdint>

#include "windows/drawing/picture_box.h"

namespace zk {

// True when drawn; a window not shown yet is not drawn.
bool ScDraw(int16_t n, bool recompute);
// The current page with its bezel into `box`.
void ScrDrawImage(PictureBox& box, int16_t n);
// The window follows a changed image width (the 4:3 ratio switched):
// the unscaled image gets the width, the window the matching aspect.
void ScrApplyImageWidth(int16_t n);

}  // namespace zk
