// Drawing a screen record's current page with its bezel into a picture box:
// the box is cleared to the record's background, the bezel of the
// instrument's family drawn, and the page drawn scaled into the place the
// bezel leaves. A box too small for the image gets the background and bezel
// only.
#pragma once

#include <cstdint>

#include "windows/drawing/picture_box.h"
#include "zkpict.h"

namespace zk {

void ScrDrawRecordImage(PictureBox& box, const ScreenRecord& record, int16_t instrumentType,
                        bool remotePanel);

// The record as a printer of two colours draws it: black on white, a mid
// colour in grey, the pens black. The copy shares the record's blocks; it is
// only drawn from, never freed.
ScreenRecord ScrMonochromeCopy(const ScreenRecord& record);

}  // namespace zk
