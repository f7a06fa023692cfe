// Fresh values for chosen readings: one query for the list, the reply cut
// into the readings' value texts, then formatted for display.
#pragma once

#include <optional>

#include "meter/data/reading_table.h"
#include "waveform/data/point_values.h"

namespace zk {

// Fetches and formats the listed readings' values; false when no value
// came. Without a connection the listed readings get no value: the previous
// one is not a measurement now.
bool MetUpdateValues(const SlotList& chosen);
// The i-th comma-separated piece of the reply becomes the i-th listed
// reading's value text, normalised, and a number's resolution that of its
// own digits; a reading without a piece of its own, or every listed one
// when the query failed, gets an empty text. False when the query failed
// (CommCheckError tells why).
bool MetQueryValues(const SlotList& chosen);
// The reading's value text read once into its number with the digits it
// shows: a number's as written, an M4x main reading's as its display
// shows them; none for an empty text and for the instrument's marks.
std::optional<WavDecimal> MetReadingDecimal(const ReadingRecord& r);

}  // namespace zk
