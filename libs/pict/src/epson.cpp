// The printer form of a screen: bit-image lines of an Epson-style printer
// stream, collected into 30 bands of 240 columns, then expanded into a
// 240 x 240 picture.
#include <cstring>

#include "picture_blocks.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;

constexpr uint8_t kEsc = 27;

struct Scan {
  const uint8_t* data;
  int32_t length;
  int32_t pos = 0;
  int16_t count = 0;
};

bool holdsBands(const ZkLockedBlock& block) { return block && block.size() >= kBandBytes; }

int16_t expandInto(ElemsHandle bandsA, ElemsHandle bandsB, ElemsHandle* picture) {
  if (picture == nullptr) return 0;
  ZkLockedBlock a(bandsA);
  ZkLockedBlock b(bandsB);
  if (!holdsBands(a) || !holdsBands(b)) return 0;
  ElemsHandle fresh = newZeroedArray(kPrintPixels, 1);
  if (fresh == 0) return 0;
  {
    ZkLockedBlock out(fresh);
    expandBands(a.data(), b.data(), out.data());
  }
  handOver(picture, fresh);
  return 1;
}

}  // namespace

ZK_API int16_t ImgEpsonExtract(const char* data, int16_t length, ElemsHandle* bands) {
  if (bands == nullptr) return 0;
  ElemsHandle fresh = newZeroedArray(kBandBytes, 1);
  if (fresh == 0) return 0;
  Scan s{reinterpret_cast<const uint8_t*>(data), data != nullptr && length > 0 ? length : 0};
  {
    ZkLockedBlock out(fresh);
    for (;;) {
      const void* esc =
          s.pos < s.length ? std::memchr(s.data + s.pos, kEsc, size_t(s.length - s.pos)) : nullptr;
      if (esc == nullptr) break;
      s.pos = int32_t(static_cast<const uint8_t*>(esc) - s.data) + 1;
      if (s.pos >= s.length) break;
      const uint8_t letter = s.data[s.pos++];
      if (letter == '@') {
        if (s.count >= 1) break;
        continue;
      }
      if (letter != '*' && letter != 'K') continue;
      // The mode byte of "*" and the two count bytes must be there; a stream
      // cut inside a command is no picture.
      const int32_t need = letter == '*' ? 3 : 2;
      if (s.length - s.pos < need) {
        s.count = 0;
        break;
      }
      if (letter == '*') ++s.pos;
      const int columns = s.data[s.pos] + 256 * s.data[s.pos + 1];
      s.pos += 2;
      if (columns != kBandColumns) continue;
      // A line beyond the 30th is counted, cut short or not, and not copied:
      // the scan goes on inside its data.
      if (s.count >= kBands) {
        ++s.count;
        continue;
      }
      // A line up to the 30th counts only when all its columns arrived, so
      // that 30 always means 30 whole bands.
      if (s.length - s.pos < kBandColumns) break;
      ++s.count;
      std::memcpy(out.data() + (s.count - 1) * kBandColumns, s.data + s.pos, kBandColumns);
      s.pos += kBandColumns;
    }
  }
  if (s.count == kBands)
    handOver(bands, fresh);
  else
    GenElemsFree(&fresh);
  return s.count;
}

ZK_API int16_t ImgEpsBwToZk(ElemsHandle bands, ElemsHandle* picture) {
  return expandInto(bands, bands, picture);
}

ZK_API int16_t ImgEpsBgwToZk(ElemsHandle bandsA, ElemsHandle bandsB, ElemsHandle* picture) {
  expandInto(bandsA, bandsB, picture);
  return 0;
}
