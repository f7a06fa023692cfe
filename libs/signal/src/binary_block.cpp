// Binary waveform blocks (M4x, P5x, P5x16): the header with the scaling and
// date, then the sample block with the levels of up to three curves.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "block_cursor.h"
#include "block_decoders.h"

namespace zk::signal {
namespace {

constexpr int32_t kShortHeader = 31;  // M4x
constexpr int32_t kLongHeader = 47;   // P5x, P5x16

bool setNumberText(RecordDraft& draft, void* WvRecord::*field, int32_t value) {
  char text[12];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return draft.setText(field, text, static_cast<std::size_t>(end - text));
}

bool setText(RecordDraft& draft, void* WvRecord::*field, const char* text) {
  return draft.setText(field, text, std::char_traits<char>::length(text));
}

// Two 1-byte unit codes, stored as their decimal text; the program names them.
int16_t readUnits(BlockCursor& in, RecordDraft& draft) {
  int32_t yUnit = 0, xUnit = 0;
  if (!in.u8(yUnit) || !in.u8(xUnit)) return kFormatError;
  if (!setNumberText(draft, &WvRecord::yUnit, yUnit) || !setNumberText(draft, &WvRecord::xUnit, xUnit))
    return kNoMemory;
  return kDecoded;
}

// Y of raw level 0, X of point 0, Y per level and X per point.
int16_t readScaling(BlockCursor& in, RecordDraft& draft) {
  WvRecord& r = draft.record();
  char yRes[ZK_INSTRUMENT_NUMBER_TEXT_SIZE], xRes[ZK_INSTRUMENT_NUMBER_TEXT_SIZE];
  if (!in.number(r.yOffset) || !in.number(r.xStart) || !in.number(yRes, r.yPerLevel) ||
      !in.number(xRes, r.xPerPoint))
    return kFormatError;
  if (!setText(draft, &WvRecord::yResText, yRes) || !setText(draft, &WvRecord::xResText, xRes))
    return kNoMemory;
  return kDecoded;
}

// Fourteen digits YYYYMMDDhhmmss.
int16_t readDate(BlockCursor& in, WvRecord& r) {
  char date[] = "YYYY MM DD";
  char time[] = "hh mm ss";
  if (!in.digits(date, 4) || !in.digits(date + 5, 2) || !in.digits(date + 8, 2) || !in.digits(time, 2) ||
      !in.digits(time + 3, 2) || !in.digits(time + 6, 2))
    return kFormatError;
  r.date = GenStrToDateC(date, time);
  return kDecoded;
}

int16_t readShortHeader(BlockCursor& in, RecordDraft& draft) {
  WvRecord& r = draft.record();
  int32_t mode = 0;
  if (!in.skip(1) || !in.u8(mode) || !in.skip(1)) return kFormatError;
  r.blockModeFlag = mode == 2 ? -1 : 0;
  if (int16_t e = readUnits(in, draft)) return e;
  if (int16_t e = readScaling(in, draft)) return e;
  return readDate(in, r);
}

int16_t readLongHeader(BlockCursor& in, RecordDraft& draft) {
  WvRecord& r = draft.record();
  if (!in.skip(1)) return kFormatError;
  if (int16_t e = readUnits(in, draft)) return e;
  int32_t yDivs = 0, xDivs = 0, yStepKind = 0, xStepKind = 0;
  if (!in.u16(yDivs) || !in.u16(xDivs) || !in.number(r.yPerDiv) || !in.number(r.xPerDiv) ||
      !in.u8(yStepKind) || !in.u8(xStepKind))
    return kFormatError;
  r.yDivs = static_cast<int16_t>(yDivs);
  r.xDivs = static_cast<int16_t>(xDivs);
  r.yStepKind = static_cast<int16_t>(yStepKind);
  r.xStepKind = static_cast<int16_t>(xStepKind);
  if (int16_t e = readScaling(in, draft)) return e;
  if (!in.number(r.yRef) || !in.number(r.xLeft)) return kFormatError;
  return readDate(in, r);
}

// The header must hold exactly the family's fields.
int16_t readHeader(BlockCursor& in, RecordDraft& draft, WvBlockFamily family) {
  const int32_t expected = family == WvBlockFamily::M4x ? kShortHeader : kLongHeader;
  int32_t length = 0;
  if (!in.u16(length) || length != expected || in.left() < static_cast<std::size_t>(length))
    return kFormatError;
  return family == WvBlockFamily::M4x ? readShortHeader(in, draft) : readLongHeader(in, draft);
}

// What the format byte says about the values.
struct Format {
  int values;  // per point
  int kept;    // curves kept: the first `kept` values of each point
  int bytes;   // per value
  bool isSigned;
};

bool parseFormat(int32_t f, Format& out) {
  out.isSigned = (f & 0x80) != 0;
  out.bytes = f & 7;
  if (out.bytes != 1 && out.bytes != 2) return false;
  switch (f & 0x70) {
    case 0x00:
      out.values = 1, out.kept = 1;
      return true;
    case 0x40:
      out.values = 2, out.kept = 2;
      return true;
    case 0x60:
      out.values = 3, out.kept = 3;
      return true;
    case 0x70:
      out.values = 2, out.kept = 1;
      return true;
    default:
      return false;
  }
}

// Raw codes as the format reads them, and the centring of unsigned values.
struct Codes {
  int32_t over, under, notMeasured, bias;
};

template <int Bytes, bool Signed>
inline int32_t rawValue(const uint8_t* p) {
  if constexpr (Bytes == 1) {
    return Signed ? int32_t(int8_t(p[0])) : int32_t(p[0]);
  } else {
    const auto u = static_cast<uint16_t>(p[0] << 8 | p[1]);
    return Signed ? int32_t(int16_t(u)) : int32_t(u);
  }
}

// Not measured outranks underload, which outranks overload, where codes
// coincide. Written as selects so that the loop vectorises.
inline int32_t levelOf(int32_t raw, const Codes& c) {
  int32_t level = raw - c.bias;
  level = raw == c.over ? WV_LEVEL_OVERLOAD : level;
  level = raw == c.under ? WV_LEVEL_UNDERLOAD : level;
  return raw == c.notMeasured ? WV_LEVEL_NOT_MEASURED : level;
}

// The value loops below run over up to 54000 points; they are written
// without branches so that they vectorise, and cloned for AVX2 where the
// processor has it.
#if defined(__GNUC__) && !defined(__clang__)
#define ZK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZK_VECTOR_CLONES
#endif

// A value as it lies in the block, loaded in the machine's byte order: the
// cheapest form in which to look for the special codes.
template <int Bytes>
using WireValue = std::conditional_t<Bytes == 1, uint8_t, uint16_t>;

template <int Bytes>
WireValue<Bytes> wireForm(int32_t code) {
  uint8_t bytes[2] = {static_cast<uint8_t>(Bytes == 1 ? code : code >> 8), static_cast<uint8_t>(code)};
  WireValue<Bytes> w;
  std::memcpy(&w, bytes, Bytes);
  return w;
}

// Points are handled in chunks; a chunk in which no special code occurs
// (the usual case) is converted without looking for codes value by value.
constexpr int32_t kChunk = 128;
constexpr int32_t kMaxChunks = 65535 / kChunk + 1;
using ChunkMarks = uint8_t[kMaxChunks];  // 1: the chunk holds a special code

// The level of a value that is no special code: unsigned values are centred
// by flipping their top bit, which is the same as subtracting 128 or 32768
// and lets the conversion run on the narrow values.
template <int Bytes, bool Signed>
inline int32_t plainLevel(const uint8_t* p) {
  if constexpr (Bytes == 1) {
    return int32_t(int8_t(Signed ? p[0] : p[0] ^ 0x80));
  } else {
    const auto u = static_cast<uint16_t>(p[0] << 8 | p[1]);
    return int32_t(int16_t(Signed ? u : u ^ 0x8000));
  }
}

// One chunk of one curve, with or without looking for the special codes.
template <int Bytes, bool Signed, std::size_t Stride>
inline void convertChunk(const uint8_t* __restrict p, const Codes& c, bool coded, int32_t* __restrict o) {
  if (coded) {
    for (int32_t j = 0; j < kChunk; ++j)
      o[j] = levelOf(rawValue<Bytes, Signed>(p + std::size_t(j) * Stride), c);
  } else {
    for (int32_t j = 0; j < kChunk; ++j) o[j] = plainLevel<Bytes, Signed>(p + std::size_t(j) * Stride);
  }
}

// Levels of the kept curves, the first `Kept` of the `Values` values of each
// point. A chunk is searched for codes over all its bytes at once (a code in
// a dropped value only costs the slower path) and marked when one occurs; the
// last, partial chunk is always marked.
template <int Bytes, bool Signed, int Values, int Kept>
ZK_VECTOR_CLONES void decodeCurves(const uint8_t* __restrict src, int32_t points, const Codes c,
                                   int32_t* __restrict o0, int32_t* __restrict o1, int32_t* __restrict o2,
                                   uint8_t* __restrict marks) {
  constexpr std::size_t kStride = Values * Bytes;
  const WireValue<Bytes> over = wireForm<Bytes>(c.over), under = wireForm<Bytes>(c.under),
                         notMeasured = wireForm<Bytes>(c.notMeasured);
  int32_t i = 0;
  for (; i + kChunk <= points; i += kChunk) {
    const uint8_t* p = src + std::size_t(i) * kStride;
    WireValue<Bytes> coded = 0;
    for (int32_t j = 0; j < kChunk * Values; ++j) {
      WireValue<Bytes> w;
      std::memcpy(&w, p + std::size_t(j) * Bytes, Bytes);
      coded |= (w == over) | (w == under) | (w == notMeasured);
    }
    marks[i / kChunk] = coded != 0;
    convertChunk<Bytes, Signed, kStride>(p, c, coded, o0 + i);
    if constexpr (Kept > 1) convertChunk<Bytes, Signed, kStride>(p + Bytes, c, coded, o1 + i);
    if constexpr (Kept > 2) convertChunk<Bytes, Signed, kStride>(p + 2 * Bytes, c, coded, o2 + i);
  }
  if (i < points) marks[i / kChunk] = 1;
  for (; i < points; ++i) {
    const uint8_t* p = src + std::size_t(i) * kStride;
    o0[i] = levelOf(rawValue<Bytes, Signed>(p), c);
    if constexpr (Kept > 1) o1[i] = levelOf(rawValue<Bytes, Signed>(p + Bytes), c);
    if constexpr (Kept > 2) o2[i] = levelOf(rawValue<Bytes, Signed>(p + 2 * Bytes), c);
  }
}

// A point that is special in one curve is special in all of them, so the
// envelope and the average never mix a real value with a missing one: not
// measured wins, then overload (an underload stays), then underload.
inline int32_t harmonised(int32_t l, bool notMeasured, bool over, bool under) {
  int32_t h = under ? WV_LEVEL_UNDERLOAD : l;
  h = (over & (l != WV_LEVEL_UNDERLOAD)) ? WV_LEVEL_OVERLOAD : h;
  return notMeasured ? WV_LEVEL_NOT_MEASURED : h;
}

// Only the marked chunks can hold special levels.
void harmonisePoints(int32_t points, int kept, int32_t* const out[3], const ChunkMarks& marks) {
  for (int32_t chunk = 0; chunk * kChunk < points; ++chunk) {
    if (!marks[chunk]) continue;
    const int32_t end = std::min(points, (chunk + 1) * kChunk);
    for (int32_t i = chunk * kChunk; i < end; ++i) {
      bool notMeasured = false, over = false, under = false;
      for (int k = 0; k < kept; ++k) {
        notMeasured |= out[k][i] == WV_LEVEL_NOT_MEASURED;
        over |= out[k][i] == WV_LEVEL_OVERLOAD;
        under |= out[k][i] == WV_LEVEL_UNDERLOAD;
      }
      for (int k = 0; k < kept; ++k) out[k][i] = harmonised(out[k][i], notMeasured, over, under);
    }
  }
}

template <int Bytes, bool Signed>
void decodePoints(const uint8_t* src, int32_t points, const Format& f, const Codes& c,
                  int32_t* const out[3]) {
  ChunkMarks marks{};
  if (f.values == 1) {
    decodeCurves<Bytes, Signed, 1, 1>(src, points, c, out[0], out[1], out[2], marks);
  } else if (f.values == 3) {
    decodeCurves<Bytes, Signed, 3, 3>(src, points, c, out[0], out[1], out[2], marks);
  } else if (f.kept == 2) {
    decodeCurves<Bytes, Signed, 2, 2>(src, points, c, out[0], out[1], out[2], marks);
  } else {
    decodeCurves<Bytes, Signed, 2, 1>(src, points, c, out[0], out[1], out[2], marks);
  }
  if (f.kept > 1) harmonisePoints(points, f.kept, out, marks);
}

void decodePoints(const uint8_t* src, int32_t points, const Format& f, const Codes& c,
                  int32_t* const out[3]) {
  if (f.bytes == 1) {
    f.isSigned ? decodePoints<1, true>(src, points, f, c, out)
               : decodePoints<1, false>(src, points, f, c, out);
  } else {
    f.isSigned ? decodePoints<2, true>(src, points, f, c, out)
               : decodePoints<2, false>(src, points, f, c, out);
  }
}

int16_t readSamples(BlockCursor& in, RecordDraft& draft, WvBlockFamily family, bool& wasUnsigned) {
  uint32_t length = 0;
  if (family == WvBlockFamily::P5x) {
    if (!in.u32(length)) return kFormatError;
  } else {
    int32_t shortLength = 0;
    if (!in.u16(shortLength)) return kFormatError;
    length = static_cast<uint32_t>(shortLength);
  }
  if (length == 0 || length > in.left()) return kFormatError;
  BlockCursor body(in.pos(), length);  // bytes behind the declared length are not ours

  int32_t formatByte = 0;
  Format f{};
  if (!body.u8(formatByte) || !parseFormat(formatByte, f)) return kFormatError;
  Codes c{};
  int32_t points = 0;
  const bool codesRead =
      f.bytes == 1 ? (f.isSigned ? body.s8(c.over) && body.s8(c.under) && body.s8(c.notMeasured)
                                 : body.u8(c.over) && body.u8(c.under) && body.u8(c.notMeasured))
                   : (f.isSigned ? body.s16(c.over) && body.s16(c.under) && body.s16(c.notMeasured)
                                 : body.u16(c.over) && body.u16(c.under) && body.u16(c.notMeasured));
  if (!codesRead || !body.u16(points)) return kFormatError;
  if (uint64_t(points) * uint64_t(f.values) * uint64_t(f.bytes) > body.left()) return kFormatError;
  c.bias = f.isSigned ? 0 : (f.bytes == 1 ? 128 : 32768);

  WvRecord& r = draft.record();
  r.fullScale = f.bytes == 1 ? 255 : 65535;
  WvSmpsFree(&r);  // an earlier block of the same call leaves nothing behind
  for (int k = 0; k < 3; ++k) r.curves[k].count = k < f.kept ? points : 0;
  int32_t* out[3] = {};
  if (WvSmpsAllocAndLock(&r, nullptr, &out[0], nullptr, f.kept > 1 ? &out[1] : nullptr, nullptr,
                         f.kept > 2 ? &out[2] : nullptr) != 0)
    return kNoMemory;
  decodePoints(body.pos(), points, f, c, out);
  WvSmpsUnlock(&r, nullptr, out[0], nullptr, out[1], nullptr, out[2]);
  // With three values a point, the third one is the curve shown alone and
  // belongs in the middle slot, between the envelope bounds 0 and 2.
  if (f.kept == 3) {
    std::swap(r.curves[1].levelArray, r.curves[2].levelArray);
    std::swap(r.curves[1].indexArray, r.curves[2].indexArray);
  }
  wasUnsigned = !f.isSigned;
  return kDecoded;
}

}  // namespace

int16_t decodeBinaryBlock(RecordDraft& draft, WvBlockFamily family, const uint8_t* data, std::size_t size) {
  BlockCursor in(data, size);
  if (int16_t e = readHeader(in, draft, family)) return e;
  bool wasUnsigned = false;
  if (int16_t e = readSamples(in, draft, family, wasUnsigned)) return e;
  WvRecord& r = draft.record();
  // Levels of unsigned values were centred on 0; move the Y of level 0 so
  // that each raw value keeps the Y value the instrument meant.
  if (wasUnsigned) r.yOffset += double(r.fullScale / 2 + 1) * r.yPerLevel;
  return kDecoded;
}

}  // namespace zk::signal
