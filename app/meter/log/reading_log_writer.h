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
#include "meter/log/log_hold.h"
#include "waveform/data/point_values.h"
#include "zksignal.h"

namespace zk {

struct ReadingLogState {
  int32_t descriptor = -1;  // -1: no log open
  // 0 while all went well; else the failure that stopped the log.
  int16_t pending = 0;
  // A window that holds readings of a log, by number and serial.
  struct LogWindow {
    int16_t window = 0;
    uint32_t serial = 0;
    // Its mark of changes went with a picture of it: its readings are in
    // no file that holds them.
    bool inPictureOnly = false;
  };
  // A log of the data folder this program holds (log_hold.h): one it
  // offers for restoring or has offered, or writes or has written, with the
  // windows that hold its readings (restored from it or logged into it)
  // until each is written to a file that holds them or a person drops its
  // changes, and whether one went without either. While either holds, the
  // log is those readings' only copy: no run writes over it and shut-down
  // keeps it.
  struct KnownLog {
    QString path;
    // Offered, and the offer answered or the file no log at all, or
    // written by this program: shut-down may let it go. A log left by an
    // earlier run is offered at the next start.
    bool offered = false;
    std::vector<LogWindow> windows;
    bool readingsDropped = false;
    // The run that wrote it could not write every reading: it holds them
    // only up to its last one.
    bool cut = false;
    LogHold hold;
  };
  std::vector<KnownLog> logs;
};
ReadingLogState& readingLogState();
// The entry of the log at `path`, made when there is none.
ReadingLogState::KnownLog& MetKnownLog(const QString& path);
// The entry of the log at `path`; null when there is none.
ReadingLogState::KnownLog* MetFindKnownLog(const QString& path);

// The logs of the data folder by their number: the first, ZKD.ZKR, then
// ZKD2.ZKR, ZKD3.ZKR and on. A run writes a log of its own beside one
// whose readings still stand unsaved.
inline constexpr int32_t kMaxReadingLogs = 999;
QString MetRecorderFileName(int32_t number = 1);
// The number of the log at `path`; 0 when it is none of the data folder's
// logs.
int32_t MetRecorderFileNumber(const QString& path);
// The data folder's logs on the disk, by their number.
std::vector<QString> MetRecorderFilesOnDisk();

// Empties (or creates) the log at `path`, one of the data folder's; with
// readings, writes the header and their descriptions, taken from the records
// their traces show, and sets each reading's logIndex to its place in the
// list. The hold of a known log moves to the new file with its name.
void ZkrCreateLog(const QString& path, const SlotList& list, bool oneWindow);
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
