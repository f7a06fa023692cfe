// Reading a reading log back: its header, then its records replayed into
// the trend records of its readings. The log is outside input: an index
// beyond the readings, a count beyond what a trace holds or a text without
// its end is refused or cut, never followed. Reading stops at the end record,
// at the end of the file and at the first record cut short, keeping what
// came before, as a log cut by a crash holds it. It stops too at a record
// logging never writes: a repeat of more levels than its trace has room
// for, a shift that would take a level past the ordinary range, a divide by
// other than a power of ten or past the decades a trace coarsens in all, a
// value that is no decimal, and a trace that takes another count of levels
// in an update than the first trace (every update gives each reading one
// level record, its gaps before it, so a changed repeat count shows so).
// That is damage: the traces keep the updates before it, and the source
// says at which update it came. Reading costs time in proportion to the
// log's bytes and levels, whatever they are.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

#include "zksignal.h"

namespace zk {

struct ZkrHeader {
  int16_t count = 0;  // readings
  bool oneWindow = false;
};

// The open log being read: the zkbase stream's descriptor and the failure
// (end of file, read error) after which every read gives nothing.
struct ZkrSource {
  int32_t descriptor = -1;
  int16_t pending = 0;
  // The update (from 1) in which a record logging never writes came; 0
  // when none did.
  int64_t damagedRound = 0;
  // Bytes read, for the progress bar.
  std::function<void(int32_t bytes)> progress = [](int32_t) {};
};

// The magic text and the two version bytes; false for any other file.
bool ZkrReadSignature(ZkrSource& in);
// The reading count and the layout that follow the signature.
ZkrHeader ZkrReadCounts(ZkrSource& in);
// Replays the records into records[i] of reading i (a null record has its
// records read and ignored). `pump` runs after a record once some
// milliseconds have passed since it last ran, so Stop can be pressed while
// reading costs no more than its bytes; `stopAsked` is asked after each full
// cycle of levels.
void ZkrReadRecords(ZkrSource& in, std::span<WvRecord* const> records, const std::function<void()>& pump,
                    const std::function<bool()>& stopAsked);

}  // namespace zk
