// How one fuzz input carries a whole WvExtractRegData call: a control byte
// (bits 0-1 the block family, bit 2 a dated kind, bits 4-5 the block count
// less one, 0 to 2), then each block but the last as a big-endian 16-bit
// length and its bytes, then the last block up to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zksignal.h"

namespace zkfuzz {

struct Call {
  WvBlockFamily family;
  int16_t kind;
  std::vector<std::vector<uint8_t>> blocks;
};

inline Call decodeInput(const uint8_t* data, std::size_t size) {
  Call call{WvBlockFamily::Ascii, 0, {}};
  if (size == 0) return call;
  call.family = static_cast<WvBlockFamily>(data[0] & 3);
  call.kind = (data[0] & 4) ? 30 : 0;
  const int count = 1 + ((data[0] >> 4) & 3) % 3;
  std::size_t pos = 1;
  for (int j = 0; j + 1 < count && pos + 2 <= size; ++j) {
    std::size_t n = std::size_t(data[pos]) << 8 | data[pos + 1];
    pos += 2;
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
      static_cast<uint8_t>(static_cast<int>(call.family) | (call.kind == 30 ? 4 : 0) | count << 4)};
  for (std::size_t j = 0; j < call.blocks.size(); ++j) {
    const std::vector<uint8_t>& b = call.blocks[j];
    if (j + 1 < call.blocks.size()) {
      out.push_back(static_cast<uint8_t>(b.size() >> 8));
      out.push_back(static_cast<uint8_t>(b.size()));
    }
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

}  // namespace zkfuzz
