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

// `native`: the image at its own size, without the description. Otherwise
// the image as the window shows it (a picture file's at its own size), with
// the description under it when shown.
void ScrRenderImage(int16_t n, PictureBox& target, bool native);

// The window as page item `item` of a printed page or of the preview: the
// page's services size the box and its bands; the image goes between them.
void ScrPrintRender(int16_t n, int16_t item, PictureBox& target);
void ScrPreviewRender(int16_t n, int16_t item, PictureBox& target);

// Draws the window's image stretched into `rect` (inclusive) of the box: an
// instrument screen drawn anew at its print width (`print`: 336 for the new
// generation, else 256, so a wide P5x screen prints square) or at its window
// width, black on white for a printer of two colours.
void ScrRenderForPage(int16_t n, PictureBox& target, const PbRect& rect, bool print);

}  // namespace zk
