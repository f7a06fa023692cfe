// Which waveform sources a fetch reads: the remembered selection of the
// waveform command (32 entries by source number, reset whenever a model is
// applied), the list of instrument memories a "all memories" choice runs
// through, and what a selection costs in bytes for the progress bar.
#pragma once

#include <array>
#include <cstdint>

#include "services/core/instrument/instrument_model.h"

namespace zk {

// rangeOption of a source entry.
inline constexpr int16_t kRangeLive = 0;
inline constexpr int16_t kRangeAllReplays = 1;
inline constexpr int16_t kRangeReplaysFromTo = 2;
inline constexpr int16_t kRangeTrendPlot = 3;
inline constexpr int16_t kRangeMemoryList = 99;

struct WvSource {
  bool selected = false;
  int16_t replayFrom = 0;
  int16_t replayTo = 0;
  int16_t rangeOption = kRangeLive;
};
using WvSelection = std::array<WvSource, 32>;

// The remembered selection, and its reset: input A live, replays from the
// newest to the oldest.
WvSelection& wavSources();
void WavSourcesReset();
void WavSourcesClear();

// Memories of the "all memories" choice: position 0 holds 99, then the
// memory numbers; a 0 from the second position on ends the list.
using WvMemoryList = std::array<int16_t, 18>;
WvMemoryList& wavMemoryList();

// Every source the model reads is selected.
bool WavAllReadableSelected(InstrumentModel model, const WvSelection& selection);
// Expected bytes of the selected sources, for the progress bar.
int32_t WavTransferWorkEstimate(InstrumentModel model, const WvSelection& selection);

}  // namespace zk
