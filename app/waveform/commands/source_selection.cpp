/*
 * Keeps the remembered selection and the memory list as function-local statics, handed out by
 * reference so that one caller's change is seen by the next. The check and the estimate only
 * compute, from whatever selection they are given.
 */
#include "waveform/commands/source_selection.h"

#include "link/commands/link_run_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "waveform/data/source_names.h"

namespace zk {
namespace {

// The replay position codes of a fresh selection: from the newest (5) to
// the oldest (1).
constexpr int16_t kReplayNewest = 5;
constexpr int16_t kReplayOldest = 1;

}  // namespace

WvSelection& wavSources() {
  static WvSelection selection;
  return selection;
}

void WavSourcesClear() { wavSources() = WvSelection{}; }

void WavSourcesReset() {
  // Clearing first leaves the other 31 entries unselected and live.
  WavSourcesClear();
  WvSource& a = wavSources()[0];
  a.selected = true;
  a.rangeOption = kRangeLive;
  a.replayFrom = kReplayNewest;
  a.replayTo = kReplayOldest;
}

WvMemoryList& wavMemoryList() {
  static WvMemoryList list{};
  return list;
}

// Sources the model does not offer as readable are passed over, so with none readable the result
// is true.
bool WavAllReadableSelected(InstrumentModel model, const WvSelection& selection) {
  for (int16_t s = 0; s < static_cast<int16_t>(selection.size()); ++s) {
    if (WavRegSourceAvailable(model, s) == kSourceReadable && !selection[static_cast<size_t>(s)].selected)
      return false;
  }
  return true;
}

int32_t WavTransferWorkEstimate(InstrumentModel model, const WvSelection& selection) {
  // Summed in 64 bits and capped at the end, so a total of 3000000000 gives 2147483647 instead of
  // overflowing.
  int64_t total = 0;
  for (int16_t s = 0; s < static_cast<int16_t>(selection.size()); ++s) {
    const WvSource& e = selection[static_cast<size_t>(s)];
    if (!e.selected || WavRegSourceAvailable(model, s) != kSourceReadable) continue;
    total += InstrWaveformSizes(model, s, kSizeBoth, e.rangeOption != kRangeLive);
  }
  return static_cast<int32_t>(std::min<int64_t>(total, 2147483647));
}

}  // namespace zk
