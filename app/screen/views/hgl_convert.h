// An HPGL drawing on its way to the screen: the picture library interprets
// the record's HPGL text into a temporary metafile, which is read back and
// removed at once, then played into picture boxes at their own sizes.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "windows/drawing/picture_box.h"
#include "zkpict.h"

namespace zk {

// Converts the record's HPGL text (with the program's label font, pen
// count 0 passed) and takes the metafile: its bytes, the file removed and
// the record's metafile name emptied. The library's result; the bytes are
// empty unless it is IMG_HPGL_OK and the file could be read.
int16_t HglToMetafile(ScreenRecord& record, QByteArray& metafile);
// Draws the metafile over the whole box on the record's background; false
// (the box only cleared) when the bytes are no metafile.
bool HglPlayMetafile(const QByteArray& metafile, PictureBox& box, uint32_t background);

}  // namespace zk
