/*
 * Reads the colours of an indexed bitmap straight from its bytes and holds a decoded picture
 * against them. BmpPaletteOf yields the colours and whether they cover every index;
 * ShowsOnlyPaletteColours needs that flag to decide whether black passes too. Neither keeps any
 * state.
 */
#include "main/tests/fuzz/bmp_palette.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

#include "files/pictures/bmp_fields.h"

namespace zk::fuzz {
namespace {

using bmp::kFileHeader;
// The oldest header (12 bytes) keeps three bytes a colour; the others four.
using bmp::kCoreHeader;
constexpr int kMostColours = 256;

template <typename T>
T field(const QByteArray& file, qsizetype at) {
  return qFromLittleEndian<T>(file.constData() + at);
}

}  // namespace

std::optional<BmpPalette> BmpPaletteOf(const QByteArray& file) {
  if (file.size() < kFileHeader + 16 || !file.startsWith("BM")) return std::nullopt;
  const uint32_t header = field<uint32_t>(file, kFileHeader);
  const bool core = header == kCoreHeader;
  if (!core && (header < 40 || file.size() < kFileHeader + 40)) return std::nullopt;
  const int bits = core ? field<uint16_t>(file, kFileHeader + 10) : field<uint16_t>(file, kFileHeader + 14);
  if (bits != 1 && bits != 4 && bits != 8) return std::nullopt;
  const uint32_t used = core ? 0 : field<uint32_t>(file, kFileHeader + 32);
  // A count of 0 stands for the full palette: at 4 bits, 16 colours. A count of 300 is cut to 256.
  const int64_t count = std::min<int64_t>(used != 0 ? used : int64_t{1} << bits, kMostColours);
  const int entry = core ? 3 : 4;
  const int64_t at = kFileHeader + int64_t{header};
  // Summed in 64 bits: a header size near 2^32 would wrap in 32 bits and pass this check.
  if (at + entry * count > file.size()) return std::nullopt;
  BmpPalette palette;
  for (int64_t i = 0; i < count; ++i) {
    const auto* bgr = reinterpret_cast<const uint8_t*>(file.constData() + at + entry * i);
    palette.colours.push_back(qRgb(bgr[2], bgr[1], bgr[0]));
  }
  // At 4 bits, 10 colours leave the indices 10 to 15 without one.
  palette.coversEveryIndex = count >= (int64_t{1} << bits);
  return palette;
}

bool ShowsOnlyPaletteColours(const QImage& picture, const BmpPalette& palette) {
  QSet<QRgb> shown(palette.colours.begin(), palette.colours.end());
  if (!palette.coversEveryIndex) shown.insert(qRgb(0, 0, 0));
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      // The top byte is forced to opaque, as qRgb sets it in the palette's colours.
      if (!shown.contains(line[x] | 0xFF000000u)) return false;
    }
  }
  return true;
}

}  // namespace zk::fuzz
