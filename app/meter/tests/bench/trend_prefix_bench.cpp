// Run by hand, in a Release build (a sanitizer's own bookkeeping would
// hide the program's): configure with -DZK_BENCHMARKS=ON, build
// trend_prefix_bench and start it. It writes a reading log of 1,000,000
// values twice, once through the decades (each value read at a prefix of
// its own, value_prefix folding every point) and once within one range
// (the same work with no prefix to find), restores each into its trend
// window and draws the texts a paint draws, then logs one update more at
// that length; it prints the times and their ratio.
#include <QString>
#include <chrono>
#include <cstdio>
#include <functional>

#include "meter/log/reading_log_writer.h"
#include "meter/restore/log_restore.h"
#include "meter/tests/logging_fixture.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/point_values.h"
#include "waveform/data/record_services.h"
#include "windows/lifecycle/window_closing.h"

namespace zk::testing {
namespace {

constexpr int32_t kPoints = 1'000'000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The texts a paint of the trace asks for: the columns' samples, the data
// block's extremes and a cursor's value.
void paintTexts(int16_t t) {
  QString unit;
  WavScaleYSampleTexts(t);
  WavScaleExtremeText(true, t, unit);
  WavScaleExtremeText(false, t, unit);
  WavScalePointText(0, 0, 0, t, unit);
}

class TrendPrefixBench : public LoggingTest {
 protected:
  // A log of one reading whose k-th value is valueAt(k), written as a run
  // writes it.
  QString writeLog(int32_t number, const std::function<WavDecimal(int32_t)>& valueAt) {
    const QString path = MetRecorderFileName(number);
    WvRecord live{};
    MetInitLogTrace(0, live, nullptr);
    const std::vector<const WvRecord*> header{&live};
    ZkrCreateLogOf(path, header, false);
    ReadingRecord reading;
    reading.logIndex = 0;
    for (int32_t k = 0; k < kPoints; ++k) {
      const WavDecimal d = valueAt(k);
      reading.value = d;
      reading.resolutionExp = d.exponent;
      const int32_t level = MetValueToLevel(live, reading, 0);
      MetTraceAppendLevel(live, level);
      ZkrPutValue(d);
      ZkrPutLevel(level);
    }
    ZkrCommitLog();
    ZkrCloseLog();
    WavRegRelease(live);
    return path;
  }

  struct Times {
    double restore = 0;
    double update = 0;
  };

  Times restoreAndUpdate(const QString& path, const WavDecimal& next) {
    Times times;
    readingLogState() = ReadingLogState{};
    auto start = Clock::now();
    EXPECT_EQ(ZkrRestoreLog(path), -1);
    const std::vector<int16_t> windows = waveformWindows();
    EXPECT_EQ(windows.size(), 1u);
    const int16_t t = windows.empty() ? int16_t{0} : WavWindow(windows[0])->firstTrace;
    paintTexts(t);
    times.restore = msSince(start);
    WvRecord& rec = *WavTraceShownRecord(t);
    ReadingRecord reading;
    reading.value = next;
    reading.resolutionExp = next.exponent;
    start = Clock::now();
    const int32_t level = MetValueToLevel(rec, reading, 0);
    MetTraceAppendLevel(rec, level);
    MetNoteWrittenValue(rec, reading, level, false);
    paintTexts(t);
    times.update = msSince(start);
    for (const int16_t w : windows) WindowClose(w);
    return times;
  }
};

TEST_F(TrendPrefixBench, RestoreAndOneUpdateOfAMillionPoints) {
  // 1.234 mV to 123.4 V and back, a decade a point.
  const QString through = writeLog(1, [](int32_t k) {
    const int32_t decade = k % 10 < 5 ? k % 10 : 10 - k % 10;
    return WavDecimal{1234 + k % 7, static_cast<int16_t>(-6 + decade)};
  });
  // Within one range: 1.000 V to 1.999 V.
  const QString within = writeLog(2, [](int32_t k) { return WavDecimal{1000 + k % 1000, -3}; });
  const Times a = restoreAndUpdate(through, WavDecimal{1235, -3});
  const Times b = restoreAndUpdate(within, WavDecimal{1235, -3});
  std::printf(
      "restore of %d points and its paint's texts: %.1f ms through the decades, %.1f ms within one "
      "range, ratio %.2f\n",
      kPoints, a.restore, b.restore, a.restore / b.restore);
  std::printf(
      "one update at that length: %.3f ms through the decades, %.3f ms within one range, ratio %.2f\n",
      a.update, b.update, a.update / b.update);
}

}  // namespace
}  // namespace zk::testing
