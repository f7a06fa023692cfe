// A spectrum follows the waveform trace it was made from: computed again and
// redrawn when the trace is fetched again, left with its own copy when the
// trace goes.
#pragma once

#include <cstdint>

namespace zk::spectrum {

// Every spectrum made from trace t computed again and redrawn; modified too
// when the waveform window that owns the trace is.
void FftRecalcForTrace(int16_t t);
// Every spectrum made from trace t keeps its copy and loses its source.
void FftDetachTrace(int16_t t);

}  // namespace zk::spectrum
