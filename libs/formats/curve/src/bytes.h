// Little-endian fields of the curve file: a cursor that reads them from the
// bytes of one block (never past its end) and a builder that lays a block
// out before it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zk::curve {

class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  explicit ByteCursor(const std::vector<uint8_t>& bytes) : ByteCursor(bytes.data(), bytes.size()) {}

  // Every read past the end gives 0 and marks the cursor; callers size their
  // blocks so that this never happens with a block read in full.
  bool ok() const { return ok_; }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() { return static_cast<uint32_t>(take(4)); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  double f64() {
    const uint64_t bits = take(8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  float f32() {
    const uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  void skip(std::size_t n) {
    if (n > remaining()) {
      ok_ = false;
      p_ = end_;
      return;
    }
    p_ += n;
  }
  // n bytes as they stand.
  std::string_view bytes(std::size_t n) {
    if (n > remaining()) {
      ok_ = false;
      p_ = end_;
      return {};
    }
    std::string_view v(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return v;
  }

 private:
  uint64_t take(int n) {
    if (static_cast<std::size_t>(n) > remaining()) {
      ok_ = false;
      p_ = end_;
      return 0;
    }
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p_[i];
    p_ += n;
    return v;
  }

  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

class ByteBuilder {
 public:
  ByteBuilder& u8(uint32_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  ByteBuilder& u16(uint32_t v) { return put(v, 2); }
  ByteBuilder& u32(uint32_t v) { return put(v, 4); }
  ByteBuilder& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
  ByteBuilder& f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return put(bits, 8);
  }
  ByteBuilder& f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return put(bits, 4);
  }
  ByteBuilder& bytes(const void* data, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), b, b + n);
    return *this;
  }
  ByteBuilder& bytes(std::string_view s) { return bytes(s.data(), s.size()); }
  ByteBuilder& zeros(std::size_t n) {
    out_.insert(out_.end(), n, 0);
    return *this;
  }

  // Offset of the next byte from the start of the block.
  std::size_t size() const { return out_.size(); }
  const std::vector<uint8_t>& data() const { return out_; }

 private:
  ByteBuilder& put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }

  std::vector<uint8_t> out_;
};

}  // namespace zk::curve
