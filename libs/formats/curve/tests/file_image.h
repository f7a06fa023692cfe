// The bytes of a curve file in memory: built block by block for the files
// of older versions, and followed link by link to find (and spoil) a field
// of a file the writer made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "le_bytes.h"

namespace curvetest {

using Block = zk::le::Writer;

class FileImage {
 public:
  FileImage() = default;
  explicit FileImage(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  const std::vector<unsigned char>& bytes() const { return bytes_; }
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

  // Appends a block; its offset.
  uint32_t add(const Block& b) {
    const uint32_t at = size();
    bytes_.insert(bytes_.end(), b.bytes().begin(), b.bytes().end());
    return at;
  }
  // Appends a block and points the link at `linkAt` to it.
  uint32_t addLinked(uint32_t linkAt, const Block& b) {
    const uint32_t at = add(b);
    put32(linkAt, at);
    return at;
  }

  uint16_t u16(uint32_t at) const { return zk::le::u16(&bytes_.at(at + 1) - 1); }
  uint32_t u32(uint32_t at) const { return zk::le::u32(&bytes_.at(at + 3) - 3); }
  double f64(uint32_t at) const { return zk::le::f64(&bytes_.at(at + 7) - 7); }
  void put16(uint32_t at, uint16_t v) { zk::le::put16(&bytes_.at(at + 1) - 1, v); }
  void put32(uint32_t at, uint32_t v) { zk::le::put32(&bytes_.at(at + 3) - 3, v); }
  void putF64(uint32_t at, double v) { zk::le::putF64(&bytes_.at(at + 7) - 7, v); }
  void put8(uint32_t at, uint8_t v) { bytes_.at(at) = v; }

  // Where the writer's blocks are, by following the links.
  uint32_t directory() const { return u32(20); }
  uint32_t colourTable() const { return u32(32); }
  uint32_t windowTable() const { return u32(36); }
  uint32_t curveTable() const { return u32(40); }
  uint32_t curveEntry(int curve) const { return curveTable() + 2 + 16 * curve; }
  uint32_t directoryEntry(int curve) const { return directory() + 2 + 18 * curve; }
  uint32_t firstRecord(int curve) const { return u32(directoryEntry(curve) + 14); }
  uint32_t windowBlock(int window) const { return u32(windowTable() + 2 + 6 * window + 2); }
  uint32_t curveView(int curve) const { return u32(curveEntry(curve) + 8); }
  uint32_t xView(int curve) const { return u32(curveView(curve) + 2); }
  uint32_t yView(int curve) const { return u32(curveView(curve) + 6); }
  uint32_t dimension(uint32_t record, int i) const { return u32(record + 60 + 4 * i); }
  uint32_t nextRecord(uint32_t record) const { return u32(record + 54); }

 private:
  std::vector<unsigned char> bytes_;
};

inline Block name12(Block b, const std::string& text) {
  const std::string head = text.substr(0, 12);
  b.raw(head).zeros(12 - head.size());
  return b;
}

inline Block counted(const std::string& text) {
  Block b;
  b.bytes().reserve(2 + text.size());
  b.u16(static_cast<uint32_t>(text.size())).raw(text);
  return b;
}

// A colour as the file stores it: three f32 channel fractions.
inline void colour(Block& b, int32_t c) {
  b.f32(static_cast<float>((c & 0xFF) / 255.0))
      .f32(static_cast<float>((c >> 8 & 0xFF) / 255.0))
      .f32(static_cast<float>((c >> 16 & 0xFF) / 255.0));
}

// A data array block of the given element width.
inline Block dataArray(uint16_t width, const std::vector<int32_t>& values, uint16_t format = 1) {
  Block b;
  b.u16(format).u16(width);
  for (int32_t v : values) {
    for (int i = 0; i < width; ++i) b.u8(static_cast<unsigned>(static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  return b;
}

}  // namespace curvetest
