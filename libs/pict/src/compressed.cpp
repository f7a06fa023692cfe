// The compressed screen: one or two planes of alternating blank and dot
// runs, column by column from the bottom row upwards, combined into a
// 240 x 240 picture of background, grey and dot.
#include <cstring>
#include <vector>

#include "picture_blocks.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;

constexpr int32_t kWidthAt = 46;
constexpr int32_t kColumnsAt = 47;
constexpr int32_t kPlanesAt = 48;
constexpr int32_t kFirstHeaderAt = 52;
constexpr int32_t kSecondDistanceAt = 54;
constexpr int32_t kDotWidthAt = 5;
constexpr int32_t kBlankWidthAt = 8;
constexpr int32_t kStreamAt = 11;
// Run lengths wider than this cannot be counted; no screen needs more than
// 16 bits for a run over its 57,600 positions.
constexpr int kMaxRunBits = 32;

// Reads runs most significant bit first and fails, instead of reading on,
// when a byte at or beyond the length would be needed.
class BitReader {
 public:
  BitReader(const uint8_t* data, int32_t length, int32_t start) : data_(data), length_(length), pos_(start) {}

  bool read(int bits, uint64_t& value) {
    value = 0;
    for (int i = 0; i < bits; ++i) {
      if (left_ == 0) {
        if (pos_ >= length_) return false;
        current_ = data_[pos_++];
        left_ = 8;
      }
      --left_;
      value = value << 1 | ((current_ >> left_) & 1u);
    }
    return true;
  }

 private:
  const uint8_t* data_;
  int32_t length_;
  int32_t pos_;
  uint8_t current_ = 0;
  int left_ = 0;
};

// Decodes one plane into `bands`, setting the bit of every dot. Positions
// beyond row 239 and columns beyond 239 are read, so that the stream stays
// in step, but not stored.
bool decodePlane(const uint8_t* data, int32_t length, int32_t header, int width, int columns,
                 uint8_t* bands) {
  if (header > length - kStreamAt) return false;
  const int dotBits = data[header + kDotWidthAt];
  const int blankBits = data[header + kBlankWidthAt];
  // Both widths 0 would read runs of 0 for ever without consuming a bit.
  if (dotBits > kMaxRunBits || blankBits > kMaxRunBits || (dotBits == 0 && blankBits == 0)) return false;
  BitReader reader(data, length, header + kStreamAt);
  uint64_t remaining = 0;
  bool dot = true;  // so that the first run read is a blank run
  for (int column = 0; column < columns; ++column) {
    int x = 0;
    while (x < width) {
      if (remaining == 0) {
        dot = !dot;
        if (!reader.read(dot ? dotBits : blankBits, remaining)) return false;
        continue;
      }
      const int take = remaining < uint64_t(width - x) ? int(remaining) : width - x;
      if (dot && column < kBandColumns) {
        for (int p = x; p < x + take && p < kPrintSide; ++p) {
          const int row = kPrintSide - 1 - p;
          bands[(row / 8) * kBandColumns + column] |= uint8_t(0x80 >> (row % 8));
        }
      }
      x += take;
      remaining -= uint64_t(take);
    }
  }
  return true;
}

}  // namespace

ZK_API int16_t ImgCompToZk(const char* data, int16_t length, ElemsHandle* picture) {
  if (data == nullptr || picture == nullptr || length <= kPlanesAt) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  const int width = bytes[kWidthAt];
  const int columns = bytes[kColumnsAt];
  int planes = bytes[kPlanesAt];
  if (planes == 0) return 0;
  if (planes > 2) planes = 2;
  try {
    std::vector<uint8_t> first(kBandBytes, 0);
    std::vector<uint8_t> last;
    if (!decodePlane(bytes, length, kFirstHeaderAt, width, columns, first.data())) return 0;
    last = first;
    if (planes == 2) {
      if (length < kSecondDistanceAt + 2) return 0;
      const int32_t distance = bytes[kSecondDistanceAt] << 8 | bytes[kSecondDistanceAt + 1];
      if (!decodePlane(bytes, length, kFirstHeaderAt + distance, width, columns, last.data())) return 0;
    }
    ElemsHandle fresh = newZeroedArray(kPrintPixels, 1);
    if (fresh == 0) return 0;
    {
      ZkLockedBlock out(fresh);
      expandBands(first.data(), last.data(), out.data());
    }
    handOver(picture, fresh);
    return int16_t(planes);
  } catch (...) {
    return 0;
  }
}
