// The mouse pointer follows the working flag: the hourglass while a command
// message is held, the arrow otherwise. It is set on the topmost open dialog,
// or on the main window when no dialog is open.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerHourglass = 11;

void MouseSetPointer(int16_t pointer);
void MouseUpdatePointer();
void MouseClearHelp();

}  // namespace zk
