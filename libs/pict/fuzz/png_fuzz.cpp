// Fuzz target of the palette PNG screen. Every chunk that the input holds
// whole gets its right CRC first: libpng refuses a wrong one before it looks
// further, so without this almost every change would end there. A chunk
// whose length claims more than the input holds stays as it is.
#include <zlib.h>

#include <vector>

#include "colour_screen_fuzz.h"

namespace {

uint32_t bigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void fixCrcs(std::vector<uint8_t>& png) {
  size_t at = 8;
  while (png.size() >= 12 && at <= png.size() - 12) {
    const uint32_t length = bigEndian(&png[at]);
    if (length > png.size() - at - 12) break;
    const uint8_t* typeAndData = &png[at + 4];
    const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), typeAndData, uInt(length) + 4));
    uint8_t* out = &png[at + 8 + length];
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(crc >> (24 - 8 * i));
    at += 12 + size_t(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> png(data, data + size);
  fixCrcs(png);
  zkfuzz::colourScreen(ImgPngToZk, png.data(), png.size());
  return 0;
}
