/*
 * Translates PCX headers between file bytes and the struct, and packs and unpacks pixel rows. A
 * reader parses the header, checks its layout and sizes, then lets a RowDecoder fill the block; a
 * writer emits the header bytes and then encodes row by row. Only RowDecoder carries state from
 * one call to the next.
 */
#include "pcx_codec.h"

#include <algorithm>
#include <cstring>

namespace zk::pict::pcx {

namespace {

// A byte with both top bits set is a count; its low six bits hold the run length, hence the limit
// of 63.
constexpr uint8_t kCountMark = 0xC0;

void putU16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}

uint16_t getU16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

}  // namespace

// Fields are placed one by one, so neither struct padding nor host byte order reaches the file.
// The offsets must match those in headerFromBytes.
void headerToBytes(const PcxHeader& h, uint8_t out[PCX_HEADER_SIZE]) {
  out[0] = h.manufacturer;
  out[1] = h.version;
  out[2] = h.encoding;
  out[3] = h.bitsPerPixel;
  putU16(out + 4, h.xMin);
  putU16(out + 6, h.yMin);
  putU16(out + 8, h.xMax);
  putU16(out + 10, h.yMax);
  putU16(out + 12, h.hRes);
  putU16(out + 14, h.vRes);
  std::memcpy(out + 16, h.palette, sizeof h.palette);
  out[64] = h.reserved;
  out[65] = h.planes;
  putU16(out + 66, h.bytesPerLine);
  putU16(out + 68, h.paletteInfo);
  std::memcpy(out + 70, h.filler, sizeof h.filler);
}

void headerFromBytes(const uint8_t in[PCX_HEADER_SIZE], PcxHeader& h) {
  h.manufacturer = in[0];
  h.version = in[1];
  h.encoding = in[2];
  h.bitsPerPixel = in[3];
  h.xMin = getU16(in + 4);
  h.yMin = getU16(in + 6);
  h.xMax = getU16(in + 8);
  h.yMax = getU16(in + 10);
  h.hRes = getU16(in + 12);
  h.vRes = getU16(in + 14);
  std::memcpy(h.palette, in + 16, sizeof h.palette);
  h.reserved = in[64];
  h.planes = in[65];
  h.bytesPerLine = getU16(in + 66);
  h.paletteInfo = getU16(in + 68);
  std::memcpy(h.filler, in + 70, sizeof h.filler);
}

Layout layoutOf(const PcxHeader& h) {
  if (h.bitsPerPixel == 1 && h.planes == 4) return Layout::Palette16;
  if (h.bitsPerPixel == 8 && h.planes == 3) return Layout::Rgb24;
  return Layout::Other;
}

// The subtraction is done in int and the 1 added in 32 bits, so 0 to 65535 gives 65536 instead of
// wrapping to 0.
uint32_t widthOf(const PcxHeader& h) { return h.xMax >= h.xMin ? uint32_t(h.xMax - h.xMin) + 1 : 0; }
uint32_t heightOf(const PcxHeader& h) { return h.yMax >= h.yMin ? uint32_t(h.yMax - h.yMin) + 1 : 0; }

uint64_t pixelBytes(const PcxHeader& h) {
  const uint64_t bytes = uint64_t(h.bytesPerLine) * h.planes * heightOf(h);
  return bytes <= kMaxPixelBytes ? bytes : 0;
}

bool rowsFit(const PcxImage& pcx) {
  const PcxHeader& h = pcx.header;
  const Layout layout = layoutOf(h);
  if (layout == Layout::Other || pcx.bits == nullptr || pcx.pixels == 0) return false;
  const uint64_t rowBits = uint64_t(widthOf(h)) * h.bitsPerPixel;
  const uint64_t bytes = pixelBytes(h);
  // The block's real size is compared too, because the header can change after the block was
  // allocated.
  return bytes != 0 && uint64_t(h.bytesPerLine) * 8 >= rowBits && MemSize(pcx.pixels) >= bytes;
}

void encodeRow(const uint8_t* row, size_t length, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < length) {
    size_t n = 1;
    while (i + n < length && n < kLongestRun && row[i + n] == row[i]) ++n;
    // A lone 0xC5 goes out as C1 C5, or the decoder would take it for a count; three bytes of 0x10
    // become C3 10.
    if (n > 1 || row[i] >= kCountMark) out.push_back(uint8_t(kCountMark + n));
    out.push_back(row[i]);
    i += n;
  }
}

void RowDecoder::feed(const uint8_t* in, size_t length) {
  for (size_t i = 0; i < length && filled_ < size_; ++i) {
    // -1 means that no count is waiting, since 0 is a possible count: 0xC0 swallows the next byte
    // and writes nothing.
    if (pendingCount_ >= 0) {
      const uint64_t n = std::min<uint64_t>(uint64_t(pendingCount_), size_ - filled_);
      std::memset(out_ + filled_, in[i], size_t(n));
      filled_ += n;
      pendingCount_ = -1;
    } else if (in[i] >= kCountMark) {
      // Kept in the object, so a count that ends one chunk still finds its value at the start of
      // the next.
      pendingCount_ = in[i] & 0x3F;
    } else {
      out_[filled_++] = in[i];
    }
  }
}

}  // namespace zk::pict::pcx
