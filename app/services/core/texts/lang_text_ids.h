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
// Captions of the input and trace check boxes, by model family; the older
// models' list skips two ids after the tenth caption.
inline constexpr TextId kTraceM4xFirst = 15855;
inline constexpr TextId kTraceP5xR3xFirst = 18213;
inline constexpr TextId kTraceOlderFirst = 15817;
inline constexpr TextId kTraceOlderEleventh = 15830;

}  // namespace zk::lang_text
