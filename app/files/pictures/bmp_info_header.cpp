#include "files/pictures/bmp_info_header.h"

#include <cstdint>

#include "files/pictures/bmp_fields.h"

namespace zk {
namespace {

using bmp::Field;

constexpr uint32_t kRgbMaskHeader = 52;
constexpr uint32_t kRgbaMaskHeader = 56;
constexpr qsizetype kRgbMasks = 12;
constexpr qsizetype kFileSizeAt = 2;

void store(QByteArray& bytes, qsizetype at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

bool BmpHasMaskHeader(const QByteArray& head) {
  if (head.size() < bmp::kHeaderSizeAt + 4) return false;
  const uint32_t size = Field(head, bmp::kHeaderSizeAt, 4);
  return size == kRgbMaskHeader || size == kRgbaMaskHeader;
}

std::optional<QByteArray> BmpInInfoLayout(const QByteArray& file) {
  if (!BmpHasMaskHeader(file)) return std::nullopt;
  const qsizetype headerEnd = bmp::kFileHeader + Field(file, bmp::kHeaderSizeAt, 4);
  const uint32_t offset = Field(file, bmp::kPixelOffsetAt, 4);
  if (file.size() < headerEnd || offset < headerEnd) return std::nullopt;
  // Bit fields read their masks right after a 40-byte header, where these
  // headers have them; the alpha mask has no place there, so pixels coded
  // by all four masks are read by the three colour masks.
  const uint32_t compression = Field(file, bmp::kCompressionAt, 4);
  const bool byMasks = compression == bmp::kBitFields || compression == bmp::kAlphaBitFields;
  const qsizetype masks = byMasks ? kRgbMasks : 0;
  const qsizetype dropped = headerEnd - bmp::kInfoEnd - masks;
  QByteArray out = file.left(bmp::kInfoEnd + masks) + file.mid(headerEnd);
  store(out, kFileSizeAt, static_cast<uint32_t>(out.size()));
  store(out, bmp::kPixelOffsetAt, offset - static_cast<uint32_t>(dropped));
  store(out, bmp::kHeaderSizeAt, bmp::kInfoHeader);
  if (byMasks) store(out, bmp::kCompressionAt, bmp::kBitFields);
  return out;
}

}  // namespace zk
