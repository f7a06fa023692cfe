// Where a .BMP file keeps the fields its readers here look at: the file
// header, then a bitmap header whose first field is its own size. Every
// header but the oldest (12 bytes) starts with the same 40-byte layout.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace zk::bmp {

constexpr qsizetype kFileHeader = 14;
constexpr qsizetype kPixelOffsetAt = 10;
constexpr qsizetype kHeaderSizeAt = 14;
// The 40-byte layout's fields.
constexpr qsizetype kWidthAt = 18;
constexpr qsizetype kHeightAt = 22;
constexpr qsizetype kBitsAt = 28;
constexpr qsizetype kCompressionAt = 30;
// The bytes of the coded pixels, which a run-length coded bitmap must give.
constexpr qsizetype kImageSizeAt = 34;
constexpr qsizetype kColoursUsedAt = 46;
constexpr qsizetype kInfoEnd = kFileHeader + 40;

// The bitmap header of the oldest producers: sizes and depth in 16 bits,
// never compressed.
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRunLength8 = 1;
constexpr uint32_t kRunLength4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// The little-endian field of `width` bytes at `at`; the caller has checked
// that `bytes` holds it.
inline uint32_t Field(const QByteArray& bytes, qsizetype at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace zk::bmp
