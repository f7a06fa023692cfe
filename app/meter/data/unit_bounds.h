// How far a reading's value can lie from 0 and still be a measurement of the
// connected model: the largest reading the model shows for it. A quantity
// of a unit reaches the largest range's full scale with the largest probe
// or clamp factor the model offers and its over-range; the span of two
// such quantities twice that; a quantity with a range of its own (a duty
// cycle, a power factor, a phase) no farther than that range. A value
// beyond is a reply the line garbled (an exponent digit changed), not a
// measurement; a value at the largest reading is one. What a reading
// measures (ReadingReach) is told where its function is named, in the label
// tables of meter/labels.
#pragma once

#include <QString>
#include <optional>

#include "meter/data/reading_table.h"
#include "services/core/instrument/instrument_model.h"
#include "waveform/data/point_values.h"

namespace zk {

// The largest reading of a model of the family in the unit (the reading's
// unit text, "V", "Ohm", "degree C", "" ..., or the name the M4x give it
// in the user's language) for what the reading measures; none for a unit
// the instruments do not send, which only the prefixes bound.
std::optional<WavDecimal> MetLargestReading(ModelFamily family, const QString& unit, ReadingReach reach);
// Whether the value lies beyond the largest reading of the record for the
// connected model.
bool MetBeyondLargestReading(const WavDecimal& value, const ReadingRecord& record);

}  // namespace zk
