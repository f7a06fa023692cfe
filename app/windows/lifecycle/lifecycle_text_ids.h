// Ids of the texts that the windows' lifecycle names.
#pragma once

#include "zktexts.h"

namespace zk::lifecycle_text {

// Warnings after a window closed for lack of memory, and after its drawing
// failed.
inline constexpr TextId kWindowFailed = 12500;
inline constexpr TextId kDrawingFailed = 12502;
// Questions: save all modified windows? Save this modified window?
inline constexpr TextId kSaveAll = 13210;
inline constexpr TextId kSaveOne = 13240;

}  // namespace zk::lifecycle_text
