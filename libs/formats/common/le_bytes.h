// Little-endian fields of the document file formats, packed and unpacked at
// byte addresses so that no layout depends on the compiler's padding.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zk::le {

// The bytes 34 12 give 0x1234.
inline uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The bytes FF FF read as 65535 and become -1.
inline int16_t i16(const unsigned char* p) { return static_cast<int16_t>(u16(p)); }
inline uint32_t u32(const unsigned char* p) {
  // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would be shifted
  // into the sign bit.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int32_t i32(const unsigned char* p) { return static_cast<int32_t>(u32(p)); }
inline float f32(const unsigned char* p) {
  const uint32_t bits = u32(p);
  float value;
  // Copying the bits avoids reading an integer through a float pointer, which the aliasing rules
  // forbid.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline double f64(const unsigned char* p) {
  uint64_t bits = 0;
  // Starts at the most significant byte, so p[0] ends up lowest whatever the host's byte order.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void putF64(unsigned char* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Appends fields one after the other, as the formats store them.
class Writer {
 public:
  Writer& u8(unsigned v) {
    bytes_.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // Keeps the low 16 bits: 0x12345 is stored as 45 23.
  Writer& u16(uint32_t v) {
    grow(2);
    // The address is taken only after grow, which may move the buffer.
    put16(end(2), static_cast<uint16_t>(v));
    return *this;
  }
  Writer& u32(uint32_t v) {
    grow(4);
    put32(end(4), v);
    return *this;
  }
  Writer& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  Writer& f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u32(bits);
  }
  Writer& f64(double v) {
    grow(8);
    putF64(end(8), v);
    return *this;
  }
  // The data must not lie in this writer's own buffer, since insert does not allow a range from
  // the same vector.
  Writer& raw(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  Writer& raw(std::string_view text) { return raw(text.data(), text.size()); }
  Writer& zeros(std::size_t n) {
    bytes_.resize(bytes_.size() + n, 0);
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  // Lets a caller patch fields that are already written.
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  void grow(std::size_t n) { bytes_.resize(bytes_.size() + n); }
  // Start of the last n bytes; n must match the preceding grow, and the pointer holds only until
  // the next append.
  unsigned char* end(std::size_t n) { return bytes_.data() + bytes_.size() - n; }
  std::vector<unsigned char> bytes_;
};

}  // namespace zk::le
