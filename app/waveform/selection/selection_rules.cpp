/*
 * Holds the rules of the input selection dialogs apart from their widgets, as functions of the
 * values passed in. One group turns the chosen option and ticks into a WvSelEnabling, another
 * builds the lists for the combos, and the WavSelWrite functions put the user's choice into the
 * WvSelection. For the P5x and R3x, entries 0 and 1 of the selection are the inputs and 2 and 3
 * their trend plots; for the M4x the four entries are its four waveforms.
 */
#include "waveform/selection/selection_rules.h"

#include <algorithm>

#include "services/core/texts/lang.h"
#include "waveform/data/source_names.h"

namespace zk {
namespace {

constexpr TextId kAllMemoriesText = 17516;
// Memory 0 is the instrument's active setup, named as the screen selection
// names it; the active-waveform dialog's caption would mislead here.
constexpr TextId kActualMemoryText = 15639;  // "Active"
constexpr TextId kMemoryWord = 11020;        // "Waveform"
constexpr TextId kAllWord = 15887;
constexpr TextId kWaveformsWord = 17510;
constexpr int16_t kSelectorSources = 4;

bool isReplay(int16_t option) { return option == kRangeAllReplays || option == kRangeReplaysFromTo; }

bool inUse(const SetupMemoryItem& m) { return m.name != QLatin1String(kEmptyMemoryName); }

// Start may run when an enabled box is ticked: per input the live box, or
// failing that the replay box, and the trend plot box.
bool anyCounted(const WvSelBoxes& boxes, const WvSelEnabling& e) {
  // With the live option chosen, replay ticks are ignored: no live box and both replay boxes
  // ticked gives false.
  for (std::size_t i = 0; i < 2; ++i) {
    if (e.liveBoxes ? boxes.live[i] : (e.replayBoxes && boxes.replay[i])) return true;
    if (e.trendBoxes && boxes.trend[i]) return true;
  }
  return false;
}

}  // namespace

// Start is worked out last because anyCounted reads the flags set before it. With all replays
// chosen, no multiple transfer and only the second replay box ticked, replayBoxes is true and so
// is start.
WvSelEnabling WavSelEnablingP5x(const WvSelBoxes& boxes, bool multiple) {
  WvSelEnabling e;
  e.liveBoxes = boxes.option == kRangeLive;
  e.replayOptions = e.trendOption = !multiple;
  e.replayBoxes = !multiple && isReplay(boxes.option);
  e.rangeTabStops = boxes.option == kRangeReplaysFromTo;
  e.trendBoxes = !multiple && boxes.option == kRangeTrendPlot;
  e.start = anyCounted(boxes, e);
  return e;
}

WvSelEnabling WavSelEnablingR3x(const WvSelBoxes& boxes, bool multiple) {
  WvSelEnabling e;
  e.liveBoxes = boxes.option == kRangeLive;
  e.trendOption = !multiple;
  e.trendBoxes = !multiple && boxes.option == kRangeTrendPlot;
  e.start = anyCounted(boxes, e);
  return e;
}

// A multiple transfer overrides what was remembered. A remembered option the dialog does not
// offer, such as the memory list, falls back to live.
int16_t WavSelInitialOption(int16_t rangeOption, bool multiple, bool replays) {
  if (multiple) return kRangeLive;
  if (rangeOption == kRangeTrendPlot) return kRangeTrendPlot;
  if (replays && isReplay(rangeOption)) return rangeOption;
  return kRangeLive;
}

// Both trend plot entries are written each time, so one not ticked, or belonging to an option not
// chosen, is deselected.
void WavSelWriteTrendPlots(WvSelection& selection, const WvSelBoxes& boxes, const WvSelEnabling& enabling) {
  for (std::size_t i = 0; i < 2; ++i) {
    WvSource& s = selection[i + 2];
    s.selected = boxes.option == kRangeTrendPlot && enabling.trendBoxes && boxes.trend[i];
    s.rangeOption = kRangeLive;
    s.replayFrom = s.replayTo = 3;
  }
}

void WavSelWriteP5x(WvSelection& selection, const WvSelBoxes& boxes, bool multiple, int16_t from,
                    int16_t to) {
  const WvSelEnabling e = WavSelEnablingP5x(boxes, multiple);
  for (std::size_t i = 0; i < 2; ++i) {
    WvSource& s = selection[i];
    s.selected = (boxes.option == kRangeLive && e.liveBoxes && boxes.live[i]) ||
                 (isReplay(boxes.option) && e.replayBoxes && boxes.replay[i]);
    // Stored even for an input that is not ticked. With trend plots chosen neither input is
    // selected, yet the option is kept here and WavSelInitialOption can return to it.
    s.rangeOption = boxes.option;
    s.replayFrom = from;
    s.replayTo = to;
  }
  WavSelWriteTrendPlots(selection, boxes, e);
}

std::vector<WvSelItem> WavSelR3xItems(const std::vector<SetupMemoryItem>& memories, int& selected) {
  std::vector<WvSelItem> items{
      {QLatin1Char('<') + LangText(kAllMemoriesText) + QLatin1Char('>'), kWvAllMemories}};
  selected = 0;
  // Memory numbers are list indexes, so entries past kWvLastMemory are left out and a shorter list
  // is read to its end.
  const std::size_t count = std::min<std::size_t>(memories.size(), kWvLastMemory + 1);
  for (std::size_t j = 0; j < count; ++j) {
    if (!inUse(memories[j])) continue;
    const auto memory = static_cast<int16_t>(j);
    if (memory == 0) {
      // The active setup is the preselected entry; if memory 0 is listed as empty, selected stays
      // 0, the entry for all memories. With memory 1 empty and 0 and 2 in use, the items are all,
      // 0 and 2, and selected is 1.
      selected = static_cast<int>(items.size());
      items.push_back({LangText(kActualMemoryText) + QLatin1Char(' ') + memories[j].display, 0});
    } else {
      items.push_back({LangText(kMemoryWord) + QLatin1Char(' ') + QString::number(memory) +
                           QStringLiteral("  ") + SetMemoryListName(memories[j].name),
                       memory});
    }
  }
  return items;
}

WvMemoryList WavSelMemoryList(const std::vector<WvSelItem>& items) {
  WvMemoryList list{};
  list[0] = kWvAllMemories;
  std::size_t position = 1;
  for (const WvSelItem& item : items) {
    if (item.code == kWvAllMemories) continue;
    // The first place is taken by kWvAllMemories; codes that no longer fit are dropped.
    if (position >= list.size()) break;
    list[position++] = item.code;
  }
  return list;
}

std::vector<WvSelItem> WavSelM41Items(InstrumentModel model, const std::array<bool, 4>& available) {
  std::vector<WvSelItem> items{
      {LangText(kAllWord) + QLatin1Char(' ') + LangText(kWaveformsWord), kWvAllSources}};
  for (int16_t s = 0; s < kSelectorSources; ++s) {
    if (available[static_cast<std::size_t>(s)]) items.push_back({WavRegSourceName(model, s, 0, false), s});
  }
  return items;
}

// Sets the flag of all four entries, so an earlier choice is cleared. With sources 0 and 2
// available, all waveforms selects entries 0 and 2, while the item for source 2 selects entry 2
// alone.
void WavSelWriteM41(WvSelection& selection, const WvSelItem& chosen, const std::array<bool, 4>& available) {
  for (int16_t s = 0; s < kSelectorSources; ++s) {
    selection[static_cast<std::size_t>(s)].selected =
        chosen.code == kWvAllSources ? available[static_cast<std::size_t>(s)] : chosen.code == s;
  }
}

}  // namespace zk
