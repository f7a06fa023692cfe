// The readings of the connected instrument: 32 entries numbered 1 to 32,
// packed from entry 1 in the order of the instrument's slots, the range
// information of the two inputs that the value texts follow, and the mode
// the last link check read. One table for the whole run.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "waveform/data/point_values.h"

namespace zk {

inline constexpr int16_t kReadingCount = 32;

// Slots (1 to 32) of chosen readings, in the order they are asked.
using SlotList = std::vector<int16_t>;

// What a reading measures, as far as how large it can be goes: a quantity
// of its unit; the span of two (a peak-to-peak value, a difference, a sum
// or a formula of the two inputs); a power computed from inputs in volts or
// amperes; a ratio of two readings; or a quantity with a range of its own.
enum class ReadingReach : int8_t { kOne, kTwo, kProduct, kRatio, kDutyCycle, kPowerFactor, kPhase };

struct ReadingRecord {
  bool present = false;     // holds a decoded reading
  bool selectable = false;  // may be chosen for logging and for scripts
  bool valid = false;       // the instrument measures it now
  bool selected = false;
  int16_t readingId = 0;      // the instrument's number: 11, 12, 21, 31, 101 ...
  int16_t displayFormat = 0;  // format code and flags (reading_format.h)
  int16_t logWindow = 0;      // the window that logs it, 0 none
  int16_t logTrace = 0;
  QString label;
  QString valueText;  // as received, normalised
  QString unitText;
  ReadingReach reach = ReadingReach::kOne;
  QString shortLabel;    // the label without " Sub"
  QString valueDisplay;  // digits with "." as the decimal point, no exponent
  QString prefixUnit;    // unit prefix and the unit's display form
  int32_t loggedCount = 0;
  int16_t resolutionExp = 0;  // decimal exponent of the last digit of the latest number
  // The latest value read once from its text: its number with the digits it
  // shows (none for no measurement and for the instrument's marks), and the
  // text id of its mark (0 for none). The trend and the reading log take
  // these; nothing reads the text again.
  std::optional<WavDecimal> value;
  int32_t mark = 0;
  int16_t logIndex = 0;
};

// Range information of input A (0) or B (1) of an M4x.
struct InputRange {
  int16_t rangeStep = 0;
  int16_t dbReference = -1;  // 5 a 50-ohm dBm unit, 6 a 600-ohm one, else -1
  int16_t multiplier = 0;    // 1 to 5
  bool autoRange = false;
};

// The thresholds between which a scaled value stays in its range.
inline constexpr int16_t kRangeLow = 5;
inline constexpr int16_t kRangeHigh = 55;

struct MeterState {
  std::array<ReadingRecord, kReadingCount> readings{};
  std::array<InputRange, 2> inputs{};
  int16_t rangeLow = kRangeLow;
  int16_t rangeHigh = kRangeHigh;
  int16_t currentMode = -1;
  // When the latest values were fetched.
  QDateTime latestValuesAt;
  int64_t latestValuesSteadyMs = 0;
  // While logging starts, fetching values shows no status text.
  bool loggingStarting = false;
};
MeterState& meterState();

// Entry `slot` (1 to 32) of the table; out-of-range slots are a program
// error.
ReadingRecord& MetReading(int16_t slot);

// Forgets what the last query decoded and what was chosen and logged; the
// texts and numbers the next query overwrites stay.
void MetResetReadings();

}  // namespace zk
