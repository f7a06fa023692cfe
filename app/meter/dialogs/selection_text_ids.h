// Ids of the texts of the reading selection. Each control's text id is also
// its help id; in scope mode the caption, the frame and three help lines
// take the texts kScopeOffset higher.
#pragma once

#include "zktexts.h"

namespace zk::selection_text {

inline constexpr TextId kForm = 15500;
inline constexpr TextId kStart = 15501;
inline constexpr TextId kCancel = 15502;
inline constexpr TextId kHelp = 15505;
inline constexpr int32_t kHelpContext = 15507;
inline constexpr TextId kStartHelp = 15510;
inline constexpr TextId kClear = 15511;
inline constexpr TextId kClearHelp = 15512;
inline constexpr TextId kAll = 15513;
inline constexpr TextId kAllHelp = 15514;
inline constexpr TextId kFrame = 15515;
inline constexpr TextId kFrameHelp = 15516;
inline constexpr TextId kFirstBox = 15517;  // + the box number
inline constexpr TextId kScopeOffset = 50;
inline constexpr TextId kNoReadingsInMode = 13260;  // "No readings available in %s mode."
inline constexpr TextId kNoReadings = 13270;

}  // namespace zk::selection_text
