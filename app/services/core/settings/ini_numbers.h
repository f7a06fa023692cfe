// Number text of the settings file: always "." as decimal point and "E" for
// the exponent, whatever the user's locale, so a file moves between machines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zk::settings {

// Blanks are skipped; an optional sign, digits, an optional "." with digits
// and an optional exponent ("E" and a signed integer) form the number; reading
// stops at the first other character. A text without a leading number is 0;
// a number beyond the range of double is +-infinity.
double leadingNumber(std::string_view text);

// Rounded to the nearest integer (halves to even) and clamped to the type, so
// that a stored 70000 or 1E999 can never overflow the conversion.
int16_t toInt16(double value);
int32_t toInt32(double value);
// Clamped to the finite range of float.
float toSingle(double value);

// The shortest text that reads back as the same value.
std::string numberText(double value);
std::string numberText(float value);
std::string numberText(int32_t value);

}  // namespace zk::settings
