// The main window's help context: the active screen window lends it its own,
// so help asked from the main window's bars tells of that window, and the
// main window's own comes back once the last document window has gone.
#pragma once

#include <cstdint>

namespace zk {

// The main window's own help context.
inline constexpr int32_t kMainHelpContext = 12300;

void WindowMainHelpContextSet(int32_t id);
// The main window's own again when no document window is left.
void WindowMainHelpContextRestoreWhenNoneLeft();

}  // namespace zk
