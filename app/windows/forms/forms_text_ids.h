// Ids of the texts that the form helpers name.
#pragma once

#include "zktexts.h"

namespace zk::forms_text {

// Warning: the main window stays minimized while the program serves others.
inline constexpr TextId kStaysMinimized = 12910;

}  // namespace zk::forms_text
