/*
 * Builds the parts of a reply as segments and turns a segment into line bytes. The builders check
 * the data size when a segment is made; encode writes the length without checking again, so a
 * segment put together by hand must keep the same limits. Length and checksum are worked out only
 * in encode, from the data held at that moment.
 */
#include "wire.h"

#include <limits>
#include <stdexcept>

namespace zk::sim {
namespace {

// Writes the lowest `size` bytes of the value, highest first, and drops anything above them: 70000
// in four bytes gives 00 01 11 70.
void putBigEndian(std::string& out, uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

Segment text(std::string bytes) { return {Segment::Kind::kText, std::move(bytes), 0, 0}; }

Segment line(std::string bytes) { return text(std::move(bytes) + '\r'); }

Segment lengthPrefix(std::size_t length) { return text(std::to_string(length) + ","); }

Segment block(uint8_t flag, std::string data) {
  const uint64_t limit = flag == kWideDataBlock ? std::numeric_limits<uint32_t>::max() : 0xFFFF;
  if (data.size() > limit) throw std::invalid_argument("block data too long for its length field");
  return {Segment::Kind::kBlock, std::move(data), flag, 0};
}

Segment item(uint8_t id, std::string data, bool last) {
  if (data.size() > 0xFFFF) throw std::invalid_argument("setup item data too long");
  return {Segment::Kind::kItem, std::move(data), last ? kItemLast : kItemMore, id};
}

std::vector<Segment> setupStream(const std::vector<std::pair<uint8_t, std::string>>& items) {
  std::vector<Segment> out{text("#0")};
  // The last marker depends on position, so an empty list yields just "#0" and CR, with no item
  // marked last.
  for (std::size_t i = 0; i < items.size(); ++i) {
    out.push_back(item(items[i].first, items[i].second, i + 1 == items.size()));
  }
  out.push_back(text("\r"));
  return out;
}

uint8_t checksum(const std::string& data) {
  unsigned sum = 0;
  // The unsigned loop variable makes 0xFF count as 255, not -1, where char is signed.
  for (unsigned char c : data) sum += c;
  return uint8_t(sum & 0xFF);
}

std::string encode(const Segment& segment) {
  std::string out;
  switch (segment.kind) {
    case Segment::Kind::kText:
      return segment.bytes;
    case Segment::Kind::kBlock:
      out = "#0";
      out.push_back(char(segment.flag));
      putBigEndian(out, segment.bytes.size(), segment.flag == kWideDataBlock ? 4 : 2);
      break;
    case Segment::Kind::kItem:
      out.push_back(char(segment.flag));
      out.push_back(char(segment.id));
      putBigEndian(out, segment.bytes.size(), 2);
      break;
  }
  out += segment.bytes;
  out.push_back(char(checksum(segment.bytes)));
  return out;
}

}  // namespace zk::sim
