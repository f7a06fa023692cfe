#include "meter/restore/log_windows.h"

#include <QFile>
#include <algorithm>

#include "meter/log/reading_log_writer.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

using KnownLog = ReadingLogState::KnownLog;

bool holdsLogReadings(const ReadingLogState::LogWindow& r) {
  return WindowSlotUsed(r.window) && WindowSerial(r.window) == r.serial;
}

bool unsaved(const KnownLog& log) {
  return log.readingsDropped || std::any_of(log.windows.begin(), log.windows.end(), [](const auto& r) {
           return holdsLogReadings(r) && WindowIsModified(r.window);
         });
}

const KnownLog* knownLog(const QString& path) {
  const std::vector<KnownLog>& logs = readingLogState().logs;
  const auto found =
      std::find_if(logs.begin(), logs.end(), [&path](const KnownLog& l) { return l.path == path; });
  return found == logs.end() ? nullptr : &*found;
}

}  // namespace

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

void MetLogWindowGoing(int16_t w) {
  for (KnownLog& log : readingLogState().logs) {
    std::erase_if(log.windows, [&log, w](const ReadingLogState::LogWindow& r) {
      if (r.window != w || !holdsLogReadings(r)) return false;
      // Saving and a No to the save question both clear the flag.
      if (WindowIsModified(w)) log.readingsDropped = true;
      return true;
    });
  }
}

bool MetLogReadingsUnsaved(const QString& log) {
  const KnownLog* known = knownLog(log);
  return known != nullptr && unsaved(*known);
}

bool MetLogReadingsUnsaved() {
  const std::vector<KnownLog>& logs = readingLogState().logs;
  return std::any_of(logs.begin(), logs.end(), unsaved);
}

void MetLogOffered(const QString& log, bool offered) { MetKnownLog(log).offered = offered; }

std::vector<QString> MetLogsNotOffered() {
  std::vector<QString> left;
  for (const QString& path : MetRecorderFilesOnDisk()) {
    const KnownLog* known = knownLog(path);
    if (known == nullptr || !known->offered) left.push_back(path);
  }
  return left;
}

QString MetLogForNewRun() {
  for (int32_t n = 1; n <= kMaxReadingLogs; ++n) {
    const QString path = MetRecorderFileName(n);
    const KnownLog* known = knownLog(path);
    const bool taken = known != nullptr ? !known->offered || unsaved(*known) : QFile::exists(path);
    if (!taken) return path;
  }
  return QString();
}

QStringList MetSettleReadingLogs() {
  QStringList kept;
  for (const KnownLog& log : readingLogState().logs) {
    if (!log.offered) continue;
    if (unsaved(log)) {
      kept << log.path;
    } else {
      QFile::remove(log.path);
    }
  }
  return kept;
}

}  // namespace zk
