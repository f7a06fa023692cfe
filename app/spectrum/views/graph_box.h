// The picture box a spectrum window is drawn into (its form's PbGraph).
#pragma once

#include <cstdint>

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

// Null while the window has no form.
PictureBox* FftGraphBox(int16_t w);

}  // namespace zk::spectrum
