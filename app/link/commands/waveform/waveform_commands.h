// Waveforms: "QW" and a waveform number brings a header block and a data
// block, joined here into one movable block of zkbase for the waveform
// decoder: header length (2 bytes), header, data length (2 bytes for the
// M4x, else 4) and data, all lengths big-endian. Also the waveform numbers
// and expected sizes of the sources, the extra trace a new-generation
// instrument offers, and the upload of a waveform ("PW").
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {

// Sources of the waveform selection: 0 to 10.
inline constexpr int16_t kLastWaveformSource = 10;
// The number under which the extra trace is fetched (sources 8 to 10).
inline constexpr int16_t kExtraWaveformNumber = 30;
// Parts of InstrWaveformSizes.
inline constexpr int16_t kSizeHeader = 0;
inline constexpr int16_t kSizeData = 1;
inline constexpr int16_t kSizeBoth = 2;
// The most data bytes one upload block carries (its length is 16 bits).
inline constexpr int32_t kMaxUploadData = 0xFFFF;

// What the source check gives, and the link error then holds, for a source
// the connected model does not have; the waveform documents test for it.
inline constexpr LinkError kSourceNotOnModel = -1;

// Whether the model has the source: 0 it has, kSourceNotOnModel it has not.
int16_t InstrCheckSource(InstrumentModel model, int16_t source);
int16_t InstrWaveformNumber(InstrumentModel model, int16_t source);
// Expected bytes of a source's header (part 0), data (1) or both (2).
int32_t InstrWaveformSizes(InstrumentModel model, int16_t source, int16_t part, bool replaySelected);

// Fetches the source's waveform into `block` (a movable block of zkbase,
// reused when large enough, else freed and replaced) and returns it; 0 on
// failure, when `block` is left as it was and the link error tells why
// (kSourceNotOnModel for a source the model has not). `extra` gets the new generation's extra
// byte of the header. No memory for the block throws std::bad_alloc.
uint32_t InstrQueryWaveform(int16_t source, uint32_t& block, int16_t& extra);
// Which extra trace the instrument offers (1 to 3), from its actual setup;
// 0 none, also when the setup could not be read.
int16_t InstrQueryExtraTraceKind();
// Sends `data` (the upload block's content) to waveform memory n; on success
// `data` holds the block as sent behind "#0": flag, length, data, checksum.
LinkError InstrProgramWaveform(ByteArray& data, int16_t memory);

}  // namespace zk
