// Reading position inside one raw block. The zkbase readers trust the caller
// to have the bytes; every read here checks first, so a short or lying block
// ends as a format error instead of a read past its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zkbase.h"

namespace zk::signal {

class BlockCursor {
 public:
  BlockCursor(const uint8_t* data, std::size_t size) : pos_(data), end_(data + size) {}

  std::size_t left() const { return static_cast<std::size_t>(end_ - pos_); }
  const uint8_t* pos() const { return pos_; }
  bool skip(std::size_t n) {
    if (left() < n) return false;
    pos_ += n;
    return true;
  }

  bool u8(int32_t& v) { return has(1) && (v = GetUnsigned1Byte(&pos_), true); }
  bool u16(int32_t& v) { return has(2) && (v = GetUnsigned2Byte(&pos_), true); }
  bool s16(int32_t& v) { return has(2) && (v = GetSigned2Byte(&pos_), true); }
  bool u32(uint32_t& v) { return has(4) && (v = GetUnsigned4Byte(&pos_), true); }
  bool s8(int32_t& v) { return has(1) && (v = GetSigned1Byte(&pos_), true); }

  // One instrument number: its text form and its value.
  bool number(char (&text)[ZK_INSTRUMENT_NUMBER_TEXT_SIZE], double& value) {
    if (!has(3)) return false;
    const uint8_t* again = pos_;
    GetFloatString(&again, text);
    value = GetDouble(&pos_);
    return true;
  }
  bool number(double& value) {
    char text[ZK_INSTRUMENT_NUMBER_TEXT_SIZE];
    return number(text, value);
  }

  // `count` bytes as they are, without a terminating zero.
  bool digits(char* out, int16_t count) {
    return count >= 0 && has(static_cast<std::size_t>(count)) && (GetDigits(&pos_, out, count), true);
  }

 private:
  bool has(std::size_t n) const { return left() >= n; }

  const uint8_t* pos_;
  const uint8_t* end_;
};

}  // namespace zk::signal
