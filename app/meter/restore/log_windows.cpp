#include "meter/restore/log_windows.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "meter/log/reading_log_writer.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

using KnownLog = ReadingLogState::KnownLog;

bool holdsLogReadings(const ReadingLogState::LogWindow& r) {
  return WindowSlotUsed(r.window) && WindowSerial(r.window) == r.serial;
}

// A picture clears a window's mark of changes, but nothing reads its
// readings back from it.
bool readingsInNoFile(const ReadingLogState::LogWindow& r) {
  return WindowIsModified(r.window) || r.inPictureOnly;
}

bool unsaved(const KnownLog& log) {
  return log.readingsDropped || std::any_of(log.windows.begin(), log.windows.end(), [](const auto& r) {
           return holdsLogReadings(r) && readingsInNoFile(r);
         });
}

// This copy's hold of the log at `path`, taken when no other copy has it;
// with `create`, a log not on the disk is made, empty, for this copy's run.
bool hold(const QString& path, bool create) {
  if (KnownLog* known = MetFindKnownLog(path); known != nullptr && known->hold.holds(path)) return true;
  LogHold taken;
  if (LogHold::take(path, create, taken) != LogHold::Outcome::kHeld) return false;
  MetKnownLog(path).hold = std::move(taken);
  return true;
}

// Each entry of window w that holds a log's readings.
template <typename Change>
void eachEntryOf(int16_t w, Change change) {
  for (KnownLog& log : readingLogState().logs) {
    for (ReadingLogState::LogWindow& r : log.windows) {
      if ((w == 0 || r.window == w) && holdsLogReadings(r)) change(r);
    }
  }
}

}  // namespace

bool MetLogHold(const QString& path) { return hold(path, false); }

void MetLogWindowAdd(const QString& log, int16_t w) {
  std::vector<ReadingLogState::LogWindow>& windows = MetKnownLog(log).windows;
  const ReadingLogState::LogWindow entry{w, WindowSerial(w)};
  const bool known = std::any_of(windows.begin(), windows.end(), [&entry](const auto& r) {
    return r.window == entry.window && r.serial == entry.serial;
  });
  if (!known) windows.push_back(entry);
}

void MetLogWindowsOfReadings(const QString& log, const SlotList& list) {
  for (const int16_t slot : list) {
    const int16_t w = MetReading(slot).logWindow;
    if (WindowSlotUsed(w)) MetLogWindowAdd(log, w);
  }
}

void MetLogWindowWritten(int16_t w, bool withReadings) {
  eachEntryOf(w, [withReadings](ReadingLogState::LogWindow& r) {
    if (withReadings) {
      r.inPictureOnly = false;
    } else if (WindowIsModified(r.window)) {
      r.inPictureOnly = true;
    }
  });
}

void MetLogWindowChangesDropped(int16_t w) {
  eachEntryOf(w, [](ReadingLogState::LogWindow& r) { r.inPictureOnly = false; });
}

void MetLogWindowGoing(int16_t w) {
  for (KnownLog& log : readingLogState().logs) {
    std::erase_if(log.windows, [&log, w](const ReadingLogState::LogWindow& r) {
      if (r.window != w || !holdsLogReadings(r)) return false;
      // A file that holds the readings and a No to the save question both
      // leave nothing unsaved.
      if (readingsInNoFile(r)) log.readingsDropped = true;
      return true;
    });
  }
}

bool MetLogReadingsUnsaved(const QString& log) {
  const KnownLog* known = MetFindKnownLog(log);
  return known != nullptr && unsaved(*known);
}

bool MetLogReadingsUnsaved() {
  const std::vector<KnownLog>& logs = readingLogState().logs;
  return std::any_of(logs.begin(), logs.end(), unsaved);
}

void MetLogOffered(const QString& log, bool offered) { MetKnownLog(log).offered = offered; }

bool MetLogCut(const QString& log) {
  const KnownLog* known = MetFindKnownLog(log);
  return known != nullptr && known->cut;
}

std::vector<QString> MetLogsNotOffered() {
  std::vector<QString> left;
  for (const QString& path : MetRecorderFilesOnDisk()) {
    const KnownLog* known = MetFindKnownLog(path);
    if (known != nullptr && known->offered) continue;
    if (MetLogHold(path)) left.push_back(path);
  }
  return left;
}

QString MetLogForNewRun() {
  for (int32_t n = 1; n <= kMaxReadingLogs; ++n) {
    const QString path = MetRecorderFileName(n);
    const KnownLog* known = MetFindKnownLog(path);
    const bool usable = known != nullptr ? known->offered && !unsaved(*known) : !QFile::exists(path);
    if (usable && hold(path, true)) {
      MetKnownLog(path).offered = true;
      return path;
    }
  }
  return QString();
}

QStringList MetSettleReadingLogs() {
  QStringList kept;
  for (KnownLog& log : readingLogState().logs) {
    // A log another copy took over, or that went from the disk, is not
    // this copy's to delete or to name.
    if (!log.offered || !log.hold.holds(log.path)) continue;
    if (unsaved(log)) {
      kept << log.path;
    } else {
      QFile::remove(log.path);
      log.hold.release();
    }
  }
  return kept;
}

}  // namespace zk
