// The statuses an automation command ends with. They are program error codes
// too, whose texts the error text service gives; the document kinds' workers
// answer with them.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kDdeStatusDone = 0;
inline constexpr int16_t kDdeStatusBadCommand = 25;  // unknown word, or no valid selection
inline constexpr int16_t kDdeStatusStarting = 26;
inline constexpr int16_t kDdeStatusNotConnected = 27;
inline constexpr int16_t kDdeStatusNotServer = 28;  // "Exit" outside server mode
inline constexpr int16_t kDdeStatusNoReading = 41;
inline constexpr int16_t kDdeStatusNothingTransferred = 42;

}  // namespace zk
