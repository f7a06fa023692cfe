// Ids of the unit and prefix words the number and time texts use.
#pragma once

#include "zktexts.h"

namespace zk::unit_text {

inline constexpr TextId kFirstPrefix = 16400;  // "a", then the ten up to "P"
inline constexpr TextId kSeconds = 16421;
inline constexpr TextId kMinutes = 16454;
inline constexpr TextId kHours = 16455;
inline constexpr TextId kDays = 16456;
inline constexpr TextId kWeeks = 16457;

}  // namespace zk::unit_text
