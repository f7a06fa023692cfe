/*
 * Gives logged quantities numbers from 1 to 100, held in one table that is built on first use and
 * shared by the functions here. A lookup that finds no used entry with the same label and unit
 * claims the lowest free one, so a number freed by a reset or rebuild is handed out again.
 */
#include "meter/trend/log_table.h"

#include "meter/data/reading_table.h"
#include "waveform/waveform_access.h"
#include "windows/table/window_table.h"

namespace zk {

std::array<LogEntry, kLogEntries + 1>& logTable() {
  static std::array<LogEntry, kLogEntries + 1> table;
  return table;
}

void MetResetLogTable() {
  MetResetReadings();
  logTable().fill(LogEntry{});
}

int16_t MetLogEntryFor(int16_t slot) {
  const ReadingRecord& r = MetReading(slot);
  auto& table = logTable();
  for (int16_t e = 1; e <= kLogEntries; ++e) {
    const LogEntry& entry = table[static_cast<size_t>(e)];
    if (entry.used && entry.label == r.label && entry.unit == r.unitText) return e;
  }
  return MetNewLogEntry(slot);
}

int16_t MetNewLogEntry(int16_t slot) {
  const ReadingRecord& r = MetReading(slot);
  auto& table = logTable();
  for (int16_t e = 1; e <= kLogEntries; ++e) {
    LogEntry& entry = table[static_cast<size_t>(e)];
    if (entry.used) continue;
    entry = LogEntry{true, r.label, r.unitText};
    return e;
  }
  return 0;
}

void MetRebuildLogTable() {
  auto& table = logTable();
  table.fill(LogEntry{});
  for (int16_t w = 1; w <= kWindowCount; ++w) {
    if (!WavWindowShowsReadings(w)) continue;
    WavForEachTrace(w, [&](int16_t t, WvTrace&) {
      const WvRecord* rec = WavTraceShownRecord(t);
      if (rec == nullptr) return;
      // The kind is the base plus the entry, so the difference gives the entry back; a result
      // outside 1 to 100 must not index the table.
      const int32_t e = rec->sourceKind - kFirstReadingKind;
      if (e >= 1 && e <= kLogEntries) table[static_cast<size_t>(e)].used = true;
    });
  }
}

}  // namespace zk
