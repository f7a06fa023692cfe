// Ids of the texts that the text services themselves name.
#pragma once

#include "zktexts.h"

namespace zk::lang_text {

inline constexpr TextId kProductLine = 12311;  // "@1"
inline constexpr TextId kInstrument = 12312;   // "@2", and "@3" while no model is known
// Captions of the screen-memory check boxes: one shared wording for models
// with at most one memory, else one per memory from the active screen on.
inline constexpr TextId kScreenMemoryShared = 14900;
inline constexpr TextId kScreenMemoryFirst = 15617;
// What a command or step says while the part of the program that does its
// work is not built yet: the sentence, with one of the parts after it.
inline constexpr TextId kNotAvailable = 12960;
inline constexpr TextId kPartFiles = 12961;
inline constexpr TextId kPartPrinting = 12962;
inline constexpr TextId kPartWindows = 12963;
inline constexpr TextId kPartWaveforms = 12964;
inline constexpr TextId kPartScreens = 12965;
inline constexpr TextId kPartSetups = 12966;
inline constexpr TextId kPartTransfers = 12967;
inline constexpr TextId kPartLink = 12968;
inline constexpr TextId kPartSpectra = 12969;
inline constexpr TextId kPartHelp = 12970;
inline constexpr TextId kPartMain = 12971;
inline constexpr TextId kPartReadings = 12972;

}  // namespace zk::lang_text
