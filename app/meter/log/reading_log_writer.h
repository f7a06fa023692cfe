// Writing the reading log while readings are logged: every step that
// changes a trend trace is written as a record, and the log is committed to
// disk after each update, so an interrupted run can be rebuilt from it. Once
// a byte cannot be written the failure stays pending and the rest of the log
// is skipped until the next create; logging itself goes on.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "meter/data/reading_table.h"
#include "waveform/data/point_values.h"
#include "zksignal.h"

namespace zk {

struct ReadingLogState {
  int32_t descriptor = -1;  // -1: no log open
  // 0 while all went well; else the failure that stopped the log.
  int16_t pending = 0;
  // The log left by an earlier run was offered for restoring; shut-down
  // deletes the default log only then.
  bool oldLogHandled = false;
  // The windows that hold readings of the default log (restored from it or
  // logged into it), by number and serial, until each is saved or a person
  // drops its changes; and whether one went without either. Either keeps the
  // log at shut-down.
  struct LogWindow {
    int16_t window = 0;
    uint32_t serial = 0;
  };
  std::vector<LogWindow> logWindows;
  bool logReadingsDropped = false;
};
ReadingLogState& readingLogState();

// The default log in the data folder.
QString MetRecorderFileName();

// Empties (or creates) the default log; with readings, writes the header and
// their descriptions, taken from the records their traces show, and sets each
// reading's logIndex to its place in the list.
void ZkrCreateLog(const SlotList& list, bool oneWindow);
// The same for records at a path of the caller's choice.
void ZkrCreateLogOf(const QString& path, std::span<const WvRecord* const> records, bool oneWindow);
// Closes the open log, if any, and opens none: the records written until the
// next create go nowhere, and the log on the disk stays as it was.
void ZkrLogNowhere();

void ZkrPutLevel(int32_t level);
// The value of the level record that follows, with its own digits.
void ZkrPutValue(const WavDecimal& value);
void ZkrPutRepeat(int32_t count);
void ZkrPutShift(int32_t delta, int16_t i);
void ZkrPutDivide(int32_t divisor, int16_t i);
void ZkrPutMultiply(int32_t factor, int16_t i);
void ZkrPutScale(const WvRecord& rec, int16_t i);
void ZkrPutDigits(const WvRecord& rec, int16_t i);
void ZkrPutOffset(const WvRecord& rec, int16_t i);
// Commits what was written; the failure, if any, becomes pending. True when
// the log is sound.
bool ZkrCommitLog();
// The end record, then the file closed (also after a failure, so no
// descriptor stays behind).
void ZkrCloseLog();

}  // namespace zk
