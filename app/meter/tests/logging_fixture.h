// Logging runs against the simulated instrument into trend windows on an MDI
// area of the test's own: the waveform fetch fixture for the windows and the
// line, a fake clock for the intervals, and the repeated transfer played by
// the test: each wait advances the clock by the interval (plus what the test
// adds to that update) and hands the instrument the next values.
#pragma once

#include <sys/resource.h>

#include <QFile>
#include <cmath>
#include <csignal>
#include <deque>
#include <string>
#include <vector>

#include "meter/data/logging_state.h"
#include "meter/data/reading_table.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_writer.h"
#include "meter/meter_install.h"
#include "meter/tests/log_bytes.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/events/program_events.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/tests/fetch_fixture.h"
#include "zktest/data_folder.h"
#include "zktest/fake_clock.h"

namespace zk::testing {

// Five readings of an M42 that may be logged, as the query of all reports
// them: number, valid, input, unit, function, flag, value.
inline constexpr const char* kFiveReadings =
    "11,1,1,1,1,0,12345E-04,12,1,1,1,2,0,5000E-01,13,1,1,1,1,0,10E-01,"
    "21,1,2,2,1,0,-2500E-03,22,1,2,2,1,0,20E-01";

// The values of a trace's levels to four places; a level not measured
// stays WV_LEVEL_NOT_MEASURED.
inline std::vector<double> traceValues(int16_t t) {
  std::vector<double> out;
  const WvRecord* rec = WavTraceShownRecord(t);
  if (rec == nullptr) return out;
  WvCurve c = rec->curves[0];
  for (int32_t k = 0; k < c.count; ++k) {
    const int32_t level = libzkbase::GenElemsLongGet(&c.levelArray, k);
    out.push_back(level == WV_LEVEL_NOT_MEASURED
                      ? double(WV_LEVEL_NOT_MEASURED)
                      : std::round(libzksignal::WvLvlYval(level, rec) * 1e4) / 1e4);
  }
  return out;
}

// The file size limit of the process for its lifetime: a disk that takes
// no more than `bytes` in any one file. What goes past fails with EFBIG
// instead of the signal that would end the program.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  bool set() const { return set_; }

 private:
  rlimit before_{};
  sighandler_t handler_;
  bool set_ = false;
};

class LoggingTest : public FetchTest {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    meterState() = MeterState{};
    loggingState() = LoggingState{};
    readingLogState() = ReadingLogState{};
    MeterInstall();
    hooks_->sleepMs = [this](int32_t ms) { clock.advance(ms); };
    meter_->transferSettings = [this]() -> settings::TransferKeys& { return transfer; };
    meter_->startTransfer = [this](int16_t) { started = true; };
    QObject::connect(&programEvents(), &ProgramEvents::loggingUpdatesCounted, &listener,
                     [this](int32_t c) { updateCount = c; });
    meter_->stopTransfer = [this] { ++stops; };
    meter_->stopState = [this] { return stopState; };
    // The user presses Stop as soon as it is offered when the test says so.
    QObject::connect(&programEvents(), &ProgramEvents::stopOffered, &listener, [this](bool offered) {
      stopState = !offered ? int16_t{0} : pressStopWhenOffered ? int16_t{2} : int16_t{1};
    });
    meter_->waitNext = [this] {
      ++updateCount;
      if (transfer.acqMode == 0 && updateCount >= transfer.acqTimes) return false;
      if (steps.empty()) return false;
      const Step s = steps.front();
      steps.pop_front();
      clock.advance(int64_t{transfer.acqInterval} * 1000 + s.extraMs);
      values = s.values;
      return true;
    };
    // A box that nobody waits for is kept here rather than shown.
    msgBox_->showUnattended = [this](const MsgBoxRequest& r) { notWaitedFor.push_back(r.helpId); };
    transfer.acqMode = 1;
    transfer.acqTimes = 100;
    transfer.acqInterval = 10;
    transfer.newMode = 0;
    transfer.multiple = 1;
  }
  void TearDown() override {
    ZkrCloseLog();
    FetchTest::TearDown();
    readingLogState() = ReadingLogState{};
    loggingState() = LoggingState{};
    meterState() = MeterState{};
  }

  // An M42 (or `model`) whose query of all reports `readings` and whose
  // query of values answers the test's `values`.
  void startMeter(const std::string& readings, int16_t model = 8) {
    startModel(model, false);
    linkState().connected = true;
    content().readings = readings;
    sim->profile().handlers["QM"] = [this](sim::Instrument& i, const std::string& args) {
      return sim::accepted({sim::line(args.empty() ? i.profile().content.readings : values)});
    };
  }

  std::vector<int32_t> levels(int16_t t) const {
    std::vector<int32_t> out;
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr) return out;
    WvCurve c = rec->curves[0];
    for (int32_t k = 0; k < c.count; ++k) out.push_back(libzkbase::GenElemsLongGet(&c.levelArray, k));
    return out;
  }
  QByteArray logFile() const {
    QFile f(MetRecorderFileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  struct Step {
    std::string values;
    int64_t extraMs = 0;
  };
  zk::test::ScopedDataFolder data;
  zk::test::FakeClock clock;
  ScopedHooks<MeterHooks> meter_{meterHooks()};
  ScopedHooks<WaveformHooks> waveform_{waveformHooks()};
  settings::TransferKeys transfer;
  std::deque<Step> steps;
  std::string values;
  int32_t updateCount = 0;
  // Help ids (= text ids) of the boxes shown without waiting for an answer.
  std::vector<int32_t> notWaitedFor;
  int16_t stopState = 0;
  bool pressStopWhenOffered = false;
  int stops = 0;
  bool started = false;
  // Hears the announcements while the test runs.
  QObject listener;
};

}  // namespace zk::testing
