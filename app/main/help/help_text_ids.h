// Ids of the texts and help contexts that the help names.
#pragma once

#include "zktexts.h"

namespace zk::help_text {

// The Help menu's captions, which also name the help window and its tabs.
inline constexpr TextId kHelpMenu = 12490;
inline constexpr TextId kContents = 12491;
inline constexpr TextId kIndex = 12492;
inline constexpr TextId kFind = 12493;
inline constexpr TextId kAppTitle = 12300;

// Topics the Help menu opens.
inline constexpr int32_t kGettingStarted = 101;
inline constexpr int32_t kHowTo = 102;
inline constexpr int32_t kSupport = 103;

}  // namespace zk::help_text
