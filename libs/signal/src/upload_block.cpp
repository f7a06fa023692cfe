// The block that sends a waveform back to the instrument: at most 300 pairs
// of screen bytes, the lower and upper edge of the band at each point, in the
// layout of a binary sample block without its length field.
#include <array>
#include <cmath>

#include "signal_math.h"
#include "zksignal.h"

using namespace zk::signal;

namespace {

constexpr int32_t kMaxPairs = 300;
constexpr uint8_t kFormatTwoUnsignedBytes = 0x41;
constexpr int32_t kOverloadByte = 247;
constexpr int32_t kUnderloadByte = 9;
constexpr int32_t kNotMeasuredByte = 0;

// Screen byte of a level: the record's display height is 200 steps around
// the centre byte 128. An ordinary level off the screen keeps to the bytes
// between the underload and overload codes; wrapping would move it to the
// other side of the screen or turn it into one of the codes.
class ScreenBytes {
 public:
  explicit ScreenBytes(const WvRecord& r) : record_(r), height_(r.yDivs * r.yPerDiv) {}
  bool usable() const { return std::isfinite(height_) && height_ != 0; }
  int32_t of(int32_t level) const {
    if (level == kNotMeasured) return kNotMeasuredByte;
    if (level == kUnderload) return kUnderloadByte;
    if (level == kOverload) return kOverloadByte;
    const double steps = 200.0 * (WvLvlYval(level, &record_) - record_.yCentre) / height_;
    if (std::isnan(steps)) return 128;
    const double b = 128 + roundHalfAway(std::clamp(steps, -1000.0, 1000.0));
    return static_cast<int32_t>(std::clamp(b, double{kUnderloadByte + 1}, double{kOverloadByte - 1}));
  }

 private:
  const WvRecord& record_;
  double height_;
};

struct Pairs {
  std::array<uint8_t, kMaxPairs> lower{};
  std::array<uint8_t, kMaxPairs> upper{};
  int32_t count = 0;
};

// One curve gives a band of its own: samples one by one up to 300, else the
// extremes of groups of four, narrowed by a step at each edge.
void bandOfOneCurve(const CurveView& curve, const ScreenBytes& bytes, Pairs& out) {
  const int32_t size = curve.samples() <= kMaxPairs ? 1 : 4;
  for (int32_t start = 0; out.count < kMaxPairs && start + size <= curve.samples(); start += size) {
    int32_t lo = kNotMeasured;
    int32_t hi = kNotMeasured;
    bool special = false;
    for (int32_t i = start; i < start + size; ++i) {
      const int32_t v = curve.level(i);
      if (!isOrdinary(v)) {
        lo = hi = v;
        special = true;
        break;
      }
      if (hi == kNotMeasured) {
        lo = hi = v;
      } else if (v > hi) {
        hi = v;
      } else if (v < lo) {
        lo = v;
      }
    }
    int32_t lower = bytes.of(lo);
    int32_t upper = bytes.of(hi);
    if (!special) {
      upper -= 1;
      if (lower < upper)
        lower += 1;
      else if (upper < lower)
        upper = lower;
    }
    out.lower[out.count] = static_cast<uint8_t>(lower);
    out.upper[out.count] = static_cast<uint8_t>(upper);
    ++out.count;
  }
}

void pairsOfTwoCurves(const CurveView& a, const CurveView& b, const ScreenBytes& bytes, Pairs& out) {
  out.count = std::min({a.samples(), b.samples(), kMaxPairs});
  for (int32_t i = 0; i < out.count; ++i) {
    out.lower[i] = static_cast<uint8_t>(bytes.of(a.level(i)));
    out.upper[i] = static_cast<uint8_t>(bytes.of(b.level(i)));
  }
}

}  // namespace

ZK_API uint32_t WvCreateWv(const WvRecord* record) {
  const int16_t n = WvCurves(record);
  if (n < 1 || n > 3) return 0;
  const ScreenBytes bytes(*record);
  if (!bytes.usable()) return 0;
  Pairs pairs;
  {
    CurveView first(record->curves[0]);
    if (!first.ok()) return 0;
    if (n == 1) {
      bandOfOneCurve(first, bytes, pairs);
    } else {
      CurveView second(record->curves[n == 2 ? 1 : 2]);
      if (!second.ok()) return 0;
      pairsOfTwoCurves(first, second, bytes, pairs);
    }
  }
  const uint32_t block = MemAlloc(static_cast<uint32_t>(2 * pairs.count + 6));
  if (block == 0) return 0;
  {
    ZkLockedBlock out(block);
    if (!out) {
      MemFree(block);
      return 0;
    }
    uint8_t* cursor = out.data();
    SetUnsigned1Byte(&cursor, kFormatTwoUnsignedBytes);
    SetUnsigned1Byte(&cursor, kOverloadByte);
    SetUnsigned1Byte(&cursor, kUnderloadByte);
    SetUnsigned1Byte(&cursor, kNotMeasuredByte);
    SetUnsigned2Byte(&cursor, static_cast<uint16_t>(pairs.count));
    for (int32_t i = 0; i < pairs.count; ++i) {
      SetUnsigned1Byte(&cursor, pairs.lower[i]);
      SetUnsigned1Byte(&cursor, pairs.upper[i]);
    }
  }
  return block;
}
