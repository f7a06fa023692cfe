// The waveform sources a model can read and what they are called: inputs A
// and B, the trend plots or memories, the additional traces of the new
// generation and the extra trace kinds.
#pragma once

#include <QString>
#include <cstdint>

#include "services/core/instrument/instrument_model.h"

namespace zk {

// Sources: 0 input A, 1 input B, 2 and 3 the trend plots (memories on the
// M4x), 4 to 7 the additional traces, 8 to 10 the extra trace kinds.
inline constexpr int16_t kSourceInputA = 0;
inline constexpr int16_t kSourceInputB = 1;
inline constexpr int16_t kSourceCount = 32;
// WavRegSourceAvailable.
inline constexpr int16_t kSourceReadable = 0;
inline constexpr int16_t kSourceNotReadable = 3;

// The name of a source on a model; with `replay` the replay number follows
// in brackets (new generation and P5x only).
QString WavRegSourceName(InstrumentModel model, int16_t source, int16_t replayNo, bool replay);
// kSourceReadable or kSourceNotReadable.
int16_t WavRegSourceAvailable(InstrumentModel model, int16_t source);

}  // namespace zk
