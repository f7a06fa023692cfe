// Big-endian integers and 3-byte decimal instrument numbers of the
// instrument's binary blocks, and the number text of scale labels and meter
// readings. All text conversions go through to_chars/from_chars so that the
// process locale never changes a digit or a decimal character.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "zkbase.h"

namespace {

int16_t signedByte(uint8_t b) { return static_cast<int16_t>(static_cast<int8_t>(b)); }

uint16_t bigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// "<mantissa>E<exponent>", zero-terminated; returns the text length.
int numberText(const uint8_t* p, char* out) {
  const int16_t mantissa = static_cast<int16_t>(bigEndian16(p));
  const int16_t exponent = signedByte(p[2]);
  char* const end = out + ZK_INSTRUMENT_NUMBER_TEXT_SIZE - 1;
  char* q = std::to_chars(out, end, mantissa).ptr;
  *q++ = 'E';
  q = std::to_chars(q, end, exponent).ptr;
  *q = '\0';
  return static_cast<int>(q - out);
}

// The standard text-to-number conversion: out-of-range results become
// infinity or zero with the right sign, as the C library's would.
template <typename T>
T textToNumber(const char* text, int length) {
  T value{};
  const auto [ptr, ec] = std::from_chars(text, text + length, value);
  if (ec == std::errc::result_out_of_range) {
    const bool negative = text[0] == '-';
    const char* e = static_cast<const char*>(std::memchr(text, 'E', static_cast<std::size_t>(length)));
    const bool huge = e != nullptr && e[1] != '-';
    value = huge ? std::numeric_limits<T>::infinity() : T{0};
    if (negative) value = -value;
  }
  return value;
}

template <typename T>
T instrumentNumber(const uint8_t* p) {
  char text[ZK_INSTRUMENT_NUMBER_TEXT_SIZE];
  return textToNumber<T>(text, numberText(p, text));
}

}  // namespace

ZK_API int16_t GetUnsigned1Byte(const uint8_t** cursor) { return *(*cursor)++; }

ZK_API int16_t GetSigned1Byte(const uint8_t** cursor) { return signedByte(*(*cursor)++); }

ZK_API uint16_t GetUnsigned2Byte(const uint8_t** cursor) {
  const uint16_t v = bigEndian16(*cursor);
  *cursor += 2;
  return v;
}

ZK_API int16_t GetSigned2Byte(const uint8_t** cursor) {
  return static_cast<int16_t>(GetUnsigned2Byte(cursor));
}

ZK_API uint32_t GetUnsigned4Byte(const uint8_t** cursor) {
  const uint32_t v = bigEndian32(*cursor);
  *cursor += 4;
  return v;
}

ZK_API void GetFloatString(const uint8_t** cursor, char* out) {
  numberText(*cursor, out);
  *cursor += 3;
}

ZK_API double GetDouble(const uint8_t** cursor) {
  const double v = instrumentNumber<double>(*cursor);
  *cursor += 3;
  return v;
}

ZK_API int16_t GetDigits(const uint8_t** cursor, char* out, int16_t count) {
  if (count > 0) {
    std::memcpy(out, *cursor, static_cast<std::size_t>(count));
    *cursor += count;
  }
  return 0;
}

ZK_API void SetUnsigned1Byte(uint8_t** cursor, uint16_t value) { *(*cursor)++ = static_cast<uint8_t>(value); }

ZK_API void SetUnsigned2Byte(uint8_t** cursor, uint16_t value) {
  *(*cursor)++ = static_cast<uint8_t>(value >> 8);
  *(*cursor)++ = static_cast<uint8_t>(value);
}

ZK_API float GenBinStrToSingle(const uint8_t* bytes) { return instrumentNumber<float>(bytes); }
ZK_API uint32_t GenBinStrToUlong(const uint8_t* bytes) { return bigEndian32(bytes); }
ZK_API uint16_t GenBinStrToUint(const uint8_t* bytes) { return bigEndian16(bytes); }
ZK_API int16_t GenBinStrToByte(const uint8_t* bytes) { return bytes[0]; }

namespace {

constexpr int kWorkSize = 128;
// Sign, digit, point, the digits after it and "E+308" must fit in the work
// buffer with the terminating zero; more digits than this say nothing anyway
// (a double carries 17 significant ones).
constexpr int kMaxPrecision = kWorkSize - 9;
constexpr int16_t kNoResolution = 0x7FFF;

// Writes the value in scientific form with an upper-case "E", as the C
// library's "%.*E" would; returns the end of the text.
char* scientific(char* first, char* last, double value, int precision) {
  if (std::isnan(value)) return std::strcpy(first, "NAN") + 3;
  if (std::isinf(value)) {
    const char* text = value < 0 ? "-INF" : "INF";
    std::strcpy(first, text);
    return first + std::strlen(text);
  }
  const auto result = std::to_chars(first, last, value, std::chars_format::scientific, precision);
  char* const e = static_cast<char*>(std::memchr(first, 'e', static_cast<std::size_t>(result.ptr - first)));
  if (e != nullptr) *e = 'E';
  return result.ptr;
}

// Half a step of the resolution 10^exponent, made from the text "5E<exponent-1>".
double halfStep(int exponent) {
  char text[16] = "5E";
  char* end = std::to_chars(text + 2, text + sizeof text, exponent - 1).ptr;
  return textToNumber<double>(text, static_cast<int>(end - text));
}

// "0E" and the exponent with its sign and at least two digits.
char* zeroForm(char* first, char* last, int exponent) {
  char* q = first;
  *q++ = '0';
  *q++ = 'E';
  *q++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *q++ = '0';
  return std::to_chars(q, last, magnitude).ptr;
}

int formatNumber(double value, int exponent, char decimal, char (&work)[kWorkSize]) {
  char* const last = work + kWorkSize - 1;
  char* end;
  if (exponent == kNoResolution || !std::isfinite(value)) {
    end = scientific(work, last, value, 6);
  } else {
    const double half = halfStep(exponent);
    const double magnitude = std::fabs(value);
    if (magnitude < half || magnitude == 0.0) {
      end = zeroForm(work, last, exponent);
    } else {
      // Clamped in double first: log10 of a sum near the top of the range is
      // infinite, and one below a power of ten may come out a hair low.
      double precision = std::floor(std::log10(magnitude + half)) - exponent;
      if (!(precision >= 0.0)) precision = 0.0;
      if (precision > kMaxPrecision) precision = kMaxPrecision;
      end = scientific(work, last, value, static_cast<int>(precision));
    }
  }
  *end = '\0';
  int length = static_cast<int>(end - work);

  if (char* point = std::strchr(work, '.')) {
    *point = decimal;
  } else if (char* e = std::strchr(work, 'E'); e != nullptr && length < kWorkSize - 2) {
    std::memmove(e + 1, e, static_cast<std::size_t>(end - e) + 1);
    *e = decimal;
    ++length;
  }
  return length;
}

}  // namespace

ZK_API int16_t GenDataFormat(double value, int16_t exponent, void** out, int16_t outLength,
                             const void* const* decimal) {
  char work[kWorkSize] = {};
  char decimalChar = '.';
  if (decimal != nullptr && *decimal != nullptr && SysStrByteLen(*decimal) > 0)
    decimalChar = *static_cast<const char*>(*decimal);
  const int length = formatNumber(value, exponent, decimalChar, work);
  if (out != nullptr) {
    const int32_t bytes = outLength < 0 ? 0 : (outLength > kWorkSize ? kWorkSize : outLength);
    CtoBstrLen(work, out, bytes, 0);
  }
  return static_cast<int16_t>(length);
}
