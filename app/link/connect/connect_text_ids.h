// Ids of the texts that connecting and disconnecting show.
#pragma once

#include "zktexts.h"

namespace zk::connect_text {

// Status messages while the link opens or closes.
inline constexpr TextId kConnecting = 10110;
inline constexpr TextId kDisconnecting = 10111;
// The connect box's line: the rate tried, the rate switched to.
inline constexpr TextId kTryingAt = 10711;
inline constexpr TextId kSettingBaud = 10712;
// Messages of a connect that did not succeed.
inline constexpr TextId kFirmwareTooOld = 12590;
inline constexpr TextId kNoInstrument = 12680;
inline constexpr TextId kBaudChangeFailed = 12690;
inline constexpr TextId kBaudNotAvailable = 12750;

}  // namespace zk::connect_text
