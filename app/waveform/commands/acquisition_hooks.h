// What the waveform fetch asks of the parts above it: the selection dialog
// of the connected model, the replay reader, and the repeated transfer with
// its recording. Until those install theirs a fetch is a single transfer of
// the sources the command names.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "waveform/commands/source_selection.h"

namespace zk {

// The settings of the transfer under way, as far as the fetch needs them.
struct WvTransferChoice {
  int16_t newMode = 0;  // 0 new window, 1 overwrite, 2 record
  bool oneWindow = true;
};
inline constexpr int16_t kAcqNewWindow = 0;
inline constexpr int16_t kAcqOverwrite = 1;
inline constexpr int16_t kAcqRecord = 2;

struct AcquisitionHooks {
  // The input selection dialog of the model (multiple: a repeated transfer
  // asks); false when cancelled. WaveformInstall gives the dialogs; without
  // them the remembered selection is taken as it stands.
  std::function<bool(bool multiple)> selectSources = [](bool) { return true; };
  // A source asks for replays: the replay reader takes the request.
  std::function<void(const WvSource& source, bool inputA, bool inputB)> readReplays = [](const WvSource&,
                                                                                         bool, bool) {};
  // The repeated transfer: kind made current (with the dialog's settings
  // when `multiple`), started, asked after every source, waited for between
  // updates, stopped.
  std::function<WvTransferChoice(bool multiple)> selectKind = [](bool) { return WvTransferChoice{}; };
  std::function<void(int16_t itemsPerUpdate)> start = [](int16_t) {};
  std::function<bool()> isRunning = [] { return true; };
  std::function<bool()> waitNext = [] { return false; };
  std::function<void()> stop = [] {};
  // Records the windows of an update; false stops the transfer.
  std::function<bool(const std::array<int16_t, 32>& windows, const std::array<bool, 32>& selected,
                     bool oneWindow)>
      record = [](const std::array<int16_t, 32>&, const std::array<bool, 32>&, bool) { return false; };
};
AcquisitionHooks& acquisitionHooks();

}  // namespace zk
