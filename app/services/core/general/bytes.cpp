#include "services/core/general/bytes.h"

#include <algorithm>

#include "services/core/general/numeric.h"

namespace zk {
namespace {

bool isHexDigit(uint8_t b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}

bool inside(const ByteArray& bytes, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < bytes.size();
}

// Big-endian value of up to `width` bytes from index.
int32_t bigEndianAt(const ByteArray& bytes, int32_t index, int width) {
  if (!inside(bytes, index)) return 0;
  const size_t end = std::min(bytes.size(), static_cast<size_t>(index) + width);
  uint32_t value = 0;
  for (size_t i = static_cast<size_t>(index); i < end; ++i) value = value << 8 | bytes[i];
  return static_cast<int32_t>(value);
}

}  // namespace

void GeneralBytesAlloc(ByteArray& bytes, int32_t n) { bytes.assign(n > 0 ? static_cast<size_t>(n) : 0, 0); }

int32_t GeneralBytesCount(const ByteArray& bytes) { return static_cast<int32_t>(bytes.size()); }

ByteArray GeneralByteArray(int32_t value) { return ByteArray{static_cast<uint8_t>(value & 0xFF)}; }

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

ByteArray GeneralBytesConcat(const ByteArray& a, const ByteArray& b) {
  ByteArray joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

ByteArray GeneralBytesMid(const ByteArray& bytes, int32_t start, int32_t count) {
  const size_t from = static_cast<size_t>(std::max(start, 0));
  if (from >= bytes.size()) return {};
  const size_t available = bytes.size() - from;
  const size_t taken = count <= 0 ? available : std::min(available, static_cast<size_t>(count));
  return ByteArray(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                   bytes.begin() + static_cast<std::ptrdiff_t>(from + taken));
}

uint8_t GeneralBytesAt(const ByteArray& bytes, int32_t index) {
  return inside(bytes, index) ? bytes[static_cast<size_t>(index)] : 0;
}

bool GeneralBytesIsAt(const ByteArray& bytes, int32_t index, int32_t value) {
  return inside(bytes, index) && bytes[static_cast<size_t>(index)] == (value & 0xFF);
}

int32_t GeneralBytesFind(int32_t start, const ByteArray& bytes, int32_t value) {
  if (!inside(bytes, start)) return -1;
  const auto at = std::find(bytes.begin() + start, bytes.end(), static_cast<uint8_t>(value & 0xFF));
  return at == bytes.end() ? -1 : static_cast<int32_t>(at - bytes.begin());
}

int32_t GeneralBytesWordAt(const ByteArray& bytes, int32_t index) { return bigEndianAt(bytes, index, 2); }

int32_t GeneralBytesLongAt(const ByteArray& bytes, int32_t index) { return bigEndianAt(bytes, index, 4); }

ByteArray GeneralIntToBytes(int16_t value, int32_t n) {
  ByteArray bytes;
  GeneralBytesAlloc(bytes, n);
  int32_t rest = value;
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    const int32_t low = rest & 0xFF;
    *it = static_cast<uint8_t>(low);
    rest = (rest - low) / 256;
  }
  return bytes;
}

int32_t GeneralBytesParseNumber(const ByteArray& bytes) {
  int64_t value = 0;
  for (uint8_t b : bytes) {
    if (b < '0' || b > '9') break;
    value = std::min<int64_t>(value * 10 + (b - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(value);
}

int16_t GeneralBytesHexDigitAt(const ByteArray& bytes, int32_t index) {
  return GeneralHexDigitValue(GeneralBytesAt(bytes, index));
}

int16_t GeneralBytesHexValue(const ByteArray& bytes) {
  int32_t sum = 0;
  for (size_t i = 0; i < bytes.size(); i += 2) {
    if (i + 1 >= bytes.size() || !isHexDigit(bytes[i]) || !isHexDigit(bytes[i + 1])) return -1;
    sum += 16 * GeneralHexDigitValue(bytes[i]) + GeneralHexDigitValue(bytes[i + 1]);
  }
  return static_cast<int16_t>(std::min<int32_t>(sum, INT16_MAX));
}

ByteArray GeneralBytesTrimLeft(const ByteArray& bytes) {
  const auto first = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b != ' '; });
  return ByteArray(first, bytes.end());
}

}  // namespace zk
