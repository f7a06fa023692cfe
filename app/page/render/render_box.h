// The hidden picture box that every kind renders a page item into, for the
// printer, the preview and picture files. Its size, colours and font are set
// by the rendering services before each rendering.
#pragma once

#include "windows/drawing/picture_box.h"

namespace zk {

PictureBox& PagePrintBox();

}  // namespace zk
