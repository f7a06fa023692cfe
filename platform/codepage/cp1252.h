// The "ANSI code page" of the system: Windows-1252. The instrument and the
// document files speak it (the micro sign is 0xB5), so it is fixed here
// rather than taken from the process locale.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zk::cp1252 {

// The UTF-16 code unit of one byte. The five bytes the code page leaves
// undefined map to the control characters of the same value, so every byte
// survives a round trip.
char16_t toUnicode(unsigned char byte);

// The byte of one code unit, or '?' when the code page lacks it.
unsigned char fromUnicode(char16_t unit);

}  // namespace zk::cp1252
