// Ids of the texts the waveform documents use.
#pragma once

#include "zktexts.h"

namespace zk::waveform_text {

// Source names start here; the tables of source_names.cpp add to it.
inline constexpr TextId kSourceNames = 15100;
// " [%1]": the replay number after a source name.
inline constexpr TextId kReplaySuffix = 14905;
// The brackets around a unit in an axis title.
inline constexpr TextId kOpenBracket = 11950;
inline constexpr TextId kCloseBracket = 11951;
// "/Div" after the unit of a Y scale and of an X scale.
inline constexpr TextId kYPerDiv = 16908;
inline constexpr TextId kXPerDiv = 16911;
// The level texts of the special levels.
inline constexpr TextId kNotMeasured = 16924;
inline constexpr TextId kOverload = 16925;
inline constexpr TextId kUnderload = 16926;
// "Delete the active waveform?"
inline constexpr TextId kDeleteQuestion = 13570;
// A window holds at most "4" waveforms.
inline constexpr TextId kWindowFull = 13580;

// Help contexts of the form and What's This ids of its description boxes:
// a window of waveforms, and one of logged meter readings.
inline constexpr int32_t kHelpWaveform = 16900;
inline constexpr int32_t kHelpWaveformDescr = 16927;
inline constexpr int32_t kHelpReadings = 16950;
inline constexpr int32_t kHelpReadingsDescr = 16954;

}  // namespace zk::waveform_text
