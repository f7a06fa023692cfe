// The one unit prefix and number format that every frequency text of a
// spectrum window shares (X labels, cursor X values, the fundamental in the
// data block), chosen from the bin spacing and the fundamental so that the
// labels of one window line up; and component numbers as text.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

struct FrequencyFormat {
  int16_t exponent = 0;  // of the unit prefix, a multiple of 3
  int16_t decimals = 0;  // 0 to 3: "0", "0.0", "0.00", "0.000"
};

// Never beyond the largest prefix the program writes, so an infinite or
// huge frequency still ends.
inline constexpr int16_t kLargestFrequencyExponent = 15;

FrequencyFormat FftFrequencyFormat(const SpData& data);
// f × 10^-exponent in the window's format, without a unit.
QString FftFrequencyNumber(const FrequencyFormat& format, double f);
// The unit prefix of the format's exponent followed by "Hz".
QString FftFrequencyUnit(const FrequencyFormat& format);
QString FftLongText(int32_t n);

}  // namespace zk::spectrum
