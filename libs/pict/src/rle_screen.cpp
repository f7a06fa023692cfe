// The run-length screen image: a dated header, two palettes of 96 colours
// and a run-length stream of 320 x 240 palette indices.
#include <cstring>

#include "picture_blocks.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;

constexpr char kMagic[8] = {'K', 'X', 'R', 'L', 'E', '2', 'D', '\0'};
constexpr int32_t kYearAt = 8;  // big-endian, then month, day, hour, minute, second
constexpr int32_t kMonthAt = 10;
constexpr int32_t kDayAt = 11;
constexpr int32_t kHourAt = 12;
constexpr int32_t kMinuteAt = 13;
constexpr int32_t kSecondAt = 14;
constexpr int32_t kFirstPaletteAt = 15;
constexpr int32_t kPaletteBytes = 3 * kPaletteColours;
constexpr int32_t kStreamAt = kFirstPaletteAt + 2 * kPaletteBytes;
constexpr uint8_t kRunCode = 0x80;
constexpr int kLastFillValue = 95;  // run codes above copy from rows above

void readPalette(const uint8_t* from, uint32_t* palette) {
  for (int i = 0; i < kPaletteColours; ++i, from += 3)
    palette[i] = uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
}

// Fills the whole picture from the stream. The stream must give exactly the
// picture's pixels: a stream that ends early, a run past the last pixel and
// a copy from above the first row all fail the decode. Pixels run on from
// the end of one row to the start of the next.
bool decodeStream(const uint8_t* in, int32_t length, uint8_t* picture) {
  int32_t pos = 0;
  int32_t pixel = 0;
  while (pixel < kColourPixels) {
    if (pos >= length) return false;
    const uint8_t code = in[pos++];
    if (code < kRunCode) {
      picture[pixel++] = code;
      continue;
    }
    if (pos >= length) return false;
    const int32_t run = in[pos++] + 2;
    if (run > kColourPixels - pixel) return false;
    const int value = code - kRunCode;
    if (value <= kLastFillValue) {
      std::memset(picture + pixel, value, size_t(run));
    } else {
      const int32_t back = (128 - value) * kColourWidth;
      if (pixel < back) return false;
      // Pixel by pixel: the source may overlap the run itself.
      for (int32_t i = 0; i < run; ++i) picture[pixel + i] = picture[pixel + i - back];
    }
    pixel += run;
  }
  return true;
}

}  // namespace

ZK_API int16_t ImgRleToZk(const char* data, int32_t length, ElemsHandle* picture, ElemsHandle* palettes,
                          double* date) {
  if (data == nullptr || picture == nullptr || palettes == nullptr) return 0;
  if (length < int32_t(sizeof kMagic) || std::memcmp(data, kMagic, sizeof kMagic) != 0) return 0;
  if (length < kStreamAt) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  FreshColourScreen fresh;
  bool done = false;
  if (fresh.allocated()) {
    ZkLockedBlock p1(fresh.first);
    ZkLockedBlock p2(fresh.second);
    ZkLockedBlock out(fresh.picture);
    if (p1 && p2 && out) {
      readPalette(bytes + kFirstPaletteAt, p1.as<uint32_t>());
      readPalette(bytes + kFirstPaletteAt + kPaletteBytes, p2.as<uint32_t>());
      done = decodeStream(bytes + kStreamAt, length - kStreamAt, out.data());
    }
  }
  if (!done) return 0;
  fresh.handOverTo(picture, palettes);
  if (date != nullptr) {
    const int year = bytes[kYearAt] << 8 | bytes[kYearAt + 1];
    *date = CDTTD(bytes[kDayAt], bytes[kMonthAt], year, bytes[kHourAt], bytes[kMinuteAt], bytes[kSecondAt]);
  }
  return 1;
}
