/*
 * Works on the selected flags of the shared table: it counts what can be chosen, moves an old
 * choice onto new entries, falls back to the first offered one and lists the result as slots.
 * Carrying must precede the fallback, which could otherwise leave the first reading selected
 * beside the carried ones.
 */
#include "meter/commands/reading_choice.h"

#include <algorithm>

namespace zk {
namespace {

bool offered(const ReadingRecord& r) { return r.present && r.valid && r.selectable; }

}  // namespace

ReadingCounts MetCountReadings() {
  ReadingCounts counts;
  for (const ReadingRecord& r : meterState().readings) {
    if (offered(r)) ++counts.offered;
    if (r.present && r.valid && !r.selectable) ++counts.measured;
  }
  return counts;
}

int16_t MetCarrySelection(const ReadingSnapshot& before) {
  int16_t carried = 0;
  for (ReadingRecord& r : meterState().readings) {
    // Valid is not required, so a reading not measured now keeps its choice although
    // MetChosenSlots passes it over.
    if (!r.present || !r.selectable) continue;
    bool match = false;
    for (const ReadingRecord& old : before) {
      // The search goes on after a match, so a later duplicate overrides an earlier one and can
      // also clear the choice.
      if (old.present && old.label == r.label && old.unitText == r.unitText) {
        r.selected = old.selected;
        match = true;
      }
    }
    if (match && r.selected) ++carried;
  }
  return carried;
}

// A choice carried onto readings that are not measured now chooses nothing
// that can be logged; the first measured reading is chosen then as well.
void MetSelectFirstWhenNoneChosen() {
  auto& readings = meterState().readings;
  if (std::any_of(readings.begin(), readings.end(),
                  [](const ReadingRecord& r) { return offered(r) && r.selected; }))
    return;
  const auto first = std::find_if(readings.begin(), readings.end(), offered);
  if (first != readings.end()) first->selected = true;
}

SlotList MetChosenSlots(bool ascending) {
  SlotList chosen;
  for (int16_t i = 1; i <= kReadingCount; ++i) {
    // Descending, i = 1 gives slot 32 and i = 32 gives slot 1.
    const int16_t slot = ascending ? i : int16_t(kReadingCount + 1 - i);
    const ReadingRecord& r = MetReading(slot);
    if (r.selected && r.selectable && r.valid) chosen.push_back(slot);
  }
  return chosen;
}

}  // namespace zk
