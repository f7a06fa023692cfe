// Reading an automation command text: the command word and its argument,
// the inputs of "Waveform", the readings of "Reading" and the number of
// "Error". Nothing here runs a command.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zk {

// No command comes near this length; a longer text is refused unread.
inline constexpr qsizetype kDdeCommandMaxLength = 4096;

// Whether a text can be a command at all: not longer than the limit and free
// of control characters (a text with them is bytes, not a command).
bool DdeCommandTextAcceptable(const QString& text);

struct DdeCommand {
  QString word;
  QString argument;
};
// The word before the first blank and the argument from it on, both without
// surrounding blanks. Split as numbers are for alignment, with a blank as
// the separator: a text without a blank splits at its second time separator.
DdeCommand DdeSplitCommand(const QString& text);

// "Waveform": the inputs named by "A" and "B" in the first two comma parts.
inline constexpr int16_t kDdeInputA = 0;
inline constexpr int16_t kDdeInputB = 1;
inline constexpr int16_t kDdeInputsAB = 2;
// False when neither input is named.
bool DdeParseWaveformArgs(const QString& argument, int16_t& selection);

// "Reading": place i of the comma parts asks for reading 1 ("1") or 2 ("2").
inline constexpr int kDdeReadingPlaces = 32;
inline constexpr int16_t kDdeReadingId1 = 11;
inline constexpr int16_t kDdeReadingId2 = 21;
using DdeReadingIds = std::array<int16_t, kDdeReadingPlaces>;
// "NoClip" anywhere keeps the readings off the clipboard and ends the
// argument there (it is cut before the first one). False when no place asks
// for a reading.
bool DdeParseReadingArgs(QString& argument, DdeReadingIds& ids, bool& copy);

// "Error": a word that begins with "Error".
bool DdeIsErrorWord(const QString& word);
// The code to show: the argument as a whole number, or, without an argument,
// the leading digits of the word after "Error" (none: 0). False when the
// number is not a whole number of 16 bits.
bool DdeErrorNumber(const QString& word, const QString& argument, int16_t& code);

}  // namespace zk
