// Fresh values for chosen readings: one query for the list, the reply cut
// into the readings' value texts, then formatted for display.
#pragma once

#include "meter/data/reading_table.h"

namespace zk {

// Fetches and formats the listed readings' values; false when no value
// came. Without a connection the listed readings get no value: the previous
// one is not a measurement now.
bool MetUpdateValues(const SlotList& chosen);
// The i-th comma-separated piece of the reply becomes the i-th listed
// reading's value (MetTakeValue: its text, its decimal read once, its mark
// and a number's resolution); a reading without a piece of its own, or
// every listed one when the query failed, is not measured. False when the
// query failed (CommCheckError tells why).
bool MetQueryValues(const SlotList& chosen);

}  // namespace zk
