// Which file types a set of windows may be written as, beside the container
// file that takes any.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kFileTypePicture = 1;  // BMP, PCX
inline constexpr int16_t kFileTypeTable = 2;    // CSV, TXT
inline constexpr int16_t kFileTypeDrawing = 4;  // HGL

}  // namespace zk
