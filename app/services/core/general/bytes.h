// Byte arrays as the instrument link builds commands and takes replies apart:
// ASCII digits, hex pairs, big-endian numbers and blank-padded fields. Arrays
// are values; every operation returns a new one and reads nothing outside its
// argument (an index outside the array reads as 0 or gives an empty result).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zk {

using ByteArray = std::vector<uint8_t>;

// n zero bytes; n <= 0 makes the array empty.
void GeneralBytesAlloc(ByteArray& bytes, int32_t n);
int32_t GeneralBytesCount(const ByteArray& bytes);
// One byte: the low 8 bits of the value.
ByteArray GeneralByteArray(int32_t value);
// One byte per character: the low 8 bits of its code.
ByteArray GeneralStrToBytes(const QString& text);
// One character per byte, its code the byte's value.
QString GeneralBytesToStr(const ByteArray& bytes);
ByteArray GeneralBytesConcat(const ByteArray& a, const ByteArray& b);
// From `start` (a negative start counts as 0) at most `count` bytes, all to
// the end when count <= 0; empty when start is at or beyond the end.
ByteArray GeneralBytesMid(const ByteArray& bytes, int32_t start, int32_t count);
// The byte at index, 0 outside the array.
uint8_t GeneralBytesAt(const ByteArray& bytes, int32_t index);
bool GeneralBytesIsAt(const ByteArray& bytes, int32_t index, int32_t value);
// The first index >= start holding the low 8 bits of value; -1 when none or
// when start lies outside the array.
int32_t GeneralBytesFind(int32_t start, const ByteArray& bytes, int32_t value);
// Big-endian value of 2 (or 4) bytes from index, fewer when the array ends
// earlier; 0 for an index outside the array.
int32_t GeneralBytesWordAt(const ByteArray& bytes, int32_t index);
int32_t GeneralBytesLongAt(const ByteArray& bytes, int32_t index);
// n bytes of value, most significant first; bytes beyond the second repeat
// the sign (0 or 255).
ByteArray GeneralIntToBytes(int16_t value, int32_t n);
// The decimal value of the leading ASCII digits; 0 when there are none. A
// run of digits too long for 32 bits gives INT32_MAX.
int32_t GeneralBytesParseNumber(const ByteArray& bytes);
// The hex digit value of the byte at index (0 for anything else).
int16_t GeneralBytesHexDigitAt(const ByteArray& bytes, int32_t index);
// The sum of the values of the array's hex pairs (one pair in practice: a
// checksum or status field); -1 when a byte is not a hex digit or the last
// pair lacks its second digit.
int16_t GeneralBytesHexValue(const ByteArray& bytes);
// The array without its leading blanks (code 32).
ByteArray GeneralBytesTrimLeft(const ByteArray& bytes);

}  // namespace zk
