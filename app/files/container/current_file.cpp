#include "files/container/current_file.h"

#include "files/paths/last_path.h"
#include "services/core/clock/clock.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

struct CurrentFile {
  QString name;
  double stamp = 0;
};

CurrentFile& current() {
  static CurrentFile file;
  return file;
}

// Days since 30 December 1899, the program's day numbers; two saves within
// one millisecond would share a stamp, so the next one moves on.
double newStamp() {
  constexpr double kMsPerDay = 86400000.0;
  constexpr double kEpochDay = 25569.0;
  double stamp = static_cast<double>(ClockNow().toMSecsSinceEpoch()) / kMsPerDay + kEpochDay;
  if (stamp <= current().stamp) stamp = current().stamp + 1.0 / kMsPerDay;
  return stamp;
}

}  // namespace

QString ZkfCurrentFileName() { return current().name; }

double ZkfCurrentFileStamp() { return current().name.isEmpty() ? 0.0 : current().stamp; }

void ZkfSetCurrentFile(const QString& path) {
  current().name = FileNameOf(path);
  current().stamp = newStamp();
  WindowStoredCountReset();
}

}  // namespace zk
