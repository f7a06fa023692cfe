// The layout of a spectrum window, made on a paint with the layout flag and
// kept in its SpView until the next one: the plot rectangle between the
// title, the X labels and title, the Y labels and title and the right
// column, and the four fonts taken down the font ladder, one step a pass,
// until everything fits the output.
#pragma once

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

// The plot's top and bottom from the title and X label fonts; its height is
// even and at least 10.
void FftLayoutVertical(PictureBox& target, SpView& view);
// The plot's left and right from the Y labels, the Y title and the right
// column; at least 10 wide.
void FftLayoutHorizontal(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);
void FftLayoutFonts(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);

}  // namespace zk::spectrum
