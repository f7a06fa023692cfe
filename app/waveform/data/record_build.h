// A raw waveform reply of the instrument becomes a finished record: decoded
// by zksignal in the family of the model, named, its unit codes turned into
// unit texts, its resolutions and exponents read, its levels made to rise
// with Y, and its default scales chosen. Records read from files are
// completed here too.
#pragma once

#include <cstdint>

#include "services/core/instrument/instrument_model.h"
#include "zksignal.h"

namespace zk {

// Results of WavRegFromBlock and WavRegFinish.
inline constexpr int16_t kRegDone = 0;
inline constexpr int16_t kRegNotDecoded = 16;
inline constexpr int16_t kRegNoMemory = 23;

// WavRegFinish's mode for a record built from a block; any other value is a
// record read from a file, whose fields are checked first.
inline constexpr int16_t kFinishBlock = -1;
inline constexpr int16_t kFinishFile = 0;

// The decoding family of a model.
WvBlockFamily WavRegFamily(InstrumentModel model);
// The drawing class of a source on a model: 0, or 4, 8, 16 for the
// additional traces and extra kinds drawn behind the others.
int16_t WavRegDisplayClass(InstrumentModel model, int16_t source);

// Builds the record (prepared by WavRegInit) from the movable block the link
// filled for `source`. kRegDone; kRegNotDecoded when the block does not
// decode; kRegNoMemory for a missing block or no memory.
int16_t WavRegFromBlock(WvRecord& rec, int16_t source, uint32_t block, InstrumentModel model);
// Completes a record: points, the hidden average of two curves, divisions,
// extremes and the smallest scales; a file's record also its resolutions
// with the digits its values are shown with, and default scales. kRegNotDecoded for a file's record whose
// counts or scales cannot be right (nothing then changed).
int16_t WavRegFinish(WvRecord& rec, int16_t mode);

}  // namespace zk
