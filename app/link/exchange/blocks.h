// The length-checked replies: binary blocks ("#0", a flag byte, a
// big-endian length, the data and a checksum byte, the sum of the data
// modulo 256), the block handshake of screen transfers, and setup replies
// ("#0", items of marker, id, 16-bit length, data and checksum, then CR).
// Every length from the instrument is checked against a fixed maximum
// before memory is asked for.
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

// Block flags: header, data with a 16-bit length, data with a 32-bit length.
// In screen transfers any flag may come; 128 or more marks the last block.
inline constexpr int16_t kBlockHeader = 128;
inline constexpr int16_t kBlockData = 129;
inline constexpr int16_t kBlockDataWide = 144;
inline constexpr int16_t kBlockAnyFlag = -1;
inline constexpr uint8_t kBlockLast = 128;
// Setup item markers: more items follow, or the last item.
inline constexpr uint8_t kItemMore = 0x20;
inline constexpr uint8_t kItemLast = 0xA0;
// The most data one block, one screen or one setup may bring (a waveform
// block of the largest memory is about 400 kB).
inline constexpr int32_t kLinkMaxReplyBytes = 1 << 20;
// Screen blocks are asked for at most this many times in a row.
inline constexpr int kScreenBlockTries = 5;

// Sum of all bytes but the last, modulo 256; and whether the last byte is it.
int16_t InstrBlockChecksum(const ByteArray& bytes);
bool InstrBlockChecksumOk(const ByteArray& bytes);

// One block: flag byte, length bytes and data (without "#0" and checksum);
// `expectedFlag` kBlockAnyFlag takes any flag with a 16-bit length. Head not
// "#0", another flag or too long a length: 14 and empty. A wrong checksum
// records 7 and still returns the block. `source` names the waveform source
// for the progress estimate.
ByteArray InstrReadBlock(int16_t source, int16_t expectedFlag);
// The screen handshake after the command, its acknowledge and length
// prefix: "0" asks for the next block, "1" for the same again, "2" gives up
// after five failures in a row (14), or stops before the next block once
// the program is ending (8, as a link about to close). The joined data of
// all blocks.
ByteArray InstrReadScreenBlocks();
// "2": the instrument stops handing out the screen's blocks.
void InstrStopScreenBlocks(int32_t timeout);
// A setup reply after its acknowledge: "#0" and the items (without the final
// CR), each item head awaited with `timeout`; empty on failure (14 for a
// wrong head, marker, missing CR or bytes after it; 7 for a checksum).
ByteArray InstrReadSetupItems(int32_t timeout);
// Reads one byte; anything but `expected` is a format error. False on either.
bool InstrExpectByte(uint8_t expected);
// Bytes still waiting after a reply's end are a format error.
void InstrExpectNothingMore();

}  // namespace zk
