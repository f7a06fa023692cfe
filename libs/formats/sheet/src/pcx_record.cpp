/*
 * Translates between a PCX header in memory and its 128 stored bytes, judges whether a header
 * describes a picture that can be read, and expands run-length code into pixels. A reader first
 * fills a header with headerFromBytes, then sizes its buffer by readablePixelBytes, where 0 means
 * refusal. It gives that buffer and size to a Decoder and feeds it the code piece by piece until
 * it is full.
 */
#include "pcx_record.h"

#include <algorithm>
#include <cstring>

#include "le_bytes.h"

namespace zk::sheet::pcx {

namespace {
constexpr uint32_t kLargestSide = 32767;  // the exports give sides as 16-bit signed numbers
}

void headerToBytes(const PcxHeader& h, unsigned char out[kHeaderSize]) {
  std::memset(out, 0, kHeaderSize);
  out[0] = h.manufacturer;
  out[1] = h.version;
  out[2] = h.encoding;
  out[3] = h.bitsPerPixel;
  // The six words lie one after the other from byte 4, so word i goes to 4 + 2 * i;
  // headerFromBytes must list them in the same order.
  const uint16_t words[] = {h.xMin, h.yMin, h.xMax, h.yMax, h.hRes, h.vRes};
  for (int i = 0; i < 6; ++i) le::put16(out + 4 + 2 * i, words[i]);
  std::memcpy(out + 16, h.palette, sizeof h.palette);
  out[64] = h.reserved;
  out[65] = h.planes;
  le::put16(out + 66, h.bytesPerLine);
  le::put16(out + 68, h.paletteInfo);
  std::memcpy(out + 70, h.filler, sizeof h.filler);
}

void headerFromBytes(const unsigned char in[kHeaderSize], PcxHeader& h) {
  h.manufacturer = in[0];
  h.version = in[1];
  h.encoding = in[2];
  h.bitsPerPixel = in[3];
  uint16_t* words[] = {&h.xMin, &h.yMin, &h.xMax, &h.yMax, &h.hRes, &h.vRes};
  for (int i = 0; i < 6; ++i) *words[i] = le::u16(in + 4 + 2 * i);
  std::memcpy(h.palette, in + 16, sizeof h.palette);
  h.reserved = in[64];
  h.planes = in[65];
  h.bytesPerLine = le::u16(in + 66);
  h.paletteInfo = le::u16(in + 68);
  std::memcpy(h.filler, in + 70, sizeof h.filler);
}

uint64_t readablePixelBytes(const PcxHeader& h) {
  const bool palette16 = h.bitsPerPixel == 1 && h.planes == 4;
  const bool rgb24 = h.bitsPerPixel == 8 && h.planes == 3;
  if (h.manufacturer != PCX_MANUFACTURER || !(palette16 || rgb24)) return 0;
  if (h.xMax < h.xMin || h.yMax < h.yMin) return 0;
  // Both bounds are inclusive, so 0 to 639 is 640 pixels. In 32 bits even 0 to 65535 gives 65536
  // and does not wrap to 0.
  const uint32_t width = uint32_t{h.xMax} - h.xMin + 1;
  const uint32_t height = uint32_t{h.yMax} - h.yMin + 1;
  if (width > kLargestSide || height > kLargestSide) return 0;
  // One plane's row: 10 pixels of 1 bit need (10 + 7) / 8 = 2 bytes. Lines may be longer than
  // this, as padding.
  const uint32_t rowBytes = palette16 ? (width + 7) / 8 : width;
  if (h.bytesPerLine < rowBytes) return 0;
  // 64 bits are needed: 3 planes of 65535 bytes by 32767 rows pass the 32-bit range.
  return uint64_t{h.planes} * h.bytesPerLine * height;
}

// The count lives in run_, so a pair split between two calls still decodes: 0xC5 ending one piece
// and 7 starting the next give five bytes of 7.
void Decoder::feed(const unsigned char* in, std::size_t length) {
  for (std::size_t i = 0; i < length && filled_ < size_; ++i) {
    const unsigned char byte = in[i];
    if (run_ != 0) {
      // The value of a count byte; a count of 0 takes its value and gives nothing.
      const uint64_t n = std::min<uint64_t>(run_ > 0 ? static_cast<uint64_t>(run_) : 0, size_ - filled_);
      std::memset(out_ + filled_, byte, static_cast<std::size_t>(n));
      filled_ += n;
      run_ = 0;
    } else if (byte >= 0xC0) {
      // A count of 0 is kept as -1, since 0 in run_ means that no count is waiting.
      run_ = (byte & 0x3F) != 0 ? byte & 0x3F : -1;
    } else {
      out_[filled_++] = byte;
    }
  }
}

}  // namespace zk::sheet::pcx
