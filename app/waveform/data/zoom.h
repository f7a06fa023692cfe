// Zooming a waveform window: whole steps along the X-per-division sequence,
// a dragged rectangle, back one view or to the view before the first zoom.
// Each trace keeps up to ten earlier views; every change goes through the
// scale setters, so their limits hold.
#pragma once

#include <cstdint>
#include <vector>

#include "zksignal.h"

namespace zk {

// One view per trace of the window, in list order; an entry whose X per
// division is 0 leaves its trace alone.
using WvViewList = std::vector<WvZoomEntry>;

// Applies the views; with push the traces' present views go on their stacks
// (only when something changed).
void WavScaleApplyViews(int16_t w, const WvViewList& views, bool push);
// Zoom In (stacked) or one step out (not stacked).
void WavScaleZoomStep(int16_t w, bool zoomIn);
// Zoom Out (one view back, or a step out when none is stacked) and Zoom
// Reset (the view before the first zoom).
void WavScaleZoomOut(int16_t w, bool reset);
bool WavScaleIsZoomed(int16_t w);
bool WavScaleCanZoomIn(int16_t w);
bool WavScaleCanZoomOut(int16_t w);

}  // namespace zk
