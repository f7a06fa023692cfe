/*
 * Converts between text and bytes and takes numbers and fields out of byte arrays. The reads by
 * index first ask inside(), which refuses negative indexes and those at or past the end, so an
 * empty array has no valid index. The two big-endian readers differ only in the width they pass
 * on.
 */
#include "services/core/general/bytes.h"

#include <algorithm>

namespace zk {
namespace {

bool inside(const ByteArray& bytes, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < bytes.size();
}

// Big-endian value of up to `width` bytes from index.
int32_t bigEndianAt(const ByteArray& bytes, int32_t index, int width) {
  if (!inside(bytes, index)) return 0;
  // Bytes past the end are left out, not counted as zeros: four bytes from index 1 of 12 34 56
  // (hex) give 0x3456.
  const size_t end = std::min(bytes.size(), static_cast<size_t>(index) + width);
  // Unsigned, so that shifting into the top bit is well defined. The final cast makes four bytes
  // FF FF FF FE come out as -2, while two bytes never give a negative value.
  uint32_t value = 0;
  for (size_t i = static_cast<size_t>(index); i < end; ++i) value = value << 8 | bytes[i];
  return static_cast<int32_t>(value);
}

}  // namespace

ByteArray GeneralStrToBytes(const QString& text) {
  ByteArray bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) bytes.push_back(static_cast<uint8_t>(c.unicode() & 0xFF));
  return bytes;
}

QString GeneralBytesToStr(const ByteArray& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (uint8_t b : bytes) text.append(QChar(b));
  return text;
}

uint8_t GeneralBytesAt(const ByteArray& bytes, int32_t index) {
  return inside(bytes, index) ? bytes[static_cast<size_t>(index)] : 0;
}

int32_t GeneralBytesFind(int32_t start, const ByteArray& bytes, int32_t value) {
  if (!inside(bytes, start)) return -1;
  const auto at = std::find(bytes.begin() + start, bytes.end(), static_cast<uint8_t>(value & 0xFF));
  return at == bytes.end() ? -1 : static_cast<int32_t>(at - bytes.begin());
}

int32_t GeneralBytesWordAt(const ByteArray& bytes, int32_t index) { return bigEndianAt(bytes, index, 2); }

int32_t GeneralBytesLongAt(const ByteArray& bytes, int32_t index) { return bigEndianAt(bytes, index, 4); }

int32_t GeneralBytesParseNumber(const ByteArray& bytes) {
  int64_t value = 0;
  for (uint8_t b : bytes) {
    if (b < '0' || b > '9') break;
    // Clamping after each digit keeps the 64-bit product from overflowing, and once at INT32_MAX
    // the value stays there. "12A3" gives 12, and "2147483648" gives 2147483647.
    value = std::min<int64_t>(value * 10 + (b - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(value);
}

ByteArray GeneralBytesTrimLeft(const ByteArray& bytes) {
  // An array of blanks only finds no first byte and gives an empty result.
  const auto first = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b != ' '; });
  return ByteArray(first, bytes.end());
}

}  // namespace zk
