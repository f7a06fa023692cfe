// The picture record's bytes: the 128-byte PCX header field by field and
// the run-length code of its rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zkpict.h"

namespace zk::sheet::pcx {

constexpr uint32_t kHeaderSize = PCX_HEADER_SIZE;

void headerToBytes(const PcxHeader& header, unsigned char out[kHeaderSize]);
void headerFromBytes(const unsigned char in[kHeaderSize], PcxHeader& header);

// A header this library reads: manufacturer 10, 16 colours in 4 planes of 1
// bit or 24 bits in 3 planes of 8, sides of 1 to 32767 pixels, rows that hold
// the width. Its pixel bytes (planes x bytes per line x height), else 0.
uint64_t readablePixelBytes(const PcxHeader& header);

// Codes one row (all its planes): runs of equal bytes of at most 63, never
// past the row's end; a run of two or more, or a single byte of 0xC0 and
// above, becomes a count byte and the byte. Calls put(byte) for each byte.
template <typename Put>
void encodeRow(const unsigned char* row, std::size_t length, Put put) {
  for (std::size_t i = 0; i < length;) {
    std::size_t run = 1;
    while (i + run < length && run < 63 && row[i + run] == row[i]) ++run;
    if (run > 1 || row[i] >= 0xC0) put(static_cast<unsigned char>(0xC0 | run));
    put(row[i]);
    i += run;
  }
}

// Decodes code handed over in pieces into `size` bytes; a run that would
// pass the end is cut there.
class Decoder {
 public:
  Decoder(unsigned char* out, uint64_t size) : out_(out), size_(size) {}
  void feed(const unsigned char* in, std::size_t length);
  bool full() const { return filled_ == size_; }

 private:
  unsigned char* out_;
  uint64_t size_;
  uint64_t filled_ = 0;
  int run_ = 0;  // a count byte waiting for its value
};

}  // namespace zk::sheet::pcx
