// Ids of the texts that the window titles and the titles dialog name.
#pragma once

#include "zktexts.h"

namespace zk::titles_text {

// The argument of a status message that names no window.
inline constexpr TextId kNoWindow = 16509;

// Kind names.
inline constexpr TextId kNameReadings = 16951;
inline constexpr TextId kNameWaveform = 16901;
inline constexpr TextId kNameSpectrum = 16800;
inline constexpr TextId kNameImage = 16600;
inline constexpr TextId kNameScreen = 16700;
inline constexpr TextId kNameSetup = 17106;
// " [%1:%2]" after the kind name of a window with several records.
inline constexpr TextId kRecordSuffix = 16701;

// The titles dialog. Each control's text id is also its help id.
inline constexpr TextId kForm = 16100;
inline constexpr TextId kCancel = 16102;
inline constexpr TextId kClose = 16103;
inline constexpr TextId kHelp = 16105;
inline constexpr int32_t kHelpContext = 16107;
inline constexpr TextId kCaptionWaveform = 16110;
inline constexpr TextId kCaptionSpectrum = 16111;
inline constexpr TextId kCaptionScreen = 16112;
inline constexpr TextId kCaptionImage = 16113;
inline constexpr TextId kCaptionSetup = 16114;
inline constexpr TextId kWinLabel = 16115;
inline constexpr TextId kWinBox = 16116;
inline constexpr TextId kWinHelp = 16117;
inline constexpr TextId kGraphLabelWaveform = 16118;
inline constexpr TextId kGraphBoxWaveform = 16119;
inline constexpr TextId kGraphLabelSpectrum = 16120;
inline constexpr TextId kGraphBoxSpectrum = 16121;
inline constexpr TextId kGraphHelp = 16122;
inline constexpr TextId kXLabel = 16123;
inline constexpr TextId kXBox = 16124;
inline constexpr TextId kXHelp = 16125;
inline constexpr TextId kYLabel = 16126;
inline constexpr TextId kYBox = 16127;
inline constexpr TextId kYHelp = 16128;
inline constexpr TextId kVertical = 16129;
inline constexpr TextId kVerticalHelp = 16130;

}  // namespace zk::titles_text
