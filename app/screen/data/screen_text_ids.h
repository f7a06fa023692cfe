// The text ids the screen documents use.
#pragma once

#include "zktexts.h"

namespace zk::screen_text {

inline constexpr TextId kReading = 10103;  // "Reading %s."
inline constexpr TextId kDrawing = 10142;  // "Drawing %s."
inline constexpr TextId kColoursFixed = 13250;
inline constexpr TextId kRegisterEmpty = 13300;  // "%s is empty."
inline constexpr TextId kBadPosition = 13320;
inline constexpr TextId kScreen = 14900;
inline constexpr TextId kActiveScreen = 14901;
inline constexpr TextId kSavedScreen = 14902;  // "Saved Screen %s"
inline constexpr TextId kFrameSuffix = 14905;  // " [%1]"

}  // namespace zk::screen_text
