// Ids of the texts that the choice of a window names.
#pragma once

#include "zktexts.h"

namespace zk::choice_text {

// Question: all windows of this kind are in use; overwrite the oldest?
inline constexpr TextId kOverwriteOldest = 13230;

}  // namespace zk::choice_text
