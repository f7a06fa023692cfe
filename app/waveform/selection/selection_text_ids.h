// Ids of the texts of the waveform input selection dialogs. A control's
// caption id is also its What's This id unless a second id is named.
#pragma once

#include "zktexts.h"

namespace zk::selection_text {

inline constexpr TextId kSelCaption = 15800;
inline constexpr TextId kSelPlacement = 18200;  // form geometry and help context
inline constexpr TextId kSelStart = 15801;
inline constexpr TextId kSelCancel = 15802;
inline constexpr TextId kSelHelp = 15805;
inline constexpr TextId kSelStartWhatsThis = 18201;
inline constexpr TextId kSelCancelWhatsThis = 18202;
inline constexpr TextId kSelHelpWhatsThis = 18205;
inline constexpr int32_t kSelHelpTopic = 18207;
inline constexpr TextId kSelStartHelp = 18210;

inline constexpr TextId kSelInputsFrame = 18211;
inline constexpr TextId kSelInputsHelp = 18212;
inline constexpr TextId kSelInputA = 18213;  // + input
inline constexpr TextId kSelTrendA = 18215;  // + input
inline constexpr TextId kSelTrendFrame = 18217;
inline constexpr TextId kSelTrendFrameHelp = 18218;
inline constexpr TextId kSelLive = 18219;
inline constexpr TextId kSelAllReplays = 18220;
inline constexpr TextId kSelReplayRange = 18221;
inline constexpr TextId kSelLiveHelp = 18222;
inline constexpr TextId kSelAllReplaysHelp = 18223;
inline constexpr TextId kSelReplayRangeHelp = 18224;
inline constexpr TextId kSelFrom = 18225;
inline constexpr TextId kSelTo = 18226;
inline constexpr TextId kSelToHelp = 18227;
inline constexpr TextId kSelToCombo = 18228;
inline constexpr TextId kSelFirstPosition = 18229;
inline constexpr TextId kSelInputAHelp = 18234;  // + input
inline constexpr TextId kSelTrendAHelp = 18236;  // + input
inline constexpr TextId kSelReplayFrame = 18238;
inline constexpr TextId kSelReplayFrameHelp = 18239;
inline constexpr TextId kSelTrend = 18240;
inline constexpr TextId kSelTrendHelp = 18241;
// R3x: the live option reads the memory's waveforms.
inline constexpr TextId kSelWaveforms = 11614;
// "Enter a replay position from the list or a number from -99 to 0."
inline constexpr TextId kSelBadPosition = 14140;

// M41.
inline constexpr TextId kSelM41Placement = 15852;
inline constexpr TextId kSelM41Label = 15816;
inline constexpr int32_t kSelM41HelpContext = 15800;
inline constexpr int32_t kSelM41HelpTopic = 15807;
inline constexpr TextId kSelM41StartHelp = 15810;

}  // namespace zk::selection_text
