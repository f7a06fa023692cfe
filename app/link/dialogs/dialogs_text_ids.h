// Ids of the captions and help lines of the connection dialogs; each caption's
// id is also its control's help id.
#pragma once

#include "zktexts.h"

namespace zk::dialogs_text {

// The connect box.
inline constexpr TextId kConnectCaption = 10700;
inline constexpr TextId kConnectCancel = 10702;
inline constexpr TextId kConnectTrying = 10710;

// The port dialog.
inline constexpr TextId kPortCaption = 10800;
inline constexpr TextId kPortCaptionConnected = 10833;
inline constexpr TextId kPortCancel = 10802;
inline constexpr TextId kPortClose = 10803;
inline constexpr TextId kPortHelp = 10805;
inline constexpr TextId kPortHelpContext = 10807;
inline constexpr TextId kPortListHelp = 10811;
inline constexpr TextId kBaudFrame = 10820;
// Option i (1..7) of the rate frame has caption kBaudOption + i; the frame's
// help line is kBaudOption itself.
inline constexpr TextId kBaudOption = 10821;
inline constexpr TextId kDisconnect = 10829;
inline constexpr TextId kDisconnectHelp = 10830;
inline constexpr TextId kConnect = 10831;
inline constexpr TextId kConnectHelp = 10832;
inline constexpr TextId kAdvanced = 10834;
inline constexpr TextId kAdvancedHelp = 10835;
inline constexpr TextId kPortPrefix = 10836;  // three characters, before the port number
inline constexpr TextId kPortLabel = 10837;

}  // namespace zk::dialogs_text
