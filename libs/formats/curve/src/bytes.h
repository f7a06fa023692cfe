// Little-endian fields of the curve file: a cursor that reads them from the
// bytes of one block, never past its end, and the builder that lays a block
// out before it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "le_bytes.h"

namespace zk::curve {

using ByteBuilder = zk::le::Writer;

class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  explicit ByteCursor(const std::vector<uint8_t>& bytes) : ByteCursor(bytes.data(), bytes.size()) {}

  // A read past the end gives 0 and marks the cursor; blocks are read in
  // full before they are parsed, so that this does not happen.
  bool ok() const { return ok_; }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  uint8_t u8() { return take(1) ? p_[-1] : 0; }
  uint16_t u16() { return take(2) ? zk::le::u16(p_ - 2) : 0; }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() { return take(4) ? zk::le::u32(p_ - 4) : 0; }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  float f32() { return take(4) ? zk::le::f32(p_ - 4) : 0.0f; }
  double f64() { return take(8) ? zk::le::f64(p_ - 8) : 0.0; }
  void skip(std::size_t n) { take(n); }
  // n bytes as they stand.
  std::string_view bytes(std::size_t n) {
    return take(n) ? std::string_view(reinterpret_cast<const char*>(p_ - n), n) : std::string_view();
  }

 private:
  bool take(std::size_t n) {
    if (n > remaining()) {
      ok_ = false;
      p_ = end_;
      return false;
    }
    p_ += n;
    return true;
  }

  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

}  // namespace zk::curve
