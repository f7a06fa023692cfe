// What one waveform read says of the reads after it, for a fetch and a
// replay alike: the status and refusal texts of a read and its pause after a
// failure, the trace a new-generation instrument names after input A or B,
// and when the extra trace is asked for.
#pragma once

#include <cstdint>

#include "services/core/instrument/instrument_model.h"
#include "zktexts.h"

namespace zk {

// "Reading %s." with the source's name.
inline constexpr TextId kReadingSourceStatus = 10103;
// The instrument refused the source named.
inline constexpr TextId kSourceRefusedMessage = 13500;
inline constexpr int32_t kPauseAfterFailedReadMs = 100;

// Instruments with replay memory (the P5x and R3x) tell which source each
// trace shows.
bool WavModelNamesTraceSources(InstrumentModel model);
// The source a new-generation instrument names after input A or B by the
// flags of its read: the additional trace (flag 4), else the reference trace
// (flag 8); -1 for none.
int16_t WavFlaggedFollower(InstrumentModel model, int16_t source, int16_t flags);
// Whether the read is followed by the question for an extra trace: input A
// of an instrument with replay memory whose read set neither flag.
bool WavAsksForExtraTrace(InstrumentModel model, int16_t source, int16_t flags);
// The source of an extra trace of the kind the instrument answered.
inline int16_t WavExtraTraceSource(int16_t kind) { return static_cast<int16_t>(kind + 7); }

}  // namespace zk
