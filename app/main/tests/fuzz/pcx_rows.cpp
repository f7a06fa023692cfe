/*
 * Weighs the bytes that a PCX file's run-length code yields against the size its header asks for,
 * keeping a running count and no pixels.
 */
#include "main/tests/fuzz/pcx_rows.h"

#include <cstdint>

namespace zk::fuzz {
namespace {

constexpr qsizetype kHeader = 128;
constexpr uint8_t kMaker = 10;
// A byte from this one on counts the repeats of the byte after it.
constexpr uint8_t kCountMark = 0xC0;

uint32_t byteAt(const QByteArray& file, qsizetype at) { return static_cast<uint8_t>(file[at]); }
uint32_t wordAt(const QByteArray& file, qsizetype at) { return byteAt(file, at) | byteAt(file, at + 1) << 8; }

}  // namespace

bool PcxRowsEndEarly(const QByteArray& file) {
  if (file.size() < kHeader || byteAt(file, 0) != kMaker) return false;
  const uint32_t bits = byteAt(file, 3);
  const uint32_t planes = byteAt(file, 65);
  if (!(bits == 1 && planes == 4) && !(bits == 8 && planes == 3)) return false;
  const uint32_t xMin = wordAt(file, 4);
  const uint32_t yMin = wordAt(file, 6);
  const uint32_t xMax = wordAt(file, 8);
  const uint32_t yMax = wordAt(file, 10);
  const uint64_t bytesPerLine = wordAt(file, 66);
  if (xMax < xMin || yMax < yMin || bytesPerLine == 0) return false;
  // Taken in 64 bits, since three planes of 65535 bytes over 65536 rows overflow 32. yMax is
  // inclusive: yMin 0 and yMax 9 give 10 rows.
  const uint64_t wanted = planes * bytesPerLine * (uint64_t{yMax} - yMin + 1);
  uint64_t decoded = 0;
  for (qsizetype i = kHeader; i < file.size() && decoded < wanted; ++i) {
    const uint32_t b = byteAt(file, i);
    if (b < kCountMark) {
      ++decoded;
    } else if (++i < file.size()) {
      // The low six bits are the repeat count: 0xC5 and a value byte add 5, while a mark at the
      // very end of the file adds nothing.
      decoded += b & 0x3F;
    }
  }
  return decoded < wanted;
}

}  // namespace zk::fuzz
