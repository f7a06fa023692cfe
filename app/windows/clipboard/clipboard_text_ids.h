// Ids of the texts that the clipboard copies name.
#pragma once

#include "zktexts.h"

namespace zk::clipboard_text {

// Status message "Copying %s." with the window's title.
inline constexpr TextId kCopying = 10144;
// Warning: the data for the clipboard could not be read.
inline constexpr TextId kUnreadable = 13050;
// Warning: the clipboard did not take the data.
inline constexpr TextId kRefused = 12503;

}  // namespace zk::clipboard_text
