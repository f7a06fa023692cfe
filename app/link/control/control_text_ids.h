// Text ids of the control panel and the remote-control panels.
#pragma once

#include "zktexts.h"

namespace zk::control_text {

// The control panel: captions double as What's-This ids, the help lines
// follow them.
inline constexpr TextId kForm = 10900;
inline constexpr TextId kClose = 10903;
inline constexpr TextId kHelp = 10905;
inline constexpr TextId kHelpContext = 10907;
inline constexpr TextId kModeHelp = 10916;  // "%s" is the mode's name
inline constexpr TextId kModeFrame = 10920;
inline constexpr TextId kModeFrameHelp = 10921;
inline constexpr TextId kControlFrame = 10940;
inline constexpr TextId kControlFrameHelp = 10941;
inline constexpr TextId kDefaultSetup = 10942;
inline constexpr TextId kDefaultSetupHelp = 10943;
inline constexpr TextId kArmTrigger = 10944;
inline constexpr TextId kArmTriggerHelp = 10945;
inline constexpr TextId kSaveSetup = 10946;
inline constexpr TextId kSaveSetupHelp = 10947;
inline constexpr TextId kRecallSetup = 10948;
inline constexpr TextId kRecallSetupHelp = 10949;
inline constexpr TextId kAutoset = 10950;
inline constexpr TextId kAutosetHelp = 10951;
inline constexpr TextId kHelpLineClose = 11703;
inline constexpr TextId kHelpLineHelp = 11705;
// A recall from an empty setup memory.
inline constexpr TextId kRecallEmpty = 12580;

// The remote-control panels.
inline constexpr TextId kRemoteIdle = 18601;
inline constexpr TextId kRemoteUpdating = 18619;
inline constexpr TextId kKey23Tomo = 18637;
inline constexpr TextId kKey23P5x = 18609;
inline constexpr TextId kUpdateScreen = 18638;
inline constexpr TextId kRemoteClose = 18639;

}  // namespace zk::control_text
