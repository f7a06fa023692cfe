/*
 * Translates single fields between their stored form and the values callers use: units, colours,
 * dates, title modes and fixed-width names. The put functions append to a ByteBuilder, while
 * takeColour and takeName12 advance a ByteCursor, so reader and writer must go through the fields
 * in the same order. Unusable input gives a default or the caller's fallback instead of an error.
 * writtenText and nameRest return views, so the string behind them must outlive the result.
 */
#include "field_codecs.h"

#include <array>
#include <cmath>

#include "curve_codes.h"
#include "zkbase.h"

namespace zk::curve {
namespace {

// The position in this table is the unit's code in the file, so entries must not be moved or
// removed.
constexpr std::array<std::string_view, 35> kUnits = {
    "",    "s",     "Hz",  "V",      "dBm",   "dBV", "dBW", "D%+", "D%-", "RPM", "A",      "deg",
    "dgC", "dgF",   "Vs",  "VV",     "Ohm",   "As",  "AA",  "W",   "WW",  "%",   "cycles", "events",
    "dB",  "Joule", "dgK", "Pascal", "meter", "F",   "VAR", "VA",  "%r",  "%f",  "PF"};

// The sixteen colours of a colour table of kind 0 (0x00BBGGRR): black, the
// eight dark and the seven light primaries and mixtures, white last.
constexpr std::array<int32_t, kBuiltInColours> kBuiltIn = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Gives a null character past the end, which lets the unit rules look ahead without checking the
// length.
char at(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

int32_t channel(double fraction) {
  // The product is cut and not rounded: 0.5 gives 127.5 and so 127.
  const double v = fraction * 255.0;
  if (!(v > 0)) return 0;  // also not a number
  if (v >= 255) return 255;
  return static_cast<int32_t>(v);
}

void putDigits(ByteBuilder& out, const char* digits, int n) { out.raw(digits, static_cast<std::size_t>(n)); }

}  // namespace

std::string_view unitText(uint16_t code) { return code < kUnits.size() ? kUnits[code] : std::string_view(); }

uint16_t unitCode(std::string_view text) {
  // The rules alone would turn the texts of codes 12, 13 and 26 into 0, and a
  // file saved again would lose those units.
  for (std::size_t code = 1; code < kUnits.size(); ++code) {
    if (kUnits[code] == text) return static_cast<uint16_t>(code);
  }
  return unitCodeByRules(text);
}

// Decides by the first letter and, where units share it, by later ones: "Volt" gives 3, "VAR"
// gives 30. Longer spellings are thus accepted as well as the table's own.
uint16_t unitCodeByRules(std::string_view t) {
  if (t.empty()) return 0;
  switch (t[0]) {
    case '%':
      return at(t, 1) == 'f' ? 33 : at(t, 1) == 'r' ? 32 : 21;
    case 'A':
      return at(t, 1) == 'A' ? 18 : at(t, 1) == 's' ? 17 : 10;
    case 'D':
      if (t.size() < 3) return 0;
      return t[2] == '+' ? 7 : t[2] == '-' ? 8 : 0;
    case 'F':
      return 29;
    case 'H':
      return 2;
    case 'J':
      return 25;
    case 'O':
      return 16;
    case 'P':
      return at(t, 1) == 'a' ? 27 : 34;
    case 'R':
      return 9;
    case 'V':
      if (at(t, 1) == 'A') return at(t, 2) == 'R' ? 30 : 31;
      return at(t, 1) == 'V' ? 15 : at(t, 1) == 's' ? 14 : 3;
    case 'W':
      return at(t, 1) == 'W' ? 20 : 19;
    case 'c':
      return 22;
    case 'd':
      if (t.size() >= 3) {
        switch (t[2]) {
          case 'V':
            return 5;
          case 'W':
            return 6;
          case 'm':
            return 4;
          case 'g':
            // The eighth character names the scale, so "degree C" gives 12, while a plain "deg" is
            // the angle, 11.
            if (t.size() >= 8) {
              if (t[7] == 'C') return 12;
              if (t[7] == 'F') return 13;
              if (t[7] == 'K') return 26;
            }
            return 11;
          default:
            return 0;
        }
      }
      return t.size() == 2 && t[1] == 'B' ? 24 : 0;
    case 'e':
      return 23;
    case 'm':
      return 28;
    case 's':
      return 1;
    default:
      return 0;
  }
}

// Red is the low byte and is written first: 0xFF0000, a pure blue, becomes 0, 0, 1.
void putColour(ByteBuilder& out, int32_t colour) {
  const auto c = static_cast<uint32_t>(colour);
  out.f32(static_cast<float>((c & 0xFF) / 255.0))
      .f32(static_cast<float>((c >> 8 & 0xFF) / 255.0))
      .f32(static_cast<float>((c >> 16 & 0xFF) / 255.0));
}

// Each channel has its own statement because the operands of one sum may be evaluated in any
// order, which could swap the colours.
int32_t takeColour(ByteCursor& in) {
  const int32_t r = channel(in.f32());
  const int32_t g = channel(in.f32());
  const int32_t b = channel(in.f32());
  return r + 256 * g + 65536 * b;
}

// The index is not checked, so it must lie between 0 and 15.
int32_t builtInColour(int32_t index) { return kBuiltIn[static_cast<std::size_t>(index)]; }

void putDate(ByteBuilder& out, double dayNumber) {
  char time[7];
  // The buffers hold one character more than the digits, and that one stays out of the file.
  char date[9];
  GenDate_HHMMSS(dayNumber, time);
  GenDate_YYYYMMDD(dayNumber, date);
  putDigits(out, time, 6);
  putDigits(out, date, 8);
}

double takeDate(std::string_view d, double fallback) {
  if (d.size() != 14) return fallback;
  for (char c : d) {
    if (c < '0' || c > '9') return fallback;
  }
  auto num = [&](std::size_t from, std::size_t n) {
    int32_t v = 0;
    // Builds the number digit by digit: "45" gives 4, then 4 * 10 + 5 = 45.
    for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (d[i] - '0');
    return v;
  };
  // hhmmss, then yyyymmdd
  return CDTTD(num(12, 2), num(10, 2), num(6, 4), num(0, 2), num(2, 2), num(4, 2));
}

uint8_t titleModeCode(int16_t mode) { return mode == 1 ? 0 : mode == 2 ? 2 : 1; }

int16_t titleModeOf(uint8_t code) {
  // Only the low two bits count, so 6 reads as 2; both 1 and 3 give mode 0.
  switch (code & 3) {
    case 0:
      return 1;
    case 2:
      return 2;
    default:
      return 0;
  }
}

std::string_view writtenText(const void* systemString) {
  if (systemString == nullptr) return {};
  // The length comes from the system string, so a null byte inside the text does not end it.
  std::string_view s(static_cast<const char*>(systemString), SysStrByteLen(systemString));
  return s.substr(0, kMaxTextWritten);
}

// A text of 15 bytes leaves 12 here and 3 for nameRest; a shorter one is filled up with zeros.
void putName12(ByteBuilder& out, std::string_view text) {
  const std::string_view head = text.substr(0, kNameWidth);
  out.raw(head).zeros(kNameWidth - head.size());
}

std::string_view nameRest(std::string_view text) {
  return text.size() > kNameWidth ? text.substr(kNameWidth) : std::string_view();
}

std::string takeName12(ByteCursor& in) {
  const std::string_view field = in.bytes(kNameWidth);
  // A full field has no terminator; find then returns npos and all twelve bytes are kept.
  return std::string(field.substr(0, field.find('\0')));
}

}  // namespace zk::curve
