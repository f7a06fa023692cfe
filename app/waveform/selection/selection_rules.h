// What the waveform input selection dialogs decide, apart from their
// controls: which controls are enabled for the option chosen and the
// multiple-transfer request, whether Start may run, the selection each
// dialog writes, and the items of the memory and source lists with what each
// item stands for (by position, never by its text).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "link/commands/memories/setup_memories.h"
#include "waveform/commands/source_selection.h"

namespace zk {

// The ticks of the dialog's boxes per input (A, B) and the option chosen
// (kRangeLive .. kRangeTrendPlot).
struct WvSelBoxes {
  int16_t option = kRangeLive;
  std::array<bool, 2> live{};
  std::array<bool, 2> replay{};
  std::array<bool, 2> trend{};
};

struct WvSelEnabling {
  bool replayOptions = false;  // the replay options, their frame and the "to" label
  bool trendOption = false;    // the trend plot option and its frame
  bool liveBoxes = false;
  bool replayBoxes = false;  // and the from and to combos
  bool trendBoxes = false;
  bool rangeTabStops = false;  // the from and to combos are tab stops
  bool start = false;
};

// The first-generation P5x dialog (with replays) and the new generation's
// (without).
WvSelEnabling WavSelEnablingP5x(const WvSelBoxes& boxes, bool multiple);
WvSelEnabling WavSelEnablingR3x(const WvSelBoxes& boxes, bool multiple);

// The option a dialog opens on for the remembered code: any code that is no
// option of the dialog, and every code under a multiple-transfer request,
// opens on the live waveform.
int16_t WavSelInitialOption(int16_t rangeOption, bool multiple, bool replays);

// The P5x dialog's Start: inputs 0 and 1 live or as replays with the range
// codes, 2 and 3 as trend plots.
void WavSelWriteP5x(WvSelection& selection, const WvSelBoxes& boxes, bool multiple, int16_t from, int16_t to);
// The trend plot entries 2 and 3, as both P5x and R3x write them.
void WavSelWriteTrendPlots(WvSelection& selection, const WvSelBoxes& boxes, const WvSelEnabling& enabling);

// An item of a list and what it stands for: a memory (kWvAllMemories for
// all) or a source (kWvAllSources for all).
struct WvSelItem {
  QString text;
  int16_t code;
};
inline constexpr int16_t kWvAllMemories = kRangeMemoryList;
inline constexpr int16_t kWvAllSources = -1;
// Setup memories 0 to 15.
inline constexpr int16_t kWvLastMemory = 15;

// The R3x memory list: the all item, memory 0 with the date and time of
// now (preselected), then each memory 1 to 15 the instrument did not refuse.
// `selected` gets the preselected position.
std::vector<WvSelItem> WavSelR3xItems(const std::vector<SetupMemoryItem>& memories, int& selected);
// The memory list that "all memories" runs through: the items' memories in
// list order behind position 0.
WvMemoryList WavSelMemoryList(const std::vector<WvSelItem>& items);

// The M41 list: the all item, then each source 0 to 3 that answered.
std::vector<WvSelItem> WavSelM41Items(InstrumentModel model, const std::array<bool, 4>& available);
// Entries 0 to 3 for the chosen item: every available source for the all
// item, else the item's source.
void WavSelWriteM41(WvSelection& selection, const WvSelItem& chosen, const std::array<bool, 4>& available);

}  // namespace zk
