// Writes the seed corpora of the picture fuzz targets, one folder per
// target under the given root: valid screens of each form, PCX files (one
// of a screen window's size) and BMP files (one with the 12-byte header),
// and HPGL texts that use every command. Each form also gets a seed
// of the largest size it takes (16-bit lengths: 32767 bytes; 32-bit ones: a
// 1 MiB reply), so a long session with a fixed length reaches the decoders'
// large-input paths.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pixel_dc.h"
#include "screen_fixtures.h"
#include "zkfuzz/corpus.h"
#include "zkfuzz/hpgl_drawing.h"
#include "zkpict.h"

namespace {

using pictest::Bytes;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes bandPicture() {
  Bytes p(320 * 240);
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t((i / 320 / 16 + i % 320 / 40) % 96);
  return p;
}

constexpr size_t kShortLengthMost = 32767;
constexpr size_t kReplyMost = 1 << 20;

// A picture of values below 96 with hardly a run in it: the longest stream
// and the largest image data a screen can have.
Bytes noisePicture() {
  Bytes p(320 * 240);
  uint32_t state = 12345;
  for (uint8_t& v : p) {
    state = state * 1103515245u + 12345u;
    v = uint8_t((state >> 16) % 96);
  }
  return p;
}

// The most printer lines that fit a 16-bit length.
Bytes longestEpsonStream() {
  const size_t perTwoLines = pictest::epsonStream(32).size() - pictest::epsonStream(30).size();
  int lines = 30 + int((kShortLengthMost - pictest::epsonStream(30).size()) * 2 / perTwoLines);
  while (pictest::epsonStream(lines).size() > kShortLengthMost) --lines;
  return pictest::epsonStream(lines);
}

// Two planes of short runs, as many columns of them as fit a 16-bit length.
Bytes longestCompressedScreen() {
  auto fine = [](int j, int x) { return (j * 7 + x * 3 + (j ^ x)) % 5 < 2; };
  auto coarse = [](int j, int x) { return (j + x / 3) % 4 == 0; };
  auto screen = [&](int n) {
    return pictest::compressedScreen(
        240, n, 2, {pictest::planeOf(fine, 240, n), pictest::planeOf(coarse, 240, n, 6, 7)});
  };
  // The size grows with the columns: the most that fit, by halving.
  int fits = 1, tooMany = 256;
  while (tooMany - fits > 1) {
    const int middle = (fits + tooMany) / 2;
    (screen(middle).size() <= kShortLengthMost ? fits : tooMany) = middle;
  }
  return screen(fits);
}

// A reply of 1 MiB: the screen, then what else the reply buffer held.
Bytes filledReply(Bytes screen) {
  const size_t used = screen.size();
  screen.resize(std::max(used, kReplyMost));
  for (size_t i = used; i < screen.size(); ++i) screen[i] = uint8_t(i * 31 % 251);
  return screen;
}

// A PNG screen grown to 1 MiB by private ancillary chunks after its header,
// each as large as the reader takes a chunk, which it must step over.
Bytes pngWithLargeChunks(const Bytes& png) {
  const size_t afterHeader = 8 + 8 + 13 + 4;
  Bytes chunks;
  while (png.size() + chunks.size() + 12 < kReplyMost) {
    const size_t chunkData = std::min<size_t>(320 * 240, kReplyMost - png.size() - chunks.size() - 12);
    Bytes chunk = {uint8_t(chunkData >> 24),
                   uint8_t(chunkData >> 16),
                   uint8_t(chunkData >> 8),
                   uint8_t(chunkData),
                   'z',
                   'k',
                   'F',
                   'l'};
    chunk.resize(8 + chunkData);
    for (size_t i = 0; i < chunkData; ++i) chunk[8 + i] = uint8_t(i * 7 % 253);
    const uLong crc = crc32(0, chunk.data() + 4, uInt(chunk.size() - 4));
    for (int shift : {24, 16, 8, 0}) chunk.push_back(uint8_t(crc >> shift));
    chunks.insert(chunks.end(), chunk.begin(), chunk.end());
  }
  Bytes out(png.begin(), png.begin() + afterHeader);
  out.insert(out.end(), chunks.begin(), chunks.end());
  out.insert(out.end(), png.begin() + afterHeader, png.end());
  return out;
}

Bytes shortRleStream() {
  Bytes stream = {7, 0x85, 255, 0x86, 60};
  for (int row = 1; row < 240; ++row) {
    const Bytes codes = {
        uint8_t(row % 96), 0x85, 98, 0xFF, 98, 0x90, 98, uint8_t(row >= 32 ? 0xE0 : 0x81), 17};
    stream.insert(stream.end(), codes.begin(), codes.end());
  }
  return stream;
}

// A PCX file written by the library from a surface of width x height.
Bytes writtenPcx(const std::string& scratch, int width, int height) {
  pictest::PixelDc dc(width, height, 0x00FFFFFF);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Runs of a colour along the rows, and single pixels between them.
      if (x % 7 == 0 || (x / 24 + y / 16) % 3 == 0)
        dc.put(x, y, uint32_t((x * 0x0B0A09 + y * 0x030507) & 0xFFFFFF));
    }
  }
  if (ImgDcToPcx(scratch.c_str(), &dc, int16_t(width), int16_t(height), 0, nullptr) != IMG_PCX_OK) return {};
  std::ifstream in(scratch, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(scratch);
  return bytes;
}

// A wide instrument screen's window as the program writes its picture: the
// graph at its base size.
constexpr int kScreenWindowWidth = 336;
constexpr int kScreenWindowHeight = 256;

void putLittle(Bytes& f, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) f[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A bitmap with the 12-byte header of the oldest bitmaps: 24-bit rows,
// bottom-up, each padded to four bytes.
Bytes coreHeaderBmp(int width, int height) {
  const size_t row = (size_t(width) * 3 + 3) / 4 * 4;
  Bytes f(14 + 12 + row * size_t(height), 0);
  f[0] = 'B', f[1] = 'M';
  putLittle(f, 2, uint32_t(f.size()), 4);
  putLittle(f, 10, 14 + 12, 4);
  putLittle(f, 14, 12, 4);
  putLittle(f, 18, uint32_t(width), 2);
  putLittle(f, 20, uint32_t(height), 2);
  putLittle(f, 22, 1, 2);
  putLittle(f, 24, 24, 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = 26 + size_t(y) * row + size_t(x) * 3;
      f[at] = uint8_t(x), f[at + 1] = uint8_t(y), f[at + 2] = uint8_t((x / 16 + y / 16) % 2 * 255);
    }
  }
  return f;
}

// A 16-colour PCX of 8 x 2 pixels, its rows as plain bytes.
Bytes sixteenColourPcx() {
  Bytes f(128, 0);
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 1;
  f[8] = 7, f[10] = 1;  // Xmax 7, Ymax 1
  for (int i = 0; i < 48; ++i) f[size_t(16 + i)] = uint8_t(i * 5);
  f[65] = 4, f[66] = 2;  // 4 planes, 2 bytes a plane
  for (int b = 0; b < 16; ++b) f.push_back(uint8_t(0x11 * (b % 4)));
  return f;
}

Bytes bmpHeader() {
  Bytes f(128, 0);
  f[0] = 'B', f[1] = 'M', f[18] = 64, f[22] = 0xC0, f[23] = 0xFF, f[24] = 0xFF, f[25] = 0xFF;
  return f;
}

}  // namespace

bool zkfuzz::writeCorpus(const std::string& root) {
  using namespace pictest;
  auto dots = [](int j, int x) { return (j / 40 + x / 48) % 2 == 0; };
  auto grey = [](int j, int x) { return (j / 60 + x / 80) % 2 == 1; };
  PngShape after;
  after.textAfterImage = true;
  PngShape wrongPalette;
  wrongPalette.paletteEntries = 193;
  const Bytes pcx = writtenPcx(root + "/scratch.pcx", 21, 9);
  const Bytes screenPcx = writtenPcx(root + "/scratch.pcx", kScreenWindowWidth, kScreenWindowHeight);
  const std::string hpgl[] = {
      "IN;SP1;PU0,0;PD0,0,100,0,100,100;",
      "IN;IP0,0,1000,1000;SC0,100,0,100;SP2;PA10,10PD20,20;PU;LBLabel\x03;SI0.3,0.4;SR1,2;RO90;LBx\x03;",
      "IN;PS0;SP1;SP6;SP3;PD0,0,12000,9000;\x1b.@1;2:IW0,0,50,50;XX1,2;PD1 0,2 0;\x18PD0,0;",
  };
  bool ok = true;
  ok &= zkfuzz::putSeed(root + "/epson", "thirty", epsonStream(30));
  ok &= zkfuzz::putSeed(root + "/epson", "twenty-nine", epsonStream(29, false));
  ok &= zkfuzz::putSeed(
      root + "/compressed", "two-planes",
      compressedScreen(240, 240, 2, {planeOf(dots, 240, 240), planeOf(grey, 240, 240, 6, 7)}));
  ok &= zkfuzz::putSeed(root + "/compressed", "small",
                        compressedScreen(4, 2, 1, {CompPlane{4, 4, {2, 0, 1, 3, 2}}}));
  ok &= zkfuzz::putSeed(root + "/png", "screen", pngScreen({}, bandPicture()));
  ok &= zkfuzz::putSeed(root + "/png", "date-after", pngScreen(after, bandPicture()));
  ok &= zkfuzz::putSeed(root + "/png", "palette-193", pngScreen(wrongPalette, bandPicture()));
  ok &= zkfuzz::putSeed(root + "/png", "forged-text-length",
                        withForgedTextLength(pngScreen({}, bandPicture()), 0x46000000));
  ok &= zkfuzz::putSeed(root + "/rle", "screen", rleScreen(shortRleStream()));
  ok &= zkfuzz::putSeed(root + "/pcx", "rgb", pcx);
  ok &= zkfuzz::putSeed(root + "/pcx", "sixteen", sixteenColourPcx());
  ok &= zkfuzz::putSeed(root + "/pcx", "bmp", bmpHeader());
  ok &= zkfuzz::putSeed(root + "/pcx", "screen-window", screenPcx);
  ok &= zkfuzz::putSeed(root + "/pcx", "bmp-12-byte-header",
                        coreHeaderBmp(kScreenWindowWidth, kScreenWindowHeight));
  ok &= zkfuzz::putSeed(root + "/epson", "longest", longestEpsonStream());
  ok &= zkfuzz::putSeed(root + "/compressed", "longest", longestCompressedScreen());
  const Bytes noisyPng = pngScreen({}, noisePicture());
  ok &= zkfuzz::putSeed(root + "/png", "noise-1mib", pngWithLargeChunks(noisyPng));
  ok &= zkfuzz::putSeed(root + "/png", "noise-in-reply-1mib", filledReply(noisyPng));
  ok &= zkfuzz::putSeed(root + "/rle", "noise-in-reply-1mib",
                        filledReply(rleScreen(rleEncode(noisePicture()))));
  ok &= zkfuzz::putSeed(root + "/hpgl", "drawing-100k", text(zkfuzz::hpglDrawing(100 * 1024)));
  for (size_t i = 0; i < std::size(hpgl); ++i)
    ok &= zkfuzz::putSeed(root + "/hpgl", "text" + std::to_string(i), text(hpgl[i]));
  return ok && !pcx.empty() && !screenPcx.empty();
}
