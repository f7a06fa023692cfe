// The decoders of one raw block each, behind WvExtractRegData. Results are
// those of the export: 0 decoded, 1 format error, 2 memory failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "record_draft.h"

namespace zk::signal {

constexpr int16_t kDecoded = WV_EXTRACT_DECODED;
constexpr int16_t kFormatError = WV_EXTRACT_FORMAT_ERROR;
constexpr int16_t kNoMemory = WV_EXTRACT_NO_DATA;

// A binary block of the M4x, P5x or P5x16 family: header, then sample block.
// Replaces all three curves of the draft.
int16_t decodeBinaryBlock(RecordDraft& draft, WvBlockFamily family, const uint8_t* data, std::size_t size);

// A reply of the older text form into curve `curve` of the draft.
int16_t decodeTextBlock(RecordDraft& draft, int curve, const uint8_t* data, std::size_t size);

}  // namespace zk::signal
