// Ids of the texts that the window table names.
#pragma once

#include "zktexts.h"

namespace zk::table_text {

// Warning: all 88 windows are in use.
inline constexpr TextId kNoMoreWindows = 13200;
// The parts of the default title template: the kind, date and time
// placeholders and the separator between them. Stored templates carry the
// placeholders' wording, so it never changes.
inline constexpr TextId kTitleSeparator = 16511;
inline constexpr TextId kTitleKind = 16512;
inline constexpr TextId kTitleDate = 16513;
inline constexpr TextId kTitleTime = 16514;

}  // namespace zk::table_text
