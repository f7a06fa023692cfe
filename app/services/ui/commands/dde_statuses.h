// The statuses an automation command ends with. They are program error codes
// too, whose texts the error text service gives; the document kinds' workers
// answer with them.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kDdeStatusDone = 0;
// The program is busy with a command that goes on (a logging run, a repeated
// transfer) or with a box that waits for the user: the command was not run.
// The code's text is that of a second exchange refused while one runs.
inline constexpr int16_t kDdeStatusBusy = 6;
inline constexpr int16_t kDdeStatusBadCommand = 25;  // unknown word, or no valid selection
inline constexpr int16_t kDdeStatusStarting = 26;
inline constexpr int16_t kDdeStatusNotConnected = 27;
inline constexpr int16_t kDdeStatusNotServer = 28;  // "Exit" outside server mode
inline constexpr int16_t kDdeStatusNoReading = 41;
inline constexpr int16_t kDdeStatusNothingTransferred = 42;

}  // namespace zk
