// The instrument's unit codes as texts, and their display forms.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// The unit table of the M41, M42, P5x and R3x readings (and of waveform
// records of their formats); "??" for a code it does not have.
QString InstrUnitText(int16_t code);
// The unit table of the M43 readings.
QString InstrUnitText2(int16_t code);
// The display form of a unit text (blanks at either end ignored); a text
// without one is returned as it stands.
QString InstrUnitLocal(const QString& unit);

}  // namespace zk
