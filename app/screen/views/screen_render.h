// A screen window rendered outside the window: for the clipboard and image
// export (the image at its own size, or the picture as shown with the
// description under it) and into a page area for printing and the preview,
// black on white for a printer of two colours, the window's own colours
// left as they are.
#pragma once

#include <QPainter>
#include <QRect>
#include <cstdint>

#include "windows/drawing/picture_box.h"

namespace zk {

void ScrRenderImage(int16_t n, PictureBox& target, bool native);

// Draws the window's image stretched into `area` of the painter's device:
// an instrument screen drawn anew at its print width (`print`: 336 for the
// new generation, else 256, so a wide P5x screen prints square) or at its
// window width, a picture file's image as it is.
void ScrRenderForPage(int16_t n, QPainter& target, const QRect& area, bool print, bool monochrome);

}  // namespace zk
