// Builders of the instrument's screen forms, written from their byte
// layouts, for the decoder tests, the robustness runs and the fuzz seeds.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace pictest {

using Bytes = std::vector<uint8_t>;

// ---- printer stream -------------------------------------------------------

constexpr uint8_t kEsc = 27;

// Column c of band b of the test pattern.
inline uint8_t bandByte(int band, int column) {
  return uint8_t((band * 37 + column * 11 + (band ^ column)) & 0xFF);
}

inline Bytes bandsOf(uint8_t (*byte)(int, int)) {
  Bytes bands(7200);
  for (int b = 0; b < 30; ++b)
    for (int c = 0; c < 240; ++c) bands[size_t(b * 240 + c)] = byte(b, c);
  return bands;
}

// One bit-image line: ESC "*" mode nL nH data (or ESC "K" nL nH data).
inline void appendLine(Bytes& out, const uint8_t* columns, int count, bool star = true) {
  out.push_back(kEsc);
  out.push_back(star ? '*' : 'K');
  if (star) out.push_back(4);
  out.push_back(uint8_t(count & 0xFF));
  out.push_back(uint8_t(count >> 8));
  out.insert(out.end(), columns, columns + count);
  out.push_back('\r');
  out.push_back('\n');
}

// A printer stream of `lines` lines of the test pattern (line 30 and later
// repeat band 29), ending with ESC "@" when `reset`.
inline Bytes epsonStream(int lines, bool reset = true, uint8_t (*byte)(int, int) = bandByte) {
  Bytes out = {kEsc, '@', kEsc, '3', 24};
  for (int l = 0; l < lines; ++l) {
    uint8_t columns[240];
    for (int c = 0; c < 240; ++c) columns[c] = byte(l < 30 ? l : 29, c);
    appendLine(out, columns, 240, l % 2 == 0);
  }
  if (reset) {
    out.push_back(kEsc);
    out.push_back('@');
  }
  return out;
}

// ---- compressed screen ----------------------------------------------------

class BitWriter {
 public:
  void put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ == 8) {
        bytes_.push_back(0);
        used_ = 0;
      }
      if ((value >> i) & 1u) bytes_.back() |= uint8_t(0x80 >> used_);
      ++used_;
    }
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  int used_ = 8;
};

struct CompPlane {
  int dotBits = 8;
  int blankBits = 8;
  std::vector<uint64_t> runs;  // blank, dot, blank, ...
};

// Runs of a plane whose dot at column j, position x is dot(j, x), over
// `columns` columns of `width` positions; runs too long for their width
// are split by zero-length runs of the other kind.
inline CompPlane planeOf(const std::function<bool(int, int)>& dot, int width, int columns, int dotBits = 8,
                         int blankBits = 8) {
  CompPlane plane{dotBits, blankBits, {}};
  bool kind = false;  // blank first
  uint64_t length = 0;
  auto flush = [&] {
    const uint64_t max = (uint64_t{1} << (kind ? dotBits : blankBits)) - 1;
    while (length > max) {
      plane.runs.push_back(max);
      plane.runs.push_back(0);
      length -= max;
    }
    plane.runs.push_back(length);
  };
  for (int j = 0; j < columns; ++j) {
    for (int x = 0; x < width; ++x) {
      const bool d = dot(j, x);
      if (d != kind) {
        flush();
        kind = d;
        length = 0;
      }
      ++length;
    }
  }
  flush();
  return plane;
}

inline Bytes planeBytes(const CompPlane& plane) {
  Bytes header(11, 0);
  header[5] = uint8_t(plane.dotBits);
  header[8] = uint8_t(plane.blankBits);
  BitWriter bits;
  for (size_t i = 0; i < plane.runs.size(); ++i)
    bits.put(plane.runs[i], i % 2 == 0 ? plane.blankBits : plane.dotBits);
  header.insert(header.end(), bits.bytes().begin(), bits.bytes().end());
  return header;
}

// A compressed screen reply: planes byte `planeByte`, the given planes in
// a row, the second header's distance stored in the first header.
inline Bytes compressedScreen(int width, int columns, int planeByte, const std::vector<CompPlane>& planes) {
  Bytes out(52, 0);
  out[46] = uint8_t(width);
  out[47] = uint8_t(columns);
  out[48] = uint8_t(planeByte);
  const size_t first = out.size();
  for (const CompPlane& p : planes) {
    const Bytes b = planeBytes(p);
    out.insert(out.end(), b.begin(), b.end());
    if (&p == &planes.front()) {
      out[first + 2] = uint8_t(b.size() >> 8);
      out[first + 3] = uint8_t(b.size());
    }
  }
  return out;
}

// ---- run-length screen ----------------------------------------------------

struct RleDate {
  int year = 2001, month = 11, day = 19, hour = 13, minute = 37, second = 35;
};

// First palette entry i: blue i, green 2i, red 255 - i; second: grey i.
inline uint32_t firstColour(int i) { return uint32_t(i) << 16 | uint32_t(2 * i) << 8 | uint32_t(255 - i); }
inline uint32_t secondColour(int i) { return uint32_t(i) << 16 | uint32_t(i) << 8 | uint32_t(i); }

inline Bytes rleHeader(const RleDate& d = {}) {
  Bytes out = {'K', 'X', 'R', 'L', 'E', '2', 'D', 0};
  out.push_back(uint8_t(d.year >> 8));
  out.push_back(uint8_t(d.year));
  for (int v : {d.month, d.day, d.hour, d.minute, d.second}) out.push_back(uint8_t(v));
  for (auto colour : {firstColour, secondColour})
    for (int i = 0; i < 96; ++i) {
      const uint32_t c = colour(i);
      out.push_back(uint8_t(c >> 16));  // blue
      out.push_back(uint8_t(c >> 8));   // green
      out.push_back(uint8_t(c));        // red
    }
  return out;
}

// Codes a picture of values below 96 with fill runs and single pixels.
inline Bytes rleEncode(const Bytes& picture) {
  Bytes out;
  size_t i = 0;
  while (i < picture.size()) {
    size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == picture[i] && n < 257) ++n;
    if (n >= 2) {
      out.push_back(uint8_t(0x80 + picture[i]));
      out.push_back(uint8_t(n - 2));
    } else {
      out.push_back(picture[i]);
    }
    i += n;
  }
  return out;
}

// A 320 x 240 test picture of values 0 to 95 with runs and single pixels.
inline Bytes colourPicture() {
  Bytes p(320 * 240);
  for (int r = 0; r < 240; ++r)
    for (int c = 0; c < 320; ++c)
      p[size_t(r * 320 + c)] = uint8_t(c < 100 ? (r / 8) % 96 : (r * 3 + c * 7) % 96);
  return p;
}

inline Bytes rleScreen(const Bytes& stream, const RleDate& d = {}) {
  Bytes out = rleHeader(d);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

// ---- palette PNG ----------------------------------------------------------

struct PngShape {
  int width = 320;
  int height = 240;
  int depth = 8;
  int colourType = PNG_COLOR_TYPE_PALETTE;
  int interlace = PNG_INTERLACE_NONE;
  int paletteEntries = 192;
  std::string textKey = "Creation Time";
  std::string text = "19-11-2001,13:37:35";
  bool textAfterImage = false;     // empty key: no text
  bool allowOutsideIndex = false;  // write indices past the palette
};

struct PngRows {
  std::vector<png_bytep> rows;
  std::vector<png_color> palette;
  png_text text{};
  bool hasText = false;
};

// Every libpng call of the writer, with no object alive that the error
// jump would skip; false when libpng refused the shape.
inline bool writePng(const PngShape& shape, PngRows& in, Bytes* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(
      png, out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  if (shape.allowOutsideIndex) png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, png_uint_32(shape.width), png_uint_32(shape.height), shape.depth, shape.colourType,
               shape.interlace, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (shape.colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_PLTE(png, info, in.palette.data(), shape.paletteEntries);
  if (in.hasText && !shape.textAfterImage) png_set_text(png, info, &in.text, 1);
  png_write_info(png, info);
  if (shape.interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  const int passes = shape.interlace != PNG_INTERLACE_NONE ? 7 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (png_bytep row : in.rows) png_write_row(png, row);
  if (in.hasText && shape.textAfterImage) png_set_text(png, info, &in.text, 1);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A PNG written by libpng's write side; pixel (r, c) of a 320-wide 8-bit
// palette image is picture[r * 320 + c], other shapes get a pattern of
// valid indices. Empty when libpng refuses the shape.
inline Bytes pngScreen(const PngShape& shape, const Bytes& picture) {
  const int channels = shape.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  const size_t rowBytes = (size_t(shape.width) * size_t(channels) * size_t(shape.depth) + 7) / 8;
  const bool screenShape = shape.width == 320 && shape.height == 240 && shape.depth == 8 && channels == 1;
  std::vector<Bytes> rows(size_t(shape.height), Bytes(rowBytes));
  PngRows in;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rowBytes; ++c)
      rows[r][c] = screenShape ? picture[r * 320 + c] : uint8_t(shape.depth == 8 ? (r + c) % 96 : 0x12);
    in.rows.push_back(rows[r].data());
  }
  for (int i = 0; i < shape.paletteEntries; ++i) {
    const uint32_t c = i < 96 ? firstColour(i) : secondColour((i - 96) % 96);
    in.palette.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
  }
  std::string key = shape.textKey;
  std::string value = shape.text;
  in.text.compression = PNG_TEXT_COMPRESSION_NONE;
  in.text.key = key.data();
  in.text.text = value.data();
  in.hasText = !key.empty();
  Bytes out;
  return writePng(shape, in, &out) ? out : Bytes{};
}

// A screen with a text chunk after its header that claims `length` bytes
// and brings a few: a reader that believes the length before it has the
// bytes allocates that much.
inline Bytes withForgedTextLength(Bytes png, uint32_t length) {
  const size_t afterHeader = 8 + 8 + 13 + 4;
  const Bytes chunk = {uint8_t(length >> 24),
                       uint8_t(length >> 16),
                       uint8_t(length >> 8),
                       uint8_t(length),
                       't',
                       'E',
                       'X',
                       't',
                       'C',
                       'o',
                       'm',
                       'm',
                       'e',
                       'n',
                       't',
                       0,
                       'x'};
  png.insert(png.begin() + std::ptrdiff_t(afterHeader), chunk.begin(), chunk.end());
  return png;
}

}  // namespace pictest
