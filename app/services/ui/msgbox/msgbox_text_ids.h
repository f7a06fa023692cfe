// Ids of the texts that the message boxes name.
#pragma once

#include "zktexts.h"

namespace zk::msgbox_text {

// Button captions.
inline constexpr TextId kOk = 14501;
inline constexpr TextId kCancel = 14502;
inline constexpr TextId kYes = 14504;
inline constexpr TextId kHelp = 14505;
inline constexpr TextId kNo = 14506;
// Help lines of the buttons under the pointer.
inline constexpr TextId kHelpYes = 14508;
inline constexpr TextId kHelpNo = 14509;
inline constexpr TextId kHelpCancel = 14510;
// Help context of an error box, and What's-This ids of the two icons.
inline constexpr TextId kErrorHelp = 14511;
inline constexpr TextId kQuestionIconHelp = 14512;
inline constexpr TextId kExclamationIconHelp = 14513;
// Help is not available. (12500 is lack of memory.)
inline constexpr TextId kHelpMissing = 12501;

}  // namespace zk::msgbox_text
