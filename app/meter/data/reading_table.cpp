/*
 * Holds the one reading table, created on first use, and gives range-checked access to its entries
 * by slot.
 */
#include "meter/data/reading_table.h"

#include "services/core/errors/run_error.h"

namespace zk {
namespace {

// The run-time error of an index outside its array.
constexpr int kSubscriptOutOfRange = 9;

}  // namespace

MeterState& meterState() {
  static MeterState state;
  return state;
}

ReadingRecord& MetReading(int16_t slot) {
  if (slot < 1 || slot > kReadingCount) throw RunError(kSubscriptOutOfRange, "reading slot out of range");
  // Slots count from 1 and the array from 0, so slot 32 is element 31.
  return meterState().readings[std::size_t(slot - 1)];
}

// Labels, `value` and `mark` survive the reset, so `present` has to be checked before an entry's
// contents are taken as current.
void MetResetReadings() {
  for (ReadingRecord& r : meterState().readings) {
    r.present = false;
    r.selected = false;
    r.valid = false;
    r.selectable = false;
    r.logWindow = 0;
    r.shortLabel.clear();
    r.valueDisplay.clear();
    r.prefixUnit.clear();
    r.loggedCount = 0;
  }
}

}  // namespace zk
