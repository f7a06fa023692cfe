// Byte arrays as the instrument link builds commands and takes replies apart:
// ASCII digits, big-endian numbers and blank-padded fields. Arrays
// are values; every operation returns a new one and reads nothing outside its
// argument (an index outside the array reads as 0 or gives an empty result).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zk {

using ByteArray = std::vector<uint8_t>;

// One byte per character: the low 8 bits of its code.
ByteArray GeneralStrToBytes(const QString& text);
// One character per byte, its code the byte's value.
QString GeneralBytesToStr(const ByteArray& bytes);
// The byte at index, 0 outside the array.
uint8_t GeneralBytesAt(const ByteArray& bytes, int32_t index);
// The first index >= start holding the low 8 bits of value; -1 when none or
// when start lies outside the array.
int32_t GeneralBytesFind(int32_t start, const ByteArray& bytes, int32_t value);
// Big-endian value of 2 (or 4) bytes from index, fewer when the array ends
// earlier; 0 for an index outside the array.
int32_t GeneralBytesWordAt(const ByteArray& bytes, int32_t index);
int32_t GeneralBytesLongAt(const ByteArray& bytes, int32_t index);
// The decimal value of the leading ASCII digits; 0 when there are none. A
// run of digits too long for 32 bits gives INT32_MAX.
int32_t GeneralBytesParseNumber(const ByteArray& bytes);
// The array without its leading blanks (code 32).
ByteArray GeneralBytesTrimLeft(const ByteArray& bytes);

}  // namespace zk
