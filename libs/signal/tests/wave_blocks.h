// Builders of raw waveform blocks as the instrument link hands them over,
// written from the block layouts, plus the small RAII helpers the decoding
// tests share. Also used by the fuzz corpus generator.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "zksignal.h"

namespace wvtest {

using Bytes = std::vector<uint8_t>;

// An instrument number: mantissa x 10^exponent.
struct Number {
  int16_t mantissa;
  int8_t exponent;
};

inline void put8(Bytes& b, int32_t v) { b.push_back(static_cast<uint8_t>(v)); }
inline void put16(Bytes& b, int32_t v) {
  put8(b, v >> 8);
  put8(b, v);
}
inline void put32(Bytes& b, uint32_t v) {
  put16(b, static_cast<int32_t>(v >> 16));
  put16(b, static_cast<int32_t>(v & 0xFFFF));
}
inline void putNumber(Bytes& b, Number n) {
  put16(b, n.mantissa);
  put8(b, n.exponent);
}
inline void putText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// Scaling and date common to both binary headers.
struct Scaling {
  int yUnit = 3, xUnit = 7;
  Number yZero{100, -2};  // Y of raw level 0: 1.0
  Number xStart{-25, -3};
  Number yPerLevel{1, -2};  // 0.01
  Number xPerPoint{5, -6};
  std::string stamp = "20011119133735";  // YYYYMMDDhhmmss
};

struct ShortHeader {
  Scaling s;
  int mode = 2;
  int length = 31;
};

struct LongHeader {
  Scaling s;
  int yDivs = 8, xDivs = 10;
  Number yPerDiv{2, -1}, xPerDiv{1, -3};
  int yStepKind = 1, xStepKind = 3;
  Number yRef{-4, 0}, xLeft{-5, -4};
  int length = 47;
};

// The sample block: raw values point by point, in the width and signedness
// that the format byte gives.
struct Samples {
  int format = 0x01;
  int32_t over = 247, under = 9, notMeasured = 0;
  std::vector<int32_t> values;
  int points = -1;      // -1: values / values per point
  int lengthBytes = 2;  // 4 for P5x
  int extraBytes = 0;   // bytes behind the values, inside the declared length
  int lengthDelta = 0;  // added to the true length
};

inline int valuesPerPoint(int format) {
  switch (format & 0x70) {
    case 0x40:
    case 0x70:
      return 2;
    case 0x60:
      return 3;
    default:
      return 1;
  }
}

inline Bytes sampleBlock(const Samples& s) {
  const int b = s.format & 7;
  Bytes body;
  put8(body, s.format);
  auto value = [&](int32_t v) { b == 1 ? put8(body, v) : put16(body, v); };
  value(s.over);
  value(s.under);
  value(s.notMeasured);
  const int points = s.points >= 0 ? s.points : int(s.values.size()) / valuesPerPoint(s.format);
  put16(body, points);
  for (int32_t v : s.values) value(v);
  body.insert(body.end(), std::size_t(s.extraBytes), uint8_t{0x5A});
  Bytes out;
  const auto length = static_cast<uint32_t>(int64_t(body.size()) + s.lengthDelta);
  s.lengthBytes == 4 ? put32(out, length) : put16(out, static_cast<int32_t>(length));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline void putScaling(Bytes& b, const Scaling& s) {
  putNumber(b, s.yZero);
  putNumber(b, s.xStart);
  putNumber(b, s.yPerLevel);
  putNumber(b, s.xPerPoint);
}

inline Bytes m4xBlock(const ShortHeader& h, const Samples& s) {
  Bytes b;
  put16(b, h.length);
  put8(b, 0);
  put8(b, h.mode);
  put8(b, 0);
  put8(b, h.s.yUnit);
  put8(b, h.s.xUnit);
  putScaling(b, h.s);
  putText(b, h.s.stamp);
  const Bytes samples = sampleBlock(s);
  b.insert(b.end(), samples.begin(), samples.end());
  return b;
}

inline Bytes p5xBlock(const LongHeader& h, const Samples& s) {
  Bytes b;
  put16(b, h.length);
  put8(b, 0);
  put8(b, h.s.yUnit);
  put8(b, h.s.xUnit);
  put16(b, h.yDivs);
  put16(b, h.xDivs);
  putNumber(b, h.yPerDiv);
  putNumber(b, h.xPerDiv);
  put8(b, h.yStepKind);
  put8(b, h.xStepKind);
  putScaling(b, h.s);
  putNumber(b, h.yRef);
  putNumber(b, h.xLeft);
  putText(b, h.s.stamp);
  const Bytes samples = sampleBlock(s);
  b.insert(b.end(), samples.begin(), samples.end());
  return b;
}

// The older text form: the fields joined by commas, a comma behind the
// count, then the sample bytes as they are.
inline Bytes textBlock(const std::vector<std::string>& fields, const Bytes& samples) {
  Bytes b;
  for (const std::string& f : fields) {
    putText(b, f);
    put8(b, ',');
  }
  b.insert(b.end(), samples.begin(), samples.end());
  return b;
}

inline Bytes wideSamples(const std::vector<int16_t>& values) {
  Bytes b;
  for (int16_t v : values) {
    put8(b, v & 0xFF);
    put8(b, (v >> 8) & 0xFF);
  }
  return b;
}

// A raw block in the registry, exactly as large as its bytes.
class RawBlock {
 public:
  explicit RawBlock(const Bytes& bytes) : handle_(MemAlloc(static_cast<uint32_t>(bytes.size()))) {
    if (handle_ != 0 && !bytes.empty()) GenVbStrToGlobal(handle_, 0, bytes.data(), int32_t(bytes.size()));
  }
  ~RawBlock() { MemFree(handle_); }
  RawBlock(const RawBlock&) = delete;
  RawBlock& operator=(const RawBlock&) = delete;
  uint32_t handle() const { return handle_; }

 private:
  uint32_t handle_;
};

// A record as the waveform module initialises it before decoding; frees its
// texts and arrays at the end.
struct Record {
  WvRecord r;
  explicit Record(int16_t kind = 0) {
    std::memset(&r, 0, sizeof r);
    r.sourceKind = kind;
    r.date = 1.5;
    r.yDivs = 8;
    r.xDivs = 10;
    r.yStepKind = r.xStepKind = 1;
    r.yStepExp = r.xStepExp = 32767;
  }
  ~Record() {
    WvSmpsFree(&r);
    for (void* WvRecord::*f :
         {&WvRecord::name, &WvRecord::yUnit, &WvRecord::yResText, &WvRecord::xUnit, &WvRecord::xResText})
      SysStrFree(r.*f);
  }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
};

// Decodes the given blocks (copied into exact-size registry blocks).
inline int16_t extract(WvRecord& r, const std::vector<Bytes>& blocks, WvBlockFamily family) {
  std::vector<std::unique_ptr<RawBlock>> raw;
  std::vector<uint32_t> handles;
  for (const Bytes& b : blocks) {
    raw.push_back(std::make_unique<RawBlock>(b));
    handles.push_back(raw.back()->handle());
  }
  return WvExtractRegData(&r, handles.data(), static_cast<int16_t>(handles.size()),
                          static_cast<int16_t>(family));
}

// One valid reply of each family and sample form, the seeds of the
// robustness tests and of the fuzz corpus.
struct Fixture {
  const char* name;
  WvBlockFamily family;
  int16_t kind;
  std::vector<Bytes> blocks;
};

inline std::vector<Fixture> fixtures() {
  Samples twoBytes;
  twoBytes.format = 0x41;
  twoBytes.values = {200, 100, 247, 9, 0, 150, 247, 150, 9, 150, 128, 128};
  Samples threeSigned;
  threeSigned.format = 0xE2;
  threeSigned.over = 30000, threeSigned.under = -30000, threeSigned.notMeasured = -32768;
  threeSigned.values = {1, 2, 3, -4, -5, -6, 30000, 0, 0, -32768, 7, 7};
  threeSigned.lengthBytes = 4;
  Samples oneUnsigned;
  oneUnsigned.format = 0x02;
  oneUnsigned.over = 65535, oneUnsigned.under = 0, oneUnsigned.notMeasured = 1;
  oneUnsigned.values = {32768, 32769, 0, 65535, 1, 0x1234};
  Samples firstOfTwo;
  firstOfTwo.format = 0xF1;
  firstOfTwo.over = 127, firstOfTwo.under = -128, firstOfTwo.notMeasured = -127;
  firstOfTwo.values = {5, 6, -7, 8};
  const std::vector<std::string> text = {"Input A", "V", "ms", "0.5", "-1.25", "0.01", "2E-5"};
  auto fields = [&](std::vector<std::string> more) {
    std::vector<std::string> f = text;
    f.insert(f.end(), more.begin(), more.end());
    return f;
  };
  std::vector<int16_t> wide = {-15000, 32767, -32768, 0, 1200, -32767};
  return {
      {"m4x-two-curves", WvBlockFamily::M4x, 0, {m4xBlock(ShortHeader{}, twoBytes)}},
      {"m4x-first-of-two", WvBlockFamily::M4x, 0, {m4xBlock(ShortHeader{}, firstOfTwo)}},
      {"p5x-three-curves", WvBlockFamily::P5x, 0, {p5xBlock(LongHeader{}, threeSigned)}},
      {"p5x16-one-curve", WvBlockFamily::P5x16, 0, {p5xBlock(LongHeader{}, oneUnsigned)}},
      {"text-bytes-dated",
       WvBlockFamily::Ascii,
       30,
       {textBlock(fields({"255", "2001-11-19", "13:37:35", "5"}), {128, 0, 129, 1, 255})}},
      {"text-wide", WvBlockFamily::Ascii, 0, {textBlock(fields({"4095", "240"}), wideSamples(wide))}},
      {"text-two-blocks",
       WvBlockFamily::Ascii,
       0,
       {textBlock(fields({"255", "10"}), Bytes(10, 130)), textBlock(fields({"255", "12"}), Bytes(12, 126))}},
  };
}

}  // namespace wvtest
