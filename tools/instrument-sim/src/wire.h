// The elements an instrument reply is built from, so that a profile's
// handlers can describe a reply by its parts and a fault can spoil one part:
// text, binary blocks ("#0", a flag byte, a big-endian length, the data and
// a checksum, the sum of the data bytes modulo 256) and setup items (a
// marker, an id, a 16-bit big-endian length, the data and its checksum).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zk::sim {

// Block flags: a header block, a data block with a 16-bit length, and a data
// block with a 32-bit length. Blocks handed out on request may carry any
// flag; 128 or more marks the last.
inline constexpr uint8_t kHeaderBlock = 128;
inline constexpr uint8_t kDataBlock = 129;
inline constexpr uint8_t kWideDataBlock = 144;
// Setup item markers: more items follow, or this is the last.
inline constexpr uint8_t kItemMore = 0x20;
inline constexpr uint8_t kItemLast = 0xA0;

struct Segment {
  enum class Kind { kText, kBlock, kItem };
  Kind kind = Kind::kText;
  std::string bytes;  // the text, or the data of a block or item
  uint8_t flag = 0;   // a block's flag, an item's marker
  uint8_t id = 0;     // an item's id
};

Segment text(std::string bytes);
// A reply line: the text and CR.
Segment line(std::string bytes);
// Decimal length and a comma, as before a run of that many bytes.
Segment lengthPrefix(std::size_t length);
// A block with a 32-bit length for kWideDataBlock, else a 16-bit one; throws
// std::invalid_argument when the data do not fit the length.
Segment block(uint8_t flag, std::string data);
Segment item(uint8_t id, std::string data, bool last);
// A whole setup reply: "#0", the items (each marked as more or last) and CR.
std::vector<Segment> setupStream(const std::vector<std::pair<uint8_t, std::string>>& items);

uint8_t checksum(const std::string& data);
// The bytes of a block or item as they go on the line, unspoiled.
std::string encode(const Segment& segment);

}  // namespace zk::sim
