// How single values are coded in a curve file: unit codes, colours, dates,
// axis title modes and the 12-character name fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bytes.h"

namespace zk::curve {

// The unit text of a stored code; the empty text for codes outside the table.
std::string_view unitText(uint16_t code);
// The code of a unit text: a text of the table gives its own code, any other
// text the code of the character rules.
uint16_t unitCode(std::string_view text);
// The character rules alone.
uint16_t unitCodeByRules(std::string_view text);

// A colour 0x00BBGGRR as three f32 channel fractions, and back.
void putColour(ByteBuilder& out, int32_t colour);
int32_t takeColour(ByteCursor& in);
// The colours of a colour table of kind 0.
int32_t builtInColour(int32_t index);

// Six digits hhmmss and eight digits yyyymmdd of a day number.
void putDate(ByteBuilder& out, double dayNumber);
// The day number of those 14 digits; `fallback` when one is not a digit.
double takeDate(std::string_view digits14, double fallback);

// Title mode of an axis <-> its code in a view block.
uint8_t titleModeCode(int16_t mode);
int16_t titleModeOf(uint8_t code);

// A text cut to the longest a writer stores.
std::string_view writtenText(const void* systemString);
// The first 12 characters of a text in a 12-character field (zero filled
// after a shorter text), and the rest that goes to a long-name block.
void putName12(ByteBuilder& out, std::string_view text);
std::string_view nameRest(std::string_view text);
// A 12-character field up to its first zero.
std::string takeName12(ByteCursor& in);

}  // namespace zk::curve
