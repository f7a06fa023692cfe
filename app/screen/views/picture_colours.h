// The colours of a picture screen live in its image: they are read from
// the unscaled picture, and a colour changed in the dialog repaints the
// picture's pixels of that colour.
#pragma once

#include <QImage>
#include <cstdint>

namespace zk {

// The screen record's background, foreground (and text) and grey from the
// unscaled picture of window n; its colours count as known when the
// picture has two or three.
void ImgReadColors(int16_t n);
// Every pixel that is `before` in `kept` (the picture as it was) becomes
// `after` in the unscaled picture of window n, no other pixel changes; the
// visible picture follows.
void ScrRecolorPicture(int16_t n, const QImage& kept, int32_t before, int32_t after);

}  // namespace zk
