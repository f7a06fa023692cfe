// Reading the geometry changes a language stores for a control.
#ifndef ZKTEXTS_CTRL_SIZE_H
#define ZKTEXTS_CTRL_SIZE_H

#include <cstdint>
#include <string_view>

namespace zk::texts {

// Reads "l, t, w, h" from entry into values[0..3], storing each integer as
// soon as it is read and stopping at the first fault; returns how many were
// read. A value beyond the 32-bit range is held at the range's end.
int16_t readCtrlSize(std::string_view entry, int32_t* const values[4]);

}  // namespace zk::texts

#endif
