#include "main/tests/fuzz/bitmap_seeds.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>

#include "files/pictures/bmp_fields.h"

namespace zk::fuzz {
namespace {

using bmp::kRunLength4;
using bmp::kRunLength8;
constexpr uint32_t kPlain = bmp::kUncompressed;
constexpr uint32_t kColourMasks = bmp::kBitFields;
// The sizes as the forms below count them.
constexpr int kFileHeader = bmp::kFileHeader;
constexpr int kCoreHeader = bmp::kCoreHeader;
constexpr int kInfoHeader = bmp::kInfoHeader;

struct Form {
  int header = kInfoHeader;
  int bits = 8;
  uint32_t compression = kPlain;
  int width = 24;
  int height = 16;
  // 0: every index has a colour.
  int colours = 0;
  // Red, green, blue and alpha: inside a header of 52 bytes or more, after
  // the 40-byte header otherwise.
  std::array<uint32_t, 4> masks{};
  // Pixels of every index the bits hold, also past a short palette.
  bool pastPalette = false;
};

void put16(QByteArray& bytes, int at, uint32_t value) {
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(value), bytes.data() + at);
}
void put32(QByteArray& bytes, int at, uint32_t value) { qToLittleEndian<uint32_t>(value, bytes.data() + at); }

int coloursOf(const Form& form) {
  if (form.bits > 8) return 0;
  return form.colours != 0 ? form.colours : 1 << form.bits;
}

// Distinct colours, none of them black.
uint32_t paletteColour(int i) {
  return 0xC80000u | static_cast<uint32_t>((i * 7 + 13) & 0xFF) << 8 | static_cast<uint32_t>(i);
}

// The pixel at x, y: an index of the palette, or a colour in the form's bits.
uint32_t pixel(const Form& form, int x, int y) {
  const int colours = form.pastPalette ? 1 << form.bits : coloursOf(form);
  if (colours > 0) return static_cast<uint32_t>((3 * x + y) % colours);
  return static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 | static_cast<uint32_t>((y * 23) & 0xFF) << 8 |
         static_cast<uint32_t>((x * 5 + 40) & 0xFF);
}

// The rows bottom-up, each padded to four bytes.
QByteArray plainRows(const Form& form) {
  const int stride = (form.width * form.bits + 31) / 32 * 4;
  QByteArray rows(stride * form.height, '\0');
  for (int y = 0; y < form.height; ++y) {
    char* row = rows.data() + stride * (form.height - 1 - y);
    for (int x = 0; x < form.width; ++x) {
      const uint32_t p = pixel(form, x, y);
      if (form.bits < 8) {
        const int bit = x * form.bits;
        row[bit / 8] = static_cast<char>(row[bit / 8] | p << (8 - form.bits - bit % 8));
      } else if (form.bits == 16) {
        const uint32_t r = p >> 19 & 31, g = p >> 11 & 31, b = p >> 3 & 31;
        put16(rows, stride * (form.height - 1 - y) + 2 * x,
              form.compression == kColourMasks ? r << 11 | g << 6 | b : r << 10 | g << 5 | b);
      } else {
        for (int i = 0; i < form.bits / 8; ++i)
          row[x * form.bits / 8 + i] = static_cast<char>(i < 3 ? p >> 8 * i : 0xFF);
      }
    }
  }
  return rows;
}

// Run-length rows: whole lines as runs and absolute runs, a line ended
// early, a jump right and down, and the end of the bitmap before its last
// lines. What they skip is left to the decoder's fill.
QByteArray runLengthRows(const Form& form) {
  const bool four = form.bits == 4;
  const auto packed = [four](int a, int b) { return static_cast<char>(four ? a << 4 | b : a); };
  QByteArray rows;
  const auto add = [&rows](std::initializer_list<int> bytes) {
    for (const int b : bytes) rows.append(static_cast<char>(b));
  };
  const int height = form.height < 0 ? -form.height : form.height;
  for (int y = 0; y < height - 3; ++y) {
    if (y == 2) {
      add({6, 0});
      rows.append(packed(5, 6));
      add({0, 0});  // the rest of the line is skipped
      continue;
    }
    if (y == 4) {
      // Four pixels, a jump five right and one down, the rest of that line.
      add({4});
      rows.append(packed(7, 8));
      add({0, 2, 5, 1, form.width - 9});
      rows.append(packed(9, 10));
      add({0, 0});
      ++y;
      continue;
    }
    // A run of one pixel pair, then the rest as an absolute run.
    add({8});
    rows.append(packed(y % 16, (y + 1) % 16));
    const int rest = form.width - 8;
    add({0, rest});
    const int bytes = four ? (rest + 1) / 2 : rest;
    for (int i = 0; i < bytes; ++i) rows.append(packed((i + y) % 16, (i + y + 3) % 16));
    if (bytes % 2 != 0) rows.append('\0');
    add({0, 0});
  }
  add({0, 1});
  return rows;
}

QByteArray bitmap(const Form& form) {
  const bool core = form.header == kCoreHeader;
  const int colours = coloursOf(form);
  const int masks = form.compression == kColourMasks && form.header == kInfoHeader ? 12 : 0;
  const int palette = colours * (core ? 3 : 4);
  const int offset = kFileHeader + form.header + masks + palette;
  const QByteArray rows = form.compression == kRunLength8 || form.compression == kRunLength4
                              ? runLengthRows(form)
                              : plainRows(form);
  QByteArray bytes(offset, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(bytes, 2, static_cast<uint32_t>(offset + rows.size()));
  put32(bytes, 10, static_cast<uint32_t>(offset));
  put32(bytes, 14, static_cast<uint32_t>(form.header));
  if (core) {
    put16(bytes, 18, static_cast<uint32_t>(form.width));
    put16(bytes, 20, static_cast<uint32_t>(form.height));
    put16(bytes, 22, 1);
    put16(bytes, 24, static_cast<uint32_t>(form.bits));
  } else {
    put32(bytes, 18, static_cast<uint32_t>(form.width));
    put32(bytes, 22, static_cast<uint32_t>(form.height));
    put16(bytes, 26, 1);
    put16(bytes, 28, static_cast<uint32_t>(form.bits));
    put32(bytes, 30, form.compression);
    put32(bytes, 34, static_cast<uint32_t>(rows.size()));
    put32(bytes, 38, 2835);
    put32(bytes, 42, 2835);
    put32(bytes, 46, static_cast<uint32_t>(form.colours));
    const int maskCount = form.header >= 56 ? 4 : form.header >= 52 ? 3 : masks / 4;
    for (int i = 0; i < maskCount; ++i)
      put32(bytes, kFileHeader + 40 + 4 * i, form.masks[static_cast<std::size_t>(i)]);
    if (form.header >= 108) put32(bytes, kFileHeader + 56, 0x73524742);  // "sRGB"
  }
  for (int i = 0; i < colours; ++i) {
    const uint32_t c = paletteColour(i);
    const int at = kFileHeader + form.header + masks + i * (core ? 3 : 4);
    bytes[at] = static_cast<char>(c & 0xFF);
    bytes[at + 1] = static_cast<char>(c >> 8 & 0xFF);
    bytes[at + 2] = static_cast<char>(c >> 16 & 0xFF);
  }
  return bytes + rows;
}

// The larger picture: stripes of 64 pixels, bands of 50 rows, each of one
// of 16 colours.
constexpr int kLargeWidth = 1000;
constexpr int kLargeHeight = 700;
constexpr int kStripe = 64;
int largeColour(int x, int y) { return (x / kStripe + y / 50) % 16; }

QByteArray largeRunLengthBmp() {
  // A small picture's header and palette, then rows of runs, bottom-up.
  QByteArray bytes = bitmap({.bits = 8, .compression = kRunLength8, .width = 8, .height = 1, .colours = 16});
  const int offset = kFileHeader + kInfoHeader + 16 * 4;
  bytes.truncate(offset);
  for (int y = kLargeHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kLargeWidth; x += kStripe) {
      bytes.append(static_cast<char>(std::min(kStripe, kLargeWidth - x)));
      bytes.append(static_cast<char>(largeColour(x, y)));
    }
    bytes.append('\0').append('\0');
  }
  bytes.append('\0').append('\1');
  put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  put32(bytes, 18, kLargeWidth);
  put32(bytes, 22, kLargeHeight);
  put32(bytes, 34, static_cast<uint32_t>(bytes.size() - offset));
  return bytes;
}

QByteArray largeSixteenColourPcx() {
  constexpr int kPlanes = 4;
  constexpr int kLine = (kLargeWidth + 15) / 16 * 2;
  QByteArray bytes(128, '\0');
  bytes[0] = 10;  // the maker's mark
  bytes[1] = 5;   // version
  bytes[2] = 1;   // run-length
  bytes[3] = 1;   // bits a plane
  put16(bytes, 8, kLargeWidth - 1);
  put16(bytes, 10, kLargeHeight - 1);
  put16(bytes, 12, 96);
  put16(bytes, 14, 96);
  for (int i = 0; i < 16; ++i) {
    const uint32_t c = paletteColour(i * 16);
    bytes[16 + 3 * i] = static_cast<char>(c >> 16 & 0xFF);
    bytes[17 + 3 * i] = static_cast<char>(c >> 8 & 0xFF);
    bytes[18 + 3 * i] = static_cast<char>(c & 0xFF);
  }
  bytes[65] = kPlanes;
  put16(bytes, 66, kLine);
  put16(bytes, 68, 1);
  for (int y = 0; y < kLargeHeight; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      // Eight pixels a byte, one stripe's colour each (a stripe is a whole
      // number of bytes); runs of at most 63 equal bytes.
      QByteArray line(kLine, '\0');
      for (int b = 0; b < kLine && 8 * b < kLargeWidth; ++b)
        line[b] = static_cast<char>((largeColour(8 * b, y) >> plane & 1) != 0 ? 0xFF : 0x00);
      for (int b = 0; b < kLine;) {
        int run = 1;
        while (b + run < kLine && run < 63 && line[b + run] == line[b]) ++run;
        bytes.append(static_cast<char>(0xC0 | run)).append(line[b]);
        b += run;
      }
    }
  }
  return bytes;
}

}  // namespace

std::vector<std::pair<std::string, QByteArray>> PicturesLargerThanTheDisplay() {
  return {{"bmp", largeRunLengthBmp()}, {"pcx", largeSixteenColourPcx()}};
}

std::vector<std::pair<std::string, QByteArray>> BitmapSeeds() {
  constexpr std::array<uint32_t, 4> k565{0xF800, 0x07E0, 0x001F, 0};
  constexpr std::array<uint32_t, 4> kArgb{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  std::vector<std::pair<std::string, Form>> forms{
      {"1-bit", {.bits = 1, .width = 40, .height = 24}},
      {"4-bit", {.bits = 4}},
      {"8-bit", {.bits = 8}},
      {"8-bit-small-palette", {.bits = 8, .colours = 16}},
      {"8-bit-indexes-past-the-palette", {.bits = 8, .width = 96, .colours = 16, .pastPalette = true}},
      {"4-bit-indexes-past-the-palette", {.bits = 4, .colours = 3, .pastPalette = true}},
      {"run-length-4", {.bits = 4, .compression = kRunLength4}},
      {"run-length-8", {.bits = 8, .compression = kRunLength8}},
      {"run-length-8-small-palette", {.bits = 8, .compression = kRunLength8, .colours = 16}},
      {"run-length-8-top-down", {.bits = 8, .compression = kRunLength8, .height = -16}},
      {"16-bit", {.bits = 16}},
      {"16-bit-masks", {.bits = 16, .compression = kColourMasks, .masks = k565}},
      {"24-bit", {.bits = 24}},
      {"32-bit", {.bits = 32}},
      {"32-bit-masks", {.bits = 32, .compression = kColourMasks, .masks = kArgb}},
      {"12-byte-header-8-bit", {.header = kCoreHeader, .bits = 8}},
      {"52-byte-header-16-bit", {.header = 52, .bits = 16, .compression = kColourMasks, .masks = k565}},
      {"56-byte-header-32-bit", {.header = 56, .bits = 32, .compression = kColourMasks, .masks = kArgb}},
      {"108-byte-header-4-bit", {.header = 108, .bits = 4}},
      {"124-byte-header-32-bit", {.header = 124, .bits = 32, .compression = kColourMasks, .masks = kArgb}},
      {"under-128-bytes", {.bits = 1, .width = 8, .height = 8}},
  };
  std::vector<std::pair<std::string, QByteArray>> seeds;
  for (const auto& [name, form] : forms) seeds.emplace_back(name, bitmap(form));
  return seeds;
}

}  // namespace zk::fuzz
