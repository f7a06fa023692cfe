// Which waveform trace each spectrum was computed from, carried through a
// container: a trace a spectrum uses is saved with its id as register id,
// the spectrum with the id of its source, and after the load each spectrum
// takes the new trace that was saved under its source's id.
#pragma once

#include <cstdint>
#include <vector>

namespace zk {

// The traces that an open window (a spectrum) names as its source.
std::vector<int16_t> ZkfSourceTraces();

void ZkfClearIdMap();
// What the curve loaders read; ids outside 1..100 are not kept.
void ZkfIdMapTrace(int16_t registerId, int16_t traceId);
void ZkfIdMapSpectrum(int16_t registerId, int16_t window);
// Every spectrum loaded takes the trace loaded with its source's id.
void ZkfApplyIdMap();

}  // namespace zk
