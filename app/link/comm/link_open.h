// The link's minimal connect and disconnect: open the port at one rate and
// mark the link connected, close it again. The identify, the rate search and
// the connect dialogs build on them and replace them in linkHooks().
#pragma once

#include <cstdint>

namespace zk {

// False (and not connected) when the port cannot be opened.
bool CommOpenLink(int16_t port, int32_t baud);
void CommCloseLink();

}  // namespace zk
