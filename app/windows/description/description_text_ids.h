// Text ids the description lines use.
#pragma once

#include <cstdint>

namespace zk::description_text {

// The help line while the pointer moves over a description box.
inline constexpr int32_t kBoxHelp = 16515;

}  // namespace zk::description_text
