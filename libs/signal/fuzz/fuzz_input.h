// How one fuzz input carries a whole WvExtractRegData call: a control byte
// (bits 0-1 the block family, bit 2 a dated kind, bits 4-5 the block count
// less one, 0 to 2), a failure byte (0 none; 1 to 127 fails that allocation
// of the registry during the call, 128 + k fails the k-th lock), then each
// block but the last as a big-endian 24-bit length and its bytes, then the
// last block up to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zksignal.h"

namespace zkfuzz {

// The largest reply the instrument sends is about 110 kB; inputs may reach
// a little beyond it.
constexpr std::size_t kLargestInput = 128 * 1024;

struct Call {
  WvBlockFamily family;
  int16_t kind;
  std::vector<std::vector<uint8_t>> blocks;
  uint8_t failure = 0;
};

// The allocation and the lock that the failure byte makes fail (0: none).
inline int32_t failingAllocation(uint8_t failure) { return failure < 128 ? failure : 0; }
inline int32_t failingLock(uint8_t failure) { return failure >= 128 ? failure - 127 : 0; }

inline Call decodeInput(const uint8_t* data, std::size_t size) {
  Call call{WvBlockFamily::Ascii, 0, {}};
  if (size < 2) return call;
  call.family = static_cast<WvBlockFamily>(data[0] & 3);
  call.kind = (data[0] & 4) ? 30 : 0;
  const int count = 1 + ((data[0] >> 4) & 3) % 3;
  call.failure = data[1];
  std::size_t pos = 2;
  for (int j = 0; j + 1 < count && pos + 3 <= size; ++j) {
    std::size_t n = std::size_t(data[pos]) << 16 | std::size_t(data[pos + 1]) << 8 | data[pos + 2];
    pos += 3;
    if (n > size - pos) n = size - pos;
    call.blocks.emplace_back(data + pos, data + pos + n);
    pos += n;
  }
  call.blocks.emplace_back(data + pos, data + size);
  return call;
}

inline std::vector<uint8_t> encodeInput(const Call& call) {
  const auto count = static_cast<uint8_t>(call.blocks.size() - 1);
  std::vector<uint8_t> out{
      static_cast<uint8_t>(static_cast<int>(call.family) | (call.kind == 30 ? 4 : 0) | count << 4),
      call.failure};
  for (std::size_t j = 0; j < call.blocks.size(); ++j) {
    const std::vector<uint8_t>& b = call.blocks[j];
    if (j + 1 < call.blocks.size()) {
      out.push_back(static_cast<uint8_t>(b.size() >> 16));
      out.push_back(static_cast<uint8_t>(b.size() >> 8));
      out.push_back(static_cast<uint8_t>(b.size()));
    }
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

}  // namespace zkfuzz
