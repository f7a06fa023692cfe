#include "files/pictures/bmp_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "files/pictures/bmp_fields.h"

namespace zk {
namespace {

// The headers the toolkit's reader follows with the colour masks of
// pixels coded by bit fields; the longer ones hold them.
bool masksFollow(uint32_t headerSize) { return headerSize == bmp::kInfoHeader || headerSize == 64; }

}  // namespace

bool BmpRowsFitFile(const QByteArray& head, qint64 fileSize) {
  using bmp::Field;
  if (head.size() < bmp::kFileHeader + 4) return false;
  const uint32_t offset = Field(head, bmp::kPixelOffsetAt, 4);
  const uint32_t headerSize = Field(head, bmp::kHeaderSizeAt, 4);
  int64_t width = 0;
  int64_t height = 0;
  int64_t bits = 0;
  uint32_t compression = bmp::kUncompressed;
  int64_t colours = 0;
  // A palette entry: blue, green, red, and a fourth byte but in the core
  // header's palette.
  int64_t entry = 4;
  if (headerSize == bmp::kCoreHeader) {
    if (head.size() < bmp::kFileHeader + bmp::kCoreHeader) return false;
    width = Field(head, 18, 2);
    height = Field(head, 20, 2);
    bits = Field(head, 24, 2);
    entry = 3;
  } else {
    if (head.size() < bmp::kColoursUsedAt + 4) return false;
    width = static_cast<int32_t>(Field(head, bmp::kWidthAt, 4));
    // Rows stored top-down give the height negative.
    height = std::llabs(static_cast<int32_t>(Field(head, bmp::kHeightAt, 4)));
    bits = Field(head, bmp::kBitsAt, 2);
    compression = Field(head, bmp::kCompressionAt, 4);
    colours = Field(head, bmp::kColoursUsedAt, 4);
  }
  if (compression != bmp::kUncompressed && compression != bmp::kBitFields &&
      compression != bmp::kAlphaBitFields)
    return true;
  if (width < 0) return false;
  // The reader takes the rows from the offset, but never from before what
  // it reads first: the headers, the colour masks that follow the shorter
  // headers, and the palette of a picture of 8 bits a pixel or fewer (as
  // many colours as the header says, else one for each index). Rows that
  // start inside those and run past the file's end would be left as the
  // memory held them.
  int64_t headers = bmp::kFileHeader + int64_t{headerSize};
  if (compression != bmp::kUncompressed && (bits == 16 || bits == 32) && masksFollow(headerSize))
    headers += compression == bmp::kAlphaBitFields ? 16 : 12;
  if (bits <= 8) headers += (colours != 0 ? colours : int64_t{1} << bits) * entry;
  // Rows are padded to 4 bytes.
  const int64_t row = (width * bits + 31) / 32 * 4;
  const int64_t room = fileSize - std::max<int64_t>(offset, headers);
  if (room < 0) return false;
  return row == 0 || height <= room / row;
}

}  // namespace zk
