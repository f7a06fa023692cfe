#include "files/pictures/bmp_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "files/pictures/bmp_fields.h"

namespace zk {

bool BmpRowsFitFile(const QByteArray& head, qint64 fileSize) {
  using bmp::Field;
  if (head.size() < bmp::kFileHeader + 4) return false;
  const uint32_t offset = Field(head, bmp::kPixelOffsetAt, 4);
  const uint32_t headerSize = Field(head, bmp::kHeaderSizeAt, 4);
  int64_t width = 0;
  int64_t height = 0;
  int64_t bits = 0;
  uint32_t compression = bmp::kUncompressed;
  if (headerSize == bmp::kCoreHeader) {
    if (head.size() < bmp::kFileHeader + bmp::kCoreHeader) return false;
    width = Field(head, 18, 2);
    height = Field(head, 20, 2);
    bits = Field(head, 24, 2);
  } else {
    if (head.size() < bmp::kCompressionAt + 4) return false;
    width = static_cast<int32_t>(Field(head, bmp::kWidthAt, 4));
    // Rows stored top-down give the height negative.
    height = std::llabs(static_cast<int32_t>(Field(head, bmp::kHeightAt, 4)));
    bits = Field(head, bmp::kBitsAt, 2);
    compression = Field(head, bmp::kCompressionAt, 4);
  }
  if (compression != bmp::kUncompressed && compression != bmp::kBitFields &&
      compression != bmp::kAlphaBitFields)
    return true;
  if (width < 0) return false;
  // Rows are padded to 4 bytes; the pixels cannot start inside the headers.
  const int64_t row = (width * bits + 31) / 32 * 4;
  const int64_t start = std::max<int64_t>(offset, bmp::kFileHeader + int64_t{headerSize});
  const int64_t room = fileSize - start;
  if (room < 0) return false;
  return row == 0 || height <= room / row;
}

}  // namespace zk
