// Run by hand, in a RelWithDebInfo or Release build (a sanitizer's own
// bookkeeping would hide the program's): configure with -DZK_BENCHMARKS=ON,
// build logging_memory_bench and start it. A P52B logs its three readings
// through the simulated instrument for 100,000 updates, the clock made to
// run as fast as the line allows; the resident memory is printed after
// 1,000 updates, every 10,000 and after 100,000. The readings need 12 bytes an update in
// their traces and a few in the reading log's buffers; what the program
// keeps beyond that shows as the growth per update.
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <string>

#include "meter/dialogs/fm_mt_sel.h"
#include "meter/logging/logging_run.h"
#include "meter/tests/logging_fixture.h"
#include "zktest/dialog_driver.h"

namespace zk::testing {
namespace {

constexpr int32_t kP52B = 19;
constexpr int32_t kEarly = 1000;
constexpr int32_t kUpdates = 100000;
// Between, the figure every so often shows whether the growth is steady.
constexpr int32_t kReport = 10000;

// The resident memory of this process in kilobytes.
long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// Three values that move a little with every update, as a live circuit's do.
std::string valuesAt(int32_t update) {
  char text[96];
  std::snprintf(text, sizeof text, "+%.3fE+00,-%.1fE-03,+%.3fE+00", 1.2 + (update % 97) * 0.001,
                250.0 + (update % 89) * 0.1, 1.4 + (update % 83) * 0.001);
  return text;
}

class LoggingMemoryBench : public LoggingTest {};

TEST_F(LoggingMemoryBench, ResidentMemoryAfterAThousandAndAHundredThousandUpdates) {
  startMeter("11,1,1,1,1,0,+1.234E+00,21,1,2,1,1,0,-250.0E-03,31,1,1,1,0,0,+1.484E+00", kP52B);
  transfer.acqInterval = 1;
  transfer.acqMode = 1;
  values = valuesAt(0);
  long early = 0;
  int32_t updates = 0;
  meter_->waitNext = [&] {
    ++updates;
    if (updates == kEarly || updates % kReport == 0) {
      const long now = residentKb();
      if (updates == kEarly) early = now;
      std::printf("resident after %d updates: %ld kB\n", updates, now);
      std::fflush(stdout);
    }
    if (updates >= kUpdates) return false;
    clock.advance(1000);
    values = valuesAt(updates);
    // The simulated instrument runs in this process: its record of every
    // byte it heard is not the program's.
    sim->forgetHeard();
    return true;
  };
  zk::test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  MetRunLogging();
  const long late = residentKb();
  std::printf("resident after %d updates: %ld kB\n", updates, late);
  std::printf("growth: %.1f bytes an update\n",
              static_cast<double>(late - early) * 1024.0 / static_cast<double>(updates - kEarly));
  ASSERT_EQ(updates, kUpdates);
}

}  // namespace
}  // namespace zk::testing
