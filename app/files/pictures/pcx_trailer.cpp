#include "files/pictures/pcx_trailer.h"

namespace zk {
namespace {

constexpr qsizetype kMagicWidth = 4;
constexpr qsizetype kLengthWidth = 4;
constexpr qsizetype kCountWidth = 2;
constexpr qsizetype kLineLengthWidth = 2;
// The line count, the block's length and the magic.
constexpr qsizetype kSmallestBlock = kCountWidth + kLengthWidth + kMagicWidth;

// The number at the start of a fixed-width field: leading blanks, an
// optional sign, digits; 0 when none come.
int fieldNumber(const QByteArray& field) {
  qsizetype i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

}  // namespace

std::optional<QByteArray> PcxTrailerText(const QByteArray& file) {
  const qsizetype size = file.size();
  if (size < kSmallestBlock || !file.endsWith("PCX_")) return std::nullopt;
  const qsizetype block = fieldNumber(file.mid(size - kMagicWidth - kLengthWidth, kLengthWidth));
  if (block < kSmallestBlock || block > size) return std::nullopt;
  // The lines lie between the count and the block's length field.
  const qsizetype end = size - kMagicWidth - kLengthWidth;
  qsizetype at = size - block;
  const int count = fieldNumber(file.mid(at, kCountWidth));
  at += kCountWidth;
  QByteArray packed;
  for (int line = 0; line < count; ++line) {
    if (at + kLineLengthWidth > end) return std::nullopt;
    const int length = fieldNumber(file.mid(at, kLineLengthWidth));
    at += kLineLengthWidth;
    if (length >= 1) {
      if (length > end - at) return std::nullopt;
      // The last character ends the line.
      packed += file.mid(at, length - 1);
      at += length;
    }
    packed.append('\0');
  }
  return packed;
}

}  // namespace zk
