// The axis labels and the Y title of a spectrum graph: what the layout
// measures of them (the label fonts, the widest Y label, the room the Y
// title takes) and their drawing around the plot. Nothing of the labels is
// drawn after a failed calculation.
#pragma once

#include <cstdint>

#include "windows/drawing/picture_box.h"
#include "zksignal.h"

namespace zk::spectrum {

// yLabelFont fitted to 10 rows of the output (never larger than titleFont)
// and yLabelWidth, the wider of the top and bottom labels.
void FftScaleMeasureYLabels(PictureBox& target, SpView& v, const SpSettings& s, const SpData& d);
// xLabelFont made smaller until labels of every fourth bar fit the plot;
// xLabelHeight its text height.
void FftScaleFitXLabels(PictureBox& target, SpView& v, const SpSettings& s, const SpData& d);
// The Y title's extent in titleFont: direction 0 across the X axis (height
// when horizontal, width when vertical), -1 along it.
int32_t FftScaleYTitleExtent(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d,
                             int16_t direction);

void FftScaleDrawYLabels(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d);
void FftScaleDrawXLabels(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d);
void FftScaleDrawYTitle(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d);

}  // namespace zk::spectrum
