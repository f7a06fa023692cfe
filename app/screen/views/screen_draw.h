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
// The unscaled image of a screen of pages takes the size they are shown
// at (the width by the instrument and the 4:3 ratio, the screens' height),
// the window's size left alone; false when it had it already. A file's
// loader, which puts the window where it was saved, so gives the first
// drawing no size to change.
bool ScrTakeImageSize(int16_t n);

}  // namespace zk
