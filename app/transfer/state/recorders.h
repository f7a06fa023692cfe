// Recording the windows of each update of a recording transfer into the
// numbered files of the recording (rec_target.h). The transfer loops call a
// recorder only in record mode (MultransIsRecordMode) and end the transfer
// when it returns false: a file that could not be written, a type the
// recorder does not allow, or nothing to record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zk {

// The waveform loop hands over one entry per source.
inline constexpr std::size_t kRecSourceEntries = 32;

// Records one screen window. The screens of an update that holds more than
// one are told apart by their place in it (`screenInUpdate`, from 0):
// rec3-1.BMP, rec3-2.BMP.
bool RecSaveScreen(int16_t window, int16_t screenInUpdate = 0);
// Records the waveform windows of one update: the window of each selected
// source, or with `oneWindow` the one window of entry 0. Curves in separate
// windows go to one file each (rec3A.CSV, rec3B.CSV) unless the type is the
// container, which takes them all in one file.
bool RecSaveWaveforms(const std::array<int16_t, kRecSourceEntries>& windows,
                      const std::array<bool, kRecSourceEntries>& selected, bool oneWindow);

}  // namespace zk
