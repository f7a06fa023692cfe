// The older models' comma-separated waveform reply: text fields with the
// scaling, a sample count, then the samples as binary bytes.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "block_decoders.h"

namespace zk::signal {
namespace {

constexpr std::size_t kFieldMax = 25;
constexpr int32_t kMaxWideSamples = 240;
constexpr int16_t kEndOfSamples = -32767;

// Fields end at a comma, after 25 characters or at the end of the block; the
// position then moves one character further (the comma, or for an overlong
// field the character after its 25th, so that later fields shift).
class FieldReader {
 public:
  FieldReader(const uint8_t* data, std::size_t size) : pos_(data), end_(data + size) {}

  // False for an empty or missing field.
  bool next(std::string_view& field) {
    const uint8_t* stop = pos_;
    while (stop < end_ && std::size_t(stop - pos_) < kFieldMax && *stop != ',') ++stop;
    field = std::string_view(reinterpret_cast<const char*>(pos_), std::size_t(stop - pos_));
    pos_ = stop < end_ ? stop + 1 : end_;
    return !field.empty();
  }

  const uint8_t* pos() const { return pos_; }
  std::size_t left() const { return std::size_t(end_ - pos_); }

 private:
  const uint8_t* pos_;
  const uint8_t* end_;
};

std::string_view skipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The leading decimal number of a field, "." as the decimal point whatever
// the locale; 0 when the field does not start with one.
double leadingDouble(std::string_view s) {
  s = skipBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  double value = 0;
  if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc()) return 0;
  return negative ? -value : value;
}

// The leading integer of a field (0 without digits); false when it does not
// fit 32 bits.
bool leadingInt(std::string_view s, int32_t& value) {
  s = skipBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int64_t v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') break;
    v = v * 10 + (ch - '0');
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  v = negative ? -v : v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// A field as a zero-terminated text for the date parser.
struct FieldText {
  explicit FieldText(std::string_view s) {
    std::memcpy(text, s.data(), s.size());
    text[s.size()] = '\0';
  }
  char text[kFieldMax + 1];
};

bool setField(RecordDraft& draft, void* WvRecord::*field, std::string_view s) {
  return draft.setText(field, s.data(), s.size());
}

// An 8-bit reply of 512 samples whose first 256 all lie on the zero line
// carries only 256 real samples. The rule needs a usable Y per level.
int32_t zeroLineCount(int32_t count, int32_t fullScale, double zero, double perLevel, const uint8_t* samples,
                      std::size_t available) {
  if (count != 512 || available < 256 || !std::isfinite(perLevel) || perLevel == 0) return count;
  const double steps = std::round(zero / perLevel);  // halves away from zero
  if (!std::isfinite(steps) || std::fabs(steps) > 1e6) return count;
  const int64_t zeroByte = int64_t{fullScale / 2} + 1 + static_cast<int64_t>(steps);
  for (int i = 0; i < 256; ++i) {
    if (samples[i] != zeroByte) return count;
  }
  return 256;
}

int16_t allocLevels(WvCurve& curve, int32_t capacity, int32_t*& levels) {
  if (GenElemsAlloc(&curve.levelArray, capacity, sizeof(int32_t), 0) != 0) return kNoMemory;
  levels = static_cast<int32_t*>(GenElemsLock(&curve.levelArray));
  if (levels == nullptr) {
    GenElemsFree(&curve.levelArray);
    return kNoMemory;
  }
  return kDecoded;
}

// One byte a sample; 0 marks a point without a value.
int16_t readByteSamples(WvCurve& curve, int32_t count, int32_t fullScale, const uint8_t* samples) {
  int32_t* levels = nullptr;
  if (int16_t e = allocLevels(curve, count, levels)) return e;
  const int32_t centre = fullScale / 2 + 1;
  for (int32_t i = 0; i < count; ++i) {
    levels[i] = samples[i] == 0 ? WV_LEVEL_NOT_MEASURED : int32_t{samples[i]} - centre;
  }
  GenElemsUnlock(&curve.levelArray);
  curve.count = count;
  return kDecoded;
}

// Little-endian 16-bit samples up to the end mark or the 240th; a reply that
// stops before either is cut short.
int16_t readWideSamples(WvCurve& curve, const uint8_t* samples, std::size_t available) {
  int32_t n = 0;
  while (n < kMaxWideSamples) {
    if (available < std::size_t(n + 1) * 2) return kFormatError;
    const auto v = static_cast<int16_t>(samples[2 * n] | samples[2 * n + 1] << 8);
    if (v == kEndOfSamples) break;
    ++n;
  }
  int32_t* levels = nullptr;
  if (int16_t e = allocLevels(curve, n, levels)) return e;
  for (int32_t i = 0; i < n; ++i) {
    const auto v = static_cast<int16_t>(samples[2 * i] | samples[2 * i + 1] << 8);
    levels[i] = v == 32767 ? WV_LEVEL_OVERLOAD : v == -32768 ? WV_LEVEL_UNDERLOAD : int32_t{v};
  }
  GenElemsUnlock(&curve.levelArray);
  curve.count = n;
  return kDecoded;
}

}  // namespace

int16_t decodeTextBlock(RecordDraft& draft, int curve, const uint8_t* data, std::size_t size) {
  WvRecord& r = draft.record();
  FieldReader in(data, size);
  std::string_view name, yUnit, xUnit, yZero, xStart, yRes, xRes, fullScale, date, time, count;
  if (!in.next(name) || !in.next(yUnit) || !in.next(xUnit) || !in.next(yZero) || !in.next(xStart) ||
      !in.next(yRes) || !in.next(xRes) || !in.next(fullScale))
    return kFormatError;
  const bool dated = r.sourceKind == 30 || r.sourceKind == 31;
  if (dated && (!in.next(date) || !in.next(time))) return kFormatError;
  if (!in.next(count)) return kFormatError;

  int32_t scale = 0, samples = 0;
  if (!leadingInt(fullScale, scale) || !leadingInt(count, samples) || samples < 0) return kFormatError;
  if (!setField(draft, &WvRecord::name, name) || !setField(draft, &WvRecord::yUnit, yUnit) ||
      !setField(draft, &WvRecord::xUnit, xUnit) || !setField(draft, &WvRecord::yResText, yRes) ||
      !setField(draft, &WvRecord::xResText, xRes))
    return kNoMemory;
  const double zero = leadingDouble(yZero);
  r.yOffset = -zero;
  r.xStart = leadingDouble(xStart);
  r.fullScale = scale;
  if (dated) r.date = GenStrToDateC(FieldText(date).text, FieldText(time).text);
  r.blockModeFlag = 0;

  WvCurve& target = r.curves[curve];
  if (scale > 255) return readWideSamples(target, in.pos(), in.left());
  samples = zeroLineCount(samples, scale, zero, leadingDouble(yRes), in.pos(), in.left());
  if (std::size_t(samples) > in.left()) return kFormatError;
  return readByteSamples(target, samples, scale, in.pos());
}

}  // namespace zk::signal
