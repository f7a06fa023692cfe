#include "files/pictures/bmp_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zk {
namespace {

constexpr qsizetype kFileHeader = 14;
// The bitmap header of the oldest producers: sizes and depth in 16 bits,
// never compressed.
constexpr uint32_t kCoreHeader = 12;
constexpr qsizetype kInfoFieldsEnd = kFileHeader + 20;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

uint32_t le(const QByteArray& bytes, qsizetype at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

bool BmpRowsFitFile(const QByteArray& head, qint64 fileSize) {
  if (head.size() < kFileHeader + 4) return false;
  const uint32_t offset = le(head, 10, 4);
  const uint32_t headerSize = le(head, kFileHeader, 4);
  int64_t width = 0;
  int64_t height = 0;
  int64_t bits = 0;
  uint32_t compression = kUncompressed;
  if (headerSize == kCoreHeader) {
    if (head.size() < kFileHeader + kCoreHeader) return false;
    width = le(head, 18, 2);
    height = le(head, 20, 2);
    bits = le(head, 24, 2);
  } else {
    if (head.size() < kInfoFieldsEnd) return false;
    width = static_cast<int32_t>(le(head, 18, 4));
    // Rows stored top-down give the height negative.
    height = std::llabs(static_cast<int32_t>(le(head, 22, 4)));
    bits = le(head, 28, 2);
    compression = le(head, 30, 4);
  }
  if (compression != kUncompressed && compression != kBitFields && compression != kAlphaBitFields)
    return true;
  if (width < 0) return false;
  // Rows are padded to 4 bytes; the pixels cannot start inside the headers.
  const int64_t row = (width * bits + 31) / 32 * 4;
  const int64_t start = std::max<int64_t>(offset, kFileHeader + int64_t{headerSize});
  const int64_t room = fileSize - start;
  if (room < 0) return false;
  return row == 0 || height <= room / row;
}

}  // namespace zk
