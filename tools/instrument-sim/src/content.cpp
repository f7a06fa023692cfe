#include "content.h"

#include <png.h>

#include <cmath>
#include <stdexcept>

namespace zk::sim {
namespace {

constexpr int kSquare = 240;  // printer and compressed screens
constexpr int kWide = 320;    // palette screens
constexpr int kPaletteColours = 96;

void put8(std::string& out, int32_t v) { out.push_back(char(v & 0xFF)); }
void put16(std::string& out, int32_t v) {
  put8(out, v >> 8);
  put8(out, v);
}
void putNumber(std::string& out, InstrumentNumber n) {
  put16(out, n.mantissa);
  put8(out, n.exponent);
}

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) put8(out, v);
  return out;
}

// A dot of the square test picture: a frame, a diagonal and a band.
bool squareDot(int column, int row) {
  return column == 0 || row == 0 || column == kSquare - 1 || row == kSquare - 1 || column == row ||
         (row >= 100 && row < 120 && column % 16 < 8);
}

// A value of the wide test picture, below the palette's 96 colours.
uint8_t widePixel(int column, int row) {
  return uint8_t(column < 100 ? (row / 8) % kPaletteColours : (row * 3 + column * 7) % kPaletteColours);
}

class BitWriter {
 public:
  void put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ == 8) {
        bytes_.push_back(0);
        used_ = 0;
      }
      if ((value >> i) & 1u) bytes_.back() = char(bytes_.back() | (0x80 >> used_));
      ++used_;
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int used_ = 8;
};

std::string name130(int16_t model) {
  int lines = 0;
  if (model == 7 || model == 8) lines = 6;
  if (model == 10 || isR3xModel(model)) lines = 1;
  if (isNewGenerationModel(model) && !isR3xModel(model)) lines = 4;
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "LINE " + std::to_string(i) + '\0';
  text += std::string("14/12/2026") + '\0' + "10:30:00" + '\0';
  if (!isR3xModel(model)) return text;
  // An R3x puts its time in seconds since 1995 in front, least significant
  // byte first: 2026-12-14 10:30:00.
  const uint64_t seconds = 1008325800ULL;
  std::string time;
  for (int i = 0; i < 8; ++i) time.push_back(char((seconds >> (8 * i)) & 0xFF));
  return time + "R3X SETUP" + '\0';
}

}  // namespace

bool isM4xModel(int16_t model) { return model == 7 || model == 8 || model == 10; }
bool isR3xModel(int16_t model) { return model == 26 || model == 27; }
bool isNewGenerationModel(int16_t model) { return model >= 19 && model <= 27; }

Trace sineTrace(int points) {
  // About four periods at any length: a spectrum needs more than one.
  constexpr double kRadians = 25;
  Trace t;
  const double step = points > 0 ? kRadians / points : 0;
  for (int i = 0; i < points; ++i) t.values.push_back(int32_t(std::lround(100 * std::sin(i * step))));
  return t;
}

Trace withSpecialSamples(Trace t) {
  if (t.values.size() > 10) {
    t.values[5] = t.over;
    t.values[6] = t.under;
    t.values[7] = t.notMeasured;
  }
  return t;
}

void putSpecialValues(Content& c) {
  for (auto& [number, trace] : c.waveforms) trace = withSpecialSamples(trace);
  // The marks every family sends in place of a value.
  const char* marks[] = {"+9.9E+37", "-9.9E+37", "+9.91E+37"};
  std::size_t next = 0;
  for (auto& [id, value] : c.reading) value = marks[next++ % 3];
}

void putExtraTrace(Content& c, int16_t model) {
  if (isM4xModel(model)) return;
  const bool newGeneration = isNewGenerationModel(model);
  const uint8_t flagItem = newGeneration ? kItemExtraNewGen : kItemExtraFirstGen;
  const char bit = newGeneration ? char(0x20) : char(0x01);
  for (auto& [memory, items] : c.setups) {
    for (auto& [id, data] : items) {
      if (id == flagItem && !data.empty()) data[0] = char(data[0] | bit);
    }
  }
}

std::string traceHeader(const Trace& t, bool m4x) {
  std::string out;
  if (m4x) {
    put8(out, 0);
    put8(out, t.mode);
    put8(out, 0);
    put8(out, t.yUnit);
    put8(out, t.xUnit);
  } else {
    put8(out, t.extra);
    put8(out, t.yUnit);
    put8(out, t.xUnit);
    put16(out, t.yDivs);
    put16(out, t.xDivs);
    putNumber(out, t.yPerDiv);
    putNumber(out, t.xPerDiv);
    put8(out, t.yStepKind);
    put8(out, t.xStepKind);
  }
  putNumber(out, t.yZero);
  putNumber(out, t.xStart);
  putNumber(out, t.yPerLevel);
  putNumber(out, t.xPerPoint);
  if (!m4x) {
    putNumber(out, t.yRef);
    putNumber(out, t.xLeft);
  }
  if (t.stamp.size() != 14) throw std::invalid_argument("a trace's stamp has 14 digits");
  return out + t.stamp;
}

std::string traceSamples(const Trace& t) {
  const bool wide = (t.format & 7) == 2;
  const auto value = [&](std::string& out, int32_t v) { wide ? put16(out, v) : put8(out, v); };
  std::string out;
  put8(out, t.format);
  value(out, t.over);
  value(out, t.under);
  value(out, t.notMeasured);
  const int perPoint = (t.format & 0x70) == 0x40 || (t.format & 0x70) == 0x70 ? 2
                       : (t.format & 0x70) == 0x60                            ? 3
                                                                              : 1;
  put16(out, int32_t(t.values.size()) / perPoint);
  for (int32_t v : t.values) value(out, v);
  return out;
}

SetupItems defaultSetup(int16_t model) {
  SetupItems items;
  if (isM4xModel(model)) {
    // Input A measures volts in a 40 V range (14: 320 / 8), input B amps.
    items = {
        {11, bytes({1, 0, 0})},          {12, bytes({0, 0, 0, 0, 0})},    {14, bytes({0x01, 0x40, 0x00})},
        {15, bytes({0x01, 0xF4, 0x00})}, {16, bytes({0x00, 0x01, 0x00})}, {21, bytes({2, 0, 0})},
        {22, bytes({0, 15, 0, 0, 0})},   {24, bytes({0x00, 0x10, 0x00})}, {115, bytes({3})}};
  } else {
    // The new generation tells of an extra trace in item 35, the first
    // generation in item 36 (both off: none is shown); item 45 is its kind.
    items = {{kItemExtraNewGen, std::string(1, '\0')},
             {kItemExtraFirstGen, std::string(1, '\0')},
             {kItemExtraKind, bytes({2})}};
  }
  items.push_back({130, name130(model)});
  items.push_back({131, std::string(1, '\0')});
  // The rest of a setup, up to about its real size.
  const std::size_t size = isM4xModel(model) ? 263 : isNewGenerationModel(model) ? 413 : 371;
  std::size_t used = 3;
  for (const auto& [id, data] : items) used += data.size() + 5;
  if (used + 6 < size) items.push_back({200, std::string(size - used - 5, '\x5A')});
  return items;
}

std::string printerScreen() {
  std::string out{27, '@', 27, '3', 24};
  for (int band = 0; band < 30; ++band) {
    out += std::string{27, '*', 4, char(kSquare & 0xFF), char(kSquare >> 8)};
    for (int column = 0; column < kSquare; ++column) {
      uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (squareDot(column, band * 8 + bit)) byte = uint8_t(byte | (0x80 >> bit));
      }
      out.push_back(char(byte));
    }
    out += "\r\n";
  }
  return out + std::string{27, '@'};
}

namespace {

// The grey field of the three-colour screen, inside the square picture.
bool greyDot(int column, int row) { return row >= 150 && row < 190 && column >= 30 && column < 90; }

// One plane of a compressed screen: its 11-byte header and the runs of
// blanks and dots in turn, blank first, over all columns; a run too long
// for its width is split by an empty run of the other kind.
template <typename Dot>
std::string compressedPlane(Dot dot) {
  constexpr int kBits = 8;
  constexpr uint32_t kLongest = (1u << kBits) - 1;
  std::string header(11, '\0');
  header[5] = kBits;
  header[8] = kBits;
  BitWriter bits;
  bool dots = false;
  uint32_t length = 0;
  const auto flush = [&] {
    while (length > kLongest) {
      bits.put(kLongest, kBits);
      bits.put(0, kBits);
      length -= kLongest;
    }
    bits.put(length, kBits);
  };
  for (int column = 0; column < kSquare; ++column) {
    for (int x = 0; x < kSquare; ++x) {
      const bool d = dot(column, kSquare - 1 - x);
      if (d != dots) {
        flush();
        dots = d;
        length = 0;
      }
      ++length;
    }
  }
  flush();
  return header + bits.bytes();
}

}  // namespace

std::string compressedScreen(bool threeColours) {
  std::string out(52, '\0');
  out[46] = char(kSquare);
  out[47] = char(kSquare);
  out[48] = char(threeColours ? 2 : 1);
  const std::string first = compressedPlane(squareDot);
  if (!threeColours) return out + first;
  // A dot of both planes is the foreground, of the second only grey. The
  // second plane's distance stands inside the first plane's header.
  out += first;
  out[54] = char(first.size() >> 8);
  out[55] = char(first.size() & 0xFF);
  return out + compressedPlane([](int c, int r) { return squareDot(c, r) || greyDot(c, r); });
}

std::string pngScreen() {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> pixels(std::size_t(kWide) * kSquare);
  std::vector<png_bytep> rows;
  for (int r = 0; r < kSquare; ++r) {
    for (int c = 0; c < kWide; ++c) pixels[std::size_t(r * kWide + c)] = widePixel(c, r);
    rows.push_back(pixels.data() + std::size_t(r) * kWide);
  }
  std::vector<png_color> palette;
  for (int i = 0; i < 2 * kPaletteColours; ++i) {
    const int v = i % kPaletteColours;
    palette.push_back(i < kPaletteColours ? png_color{uint8_t(255 - v), uint8_t(2 * v), uint8_t(v)}
                                          : png_color{uint8_t(v), uint8_t(v), uint8_t(v)});
  }
  char key[] = "Creation Time";
  char value[] = "14-12-2026,10:30:00";
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = key;
  text.text = value;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("the PNG screen could not be written");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, kWide, kSquare, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_PLTE(png, info, palette.data(), int(palette.size()));
  png_set_text(png, info, &text, 1);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string runLengthScreen() {
  std::string out{'K', 'X', 'R', 'L', 'E', '2', 'D', '\0'};
  put16(out, 2026);
  for (int v : {12, 14, 10, 30, 0}) put8(out, v);
  for (int palette = 0; palette < 2; ++palette) {
    for (int i = 0; i < kPaletteColours; ++i) {
      put8(out, palette == 0 ? i : i);        // blue
      put8(out, palette == 0 ? 2 * i : i);    // green
      put8(out, palette == 0 ? 255 - i : i);  // red
    }
  }
  std::vector<uint8_t> pixels;
  for (int r = 0; r < kSquare; ++r)
    for (int c = 0; c < kWide; ++c) pixels.push_back(widePixel(c, r));
  std::size_t i = 0;
  while (i < pixels.size()) {
    std::size_t n = 1;
    while (i + n < pixels.size() && pixels[i + n] == pixels[i] && n < 257) ++n;
    if (n >= 2) {
      put8(out, 0x80 + pixels[i]);
      put8(out, int32_t(n - 2));
    } else {
      put8(out, pixels[i]);
    }
    i += n;
  }
  return out;
}

Content defaultContent(int16_t model) {
  Content c;
  c.setups[0] = defaultSetup(model);
  for (int memory = 1; memory <= 3; ++memory) c.setups[memory] = defaultSetup(model);
  const bool m4x = isM4xModel(model);
  std::vector<int> numbers{10, 20, 11, 21};
  if (!m4x) numbers.insert(numbers.end(), {12, 22, 13, 23, 30});
  for (int n : numbers) {
    Trace t = sineTrace(m4x ? 500 : 2500);
    if (m4x) t.format = 0x81;
    c.waveforms[n] = t;
  }
  c.screens[0] = printerScreen();
  c.screens[1] = compressedScreen();
  c.screens[2] = pngScreen();
  c.screens[3] = runLengthScreen();
  if (model == 7) {
    // One value text a reading.
    for (int id : {11, 12, 13, 14, 15, 21, 22, 23, 24, 25})
      c.reading[id] = "+" + std::to_string(1000 + id) + "E-03";
  } else if (m4x) {
    c.readings = "11,1,1,1,1,0,12345E-04,12,1,1,1,2,0,5000E-01,21,1,2,2,1,0,-2500E-03,31,0,3,10,4,0,0";
    for (int id : {11, 12, 21, 31}) c.reading[id] = "+1234E-03";
  } else {
    // Scope mode: volts of inputs A and B and the volts of their difference,
    // with an exponent that is a multiple of three, as the instrument sends
    // them (-250.0E-03, never -2.500E-01).
    c.readings = "11,1,1,1,1,0,+1.234E+00,21,1,2,1,1,0,-250.0E-03,31,1,1,1,0,0,+1.484E+00";
    c.reading[11] = "+1.234E+00";
    c.reading[21] = "-250.0E-03";
    c.reading[31] = "+1.484E+00";
  }
  return c;
}

}  // namespace zk::sim
