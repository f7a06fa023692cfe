// Ids of the unit and prefix words the number and time texts use.
#pragma once

#include <array>

#include "zktexts.h"

namespace zk::unit_text {

inline constexpr TextId kFirstPrefix = 16400;  // "a", then the ten up to "P"
inline constexpr TextId kSeconds = 16421;
inline constexpr TextId kMinutes = 16454;
inline constexpr TextId kHours = 16455;
inline constexpr TextId kDays = 16456;
inline constexpr TextId kWeeks = 16457;
inline constexpr TextId kOpenParen = 11950;
inline constexpr TextId kCloseParen = 11951;

// Units shown as they are, whatever the size of the value: dBm, dBV, dBW,
// D%+, D%-, RPM, the degree sign, degrees C and F, %, dB, degrees K, %r,
// %f, and the ratios and hours the meters read in: PF, KF, THD, h. The
// meters' dBA and day have no text of their own (value_text names them).
inline constexpr std::array<TextId, 18> kPrefixlessUnits{16424, 16425, 16426, 16427, 16428, 16429,
                                                         16431, 16432, 16433, 16441, 16444, 16446,
                                                         16452, 16453, 16455, 16460, 16461, 16462};

}  // namespace zk::unit_text
