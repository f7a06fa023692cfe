// The text ids the P5x and new-generation screen selections share.
#pragma once

#include "zktexts.h"

namespace zk::dialogs_text {

inline constexpr TextId kSelCaption = 15650;
inline constexpr TextId kSelStart = 15651;
inline constexpr TextId kSelCancel = 15652;
inline constexpr TextId kSelHelp = 15655;
inline constexpr int32_t kSelHelpTopic = 15657;
inline constexpr TextId kSelStartHelp = 15660;
inline constexpr TextId kSelScreensFrame = 15661;
inline constexpr TextId kSelScreensHelp = 15662;
inline constexpr TextId kSelReplaysFrame = 15681;  // also the new generation's only option

}  // namespace zk::dialogs_text
