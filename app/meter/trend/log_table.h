// Numbers for the logged quantities: each distinct label with its unit gets
// one of 100 entries, and a trend record carries 256 + its entry as kind and
// source, so two runs that log the same quantity share its number.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zk {

inline constexpr int16_t kLogEntries = 100;

struct LogEntry {
  bool used = false;
  QString label;
  QString unit;
};
// Entries 1 to 100 at their own numbers; index 0 is not used.
std::array<LogEntry, kLogEntries + 1>& logTable();

// Every entry free and the reading table forgotten (waveform reset).
void MetResetLogTable();
// The entry of the reading's quantity, a new one when it has none; 0 when
// all are used.
int16_t MetLogEntryFor(int16_t slot);
int16_t MetNewLogEntry(int16_t slot);
// Only the entries the open trend windows show stay used.
void MetRebuildLogTable();

}  // namespace zk
