// Ids of the texts the repeated transfer and its recording use.
#pragma once

#include "zktexts.h"

namespace zk::transfer_text {

// Questions with the argument "4": more items are selected than one window
// takes; go on with separate windows?
inline constexpr TextId kManyReadings = 13290;
inline constexpr TextId kManyWaveforms = 13590;
// The recording folder could not be created: its name, then the reason.
inline constexpr TextId kFolderNotCreated = 13630;
// The title of the folder chooser.
inline constexpr TextId kSelectFolder = 18517;
// The recording name of a first start.
inline constexpr TextId kDefaultRecordingName = 18514;

}  // namespace zk::transfer_text
