// The PCX file layout: header bytes, the run-length code of the rows and the
// checks that keep a header's sizes inside its pixel block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zkpict.h"

namespace zk::pict::pcx {

// Pixel blocks above this size are refused; a 24-bit picture of 16,000 x
// 16,000 pixels still fits.
constexpr uint64_t kMaxPixelBytes = uint64_t{1} << 30;
// One byte of run-length code gives at most this many pixel bytes.
constexpr uint64_t kLongestRun = 63;

enum class Layout { Palette16, Rgb24, Other };

void headerToBytes(const PcxHeader& header, uint8_t out[PCX_HEADER_SIZE]);
void headerFromBytes(const uint8_t in[PCX_HEADER_SIZE], PcxHeader& header);

Layout layoutOf(const PcxHeader& header);

// Width and height from the header; 0 when xMax < xMin (or yMax < yMin).
uint32_t widthOf(const PcxHeader& header);
uint32_t heightOf(const PcxHeader& header);

// Bytes of pixel data the header describes (planes x bytes per line x
// height), or 0 when the header describes none or more than the cap.
uint64_t pixelBytes(const PcxHeader& header);

// Whether the held pixels can be walked for the header's picture: a known
// layout whose rows hold the width, in a block that holds every row.
bool rowsFit(const PcxImage& pcx);

// Appends the code of one row (all its planes): runs of equal bytes of at
// most 63, never past the row's end; a run or a byte of 0xC0 and above
// becomes a count byte and the byte.
void encodeRow(const uint8_t* row, size_t length, std::vector<uint8_t>& out);

// Decodes run-length code into `size` bytes, fed in pieces. A run that
// would pass the end is cut there.
class RowDecoder {
 public:
  RowDecoder(uint8_t* out, uint64_t size) : out_(out), size_(size) {}
  void feed(const uint8_t* in, size_t length);
  bool full() const { return filled_ == size_; }

 private:
  uint8_t* out_;
  uint64_t size_;
  uint64_t filled_ = 0;
  int pendingCount_ = -1;  // a count byte waiting for its value
};

}  // namespace zk::pict::pcx
