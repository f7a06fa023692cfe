// Ids of the texts that the status bar shows by itself.
#pragma once

#include "zktexts.h"

namespace zk::status_text {

// The command message while a repeated transfer waits for its interval.
inline constexpr TextId kWaitingForInterval = 10100;
// Help lines of the common buttons and the colour fields.
inline constexpr TextId kHelpOk = 11701;
inline constexpr TextId kHelpCancel = 11702;
inline constexpr TextId kHelpClose = 11703;
inline constexpr TextId kHelpHelp = 11705;
inline constexpr TextId kHelpStart = 11706;
inline constexpr TextId kHelpColor = 10310;

}  // namespace zk::status_text
