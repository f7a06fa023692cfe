// Logging runs against the simulated instrument: the trend windows and their
// traces, gaps for missed intervals, the reading log that every update
// commits and its restore, level for level, into the same traces; the
// interval raised by a slow trial; the readings panel as a picture.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>

#include <sys/resource.h>

#include <QApplication>
#include <QTimer>

#include "meter/dialogs/fm_mt_sel.h"
#include "meter/logging/logging_run.h"
#include "meter/restore/log_restore.h"
#include "meter/restore/log_windows.h"
#include "meter/tests/logging_fixture.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/locale/locale_values.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/fm_msg.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/document/window_get.h"
#include "waveform/views/data_block.h"
#include "waveform/views/waveform_paint.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_closing.h"
#include "zktest/dialog_driver.h"
#include "zktest/golden_image.h"
#include "zktest/test_child.h"

namespace {

using namespace zk;
using namespace zk::testing;

constexpr const char* kTwoReadings = "11,1,1,1,1,0,12345E-04,21,1,2,2,1,0,-2500E-03";
constexpr int32_t kNm = WV_LEVEL_NOT_MEASURED;
const char* const kParentDataFolder = "ZK_TEST_PARENT_DATA_FOLDER";
const char* const kKilled = "killed before the new log\n";
const char* const kKilledWhileLogging = "killed while logging\n";
const char* const kKilledInTheSecondRun = "killed while the second run logs\n";

void chooseAll() {
  zk::test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
}

std::vector<double> valuesOf(int16_t t) { return traceValues(t); }

// The level and repeat records of a log, in order.
QStringList levelRecords(const QByteArray& log) {
  QStringList out;
  for (const QString& r : LogRecords(log, true)) {
    if (r.startsWith("Level")) out << "L";
    if (r.startsWith("Repeat")) out << r;
    if (r == "Cut" || r == "End") out << r;
  }
  return out;
}

std::vector<int16_t> tracesOf(int16_t w) {
  std::vector<int16_t> out;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) { out.push_back(t); });
  return out;
}

class LoggingSimTest : public LoggingTest {
 protected:
  // The next start: the windows gone, the log offered for restoring and the
  // offer taken. True when the restore rebuilt windows.
  bool restoreAtNextStart() {
    for (int16_t w : waveformWindows()) WindowClose(w);
    readingLogState() = ReadingLogState{};
    questions.clear();
    answer = kMsgYes;
    const bool restored = ZkrRestoreLog(QString()) == -1;
    EXPECT_EQ(questions, std::vector<int32_t>{13940});
    return restored;
  }

  // A kill takes a process of its own: this test program started afresh
  // with one of its disabled tests, in this test's data folder. A fork of a
  // process whose toolkit threads run may block in painting for want of
  // them. Returns once the child was killed after saying `said`.
  void runChildToItsKill(const QString& test, const char* said) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kParentDataFolder, data.path());
    // What the killed child cannot remove lands in this test's folder.
    env.insert(QStringLiteral("TMPDIR"), data.path());
    QProcess child;
    zk::test::StartTestChild(child, test, env);
    ASSERT_TRUE(child.waitForFinished(240000));
    const QByteArray out = child.readAllStandardOutput();
    ASSERT_TRUE(out.contains(said)) << out.toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
  }
  // In the child: the parent's data folder is the one used.
  static void useParentDataFolder() {
    const QByteArray folder = qgetenv(kParentDataFolder);
    ASSERT_FALSE(folder.isEmpty());
    setenv("ZK_DATA_DIR", folder.constData(), 1);
  }
  static void sayAndDie(const char* said) {
    std::fputs(said, stdout);
    std::fflush(stdout);
    raise(SIGKILL);
  }
};

TEST_F(LoggingSimTest, MissedIntervalsBecomeGapsInTheTracesAndOneRepeatInTheLog) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  // Updates at 0 s and 10 s, then values fetched at 36 s (two intervals
  // missed, 6 s being more than half of one) and 62 s (one).
  steps = {{"12346E-04,-2400E-03", 0}, {"12350E-04,-2300E-03", 16000}, {"12351E-04,-2200E-03", 16000}};
  chooseAll();
  MetRunLogging();

  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  const std::vector<int16_t> traces = tracesOf(windows[0]);
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(valuesOf(traces[0]), (std::vector<double>{1.2345, 1.2346, kNm, kNm, 1.235, kNm, 1.2351}));
  EXPECT_EQ(valuesOf(traces[1]), (std::vector<double>{-2.5, -2.4, kNm, kNm, -2.3, kNm, -2.2}));
  const WvRecord* rec = WavTraceShownRecord(traces[0]);
  EXPECT_DOUBLE_EQ(rec->xPerPoint, 10);
  EXPECT_EQ(WvText(rec->xUnit), "s");
  EXPECT_EQ(rec->sourceKind, kFirstReadingKind + 1);

  EXPECT_EQ(levelRecords(logFile()), QStringList({"L", "L", "L", "L", "Repeat 2", "L", "Repeat 2", "L",
                                                  "Repeat 1", "L", "Repeat 1", "L", "End"}));
  EXPECT_EQ(stops, 1);
  // After the run the windows may be closed again and show no panel.
  EXPECT_EQ(WavWindow(windows[0])->readingsWindow, kWvFalse);

  // The log restored gives the same traces, level for level and scale for
  // scale.
  ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
  const std::vector<int16_t> after = waveformWindows();
  ASSERT_EQ(after.size(), 2u);
  const std::vector<int16_t> restored = tracesOf(after[1]);
  ASSERT_EQ(restored.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const WvRecord& live = *WavTraceShownRecord(traces[i]);
    const WvRecord& back = *WavTraceShownRecord(restored[i]);
    EXPECT_EQ(levels(restored[i]), levels(traces[i])) << i;
    EXPECT_DOUBLE_EQ(back.yPerLevel, live.yPerLevel) << i;
    EXPECT_DOUBLE_EQ(back.yOffset, live.yOffset) << i;
    EXPECT_EQ(back.yStepExp, live.yStepExp) << i;
    EXPECT_DOUBLE_EQ(back.xPerPoint, live.xPerPoint) << i;
    EXPECT_EQ(WvText(back.name), WvText(live.name)) << i;
    EXPECT_EQ(WvText(back.yUnit), WvText(live.yUnit)) << i;
    EXPECT_DOUBLE_EQ(back.yPerDiv, live.yPerDiv) << i;
    EXPECT_DOUBLE_EQ(back.yCentre, live.yCentre) << i;
    EXPECT_NEAR(back.date, live.date, 1.0 / 86400) << i;
  }
}

// An outage longer than what is left of a counted run fills the traces with
// gaps up to the count and no further, in the traces, the log and its
// restore, and the run ends there; a continuous run takes the whole outage
// and the value after it.
TEST_F(LoggingSimTest, AnOutageFillsACountedRunUpToItsCountOnly) {
  struct Case {
    const char* name;
    int16_t mode;
    std::vector<double> first;
    std::vector<double> second;
    QStringList log;
  };
  const Case cases[] = {
      {"five updates",
       0,
       {1.2345, 1.2346, kNm, kNm, kNm},
       {-2.5, -2.4, kNm, kNm, kNm},
       {"L", "L", "L", "L", "Repeat 2", "L", "Repeat 2", "L", "End"}},
      {"continuous",
       1,
       {1.2345, 1.2346, kNm, kNm, kNm, kNm, 1.235, 1.2351},
       {-2.5, -2.4, kNm, kNm, kNm, kNm, -2.3, -2.2},
       {"L", "L", "L", "L", "Repeat 4", "L", "Repeat 4", "L", "L", "L", "End"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transfer.acqMode = c.mode;
    transfer.acqTimes = 5;
    startMeter(kTwoReadings);
    values = "12345E-04,-2500E-03";
    // Updates at 0 s and 10 s, then values only at 60 s, four intervals
    // missed; a counted run has room for three of them.
    steps = {{"12346E-04,-2400E-03", 0}, {"12350E-04,-2300E-03", 40000}, {"12351E-04,-2200E-03", 0}};
    chooseAll();
    MetRunLogging();
    const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(valuesOf(traces[0]), c.first);
    EXPECT_EQ(valuesOf(traces[1]), c.second);
    EXPECT_EQ(levelRecords(logFile()), c.log);
    ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
    const std::vector<int16_t> restored = tracesOf(waveformWindows().back());
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(valuesOf(restored[0]), c.first);
    EXPECT_EQ(valuesOf(restored[1]), c.second);
    TearDown();
    SetUp();
  }
}

// A query that gets no answer leaves the answer owed, and the next query
// goes out only once that time is over: its value stands where its query
// went out, after the outage, which shows as one run of gaps.
TEST_F(LoggingSimTest, AValueAfterAnUnansweredQueryStandsWhenItsQueryWentOut) {
  transfer.acqInterval = 1;
  startMeter(kTwoReadings);
  // The instrument is given a second, and the clock goes on meanwhile:
  // it runs with the real one, set back to the whole second between
  // updates, so that only the waits for the instrument move it.
  linkState().shortTimeout = 1000;
  const auto realMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const int64_t realStart = realMs();
  int64_t setBack = 0;
  ScopedHooks<ClockHooks> running{clockHooks()};
  running->steadyMs = [fake = running->steadyMs, realStart, &setBack, realMs] {
    return fake() + realMs() - realStart - setBack;
  };
  running->now = [fake = running->now, realStart, &setBack, realMs] {
    return fake().addMSecs(realMs() - realStart - setBack);
  };
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}, {"12347E-04,-2300E-03", 0}, {"12348E-04,-2200E-03", 0}};
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    const int64_t since = ClockSteadyMs() - loggingState().startSteadyMs;
    setBack += since - (since + 500) / 1000 * 1000;
    // The instrument does not answer the second update's query.
    if (updateCount == 0) {
      sim::Fault silent;
      silent.silent = true;
      sim->setFault("QM", silent);
    }
    return wait();
  };
  chooseAll();
  MetRunLogging();
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  ASSERT_EQ(traces.size(), 2u);
  // The query at 1 s is not answered, the next goes out at 4 s.
  EXPECT_EQ(valuesOf(traces[0]), (std::vector<double>{1.2345, kNm, kNm, kNm, 1.2347, 1.2348}));
  EXPECT_EQ(valuesOf(traces[1]), (std::vector<double>{-2.5, kNm, kNm, kNm, -2.3, -2.2}));
  // The log gives the same back.
  const std::vector<double> live = valuesOf(traces[0]);
  ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
  EXPECT_EQ(valuesOf(tracesOf(waveformWindows().back()).at(0)), live);
}

// A value text that is no number leaves a gap in its trace, as a value
// not measured does, never a level of 0.
TEST_F(LoggingSimTest, AValueThatIsNoNumberIsLoggedAsNotMeasured) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"abc,-2400E-03", 0}, {"--5,1E99999", 0}, {"12350E-04,-2300E-03", 0}};
  chooseAll();
  MetRunLogging();
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(valuesOf(traces[0]), (std::vector<double>{1.2345, kNm, kNm, 1.235}));
  EXPECT_EQ(valuesOf(traces[1]), (std::vector<double>{-2.5, -2.4, kNm, -2.3}));
}

// The data block's time of a trend window is when its first level was
// taken, whatever the number of levels since.
TEST_F(LoggingSimTest, TheDataBlockTimeIsThatOfTheFirstLevel) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{values, 0}, {values, 0}, {values, 0}, {values, 0}};
  std::vector<QString> shown;
  const auto timeText = [this] {
    const int16_t t = tracesOf(waveformWindows().at(0)).at(0);
    return WavDataBlockTexts(t, false, 1, true).text[2];
  };
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    shown.push_back(timeText());
    return wait();
  };
  chooseAll();
  MetRunLogging();
  shown.push_back(timeText());
  const QString first = LangText(16903) + InstrFormatLongTime(loggingState().startTime);
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(shown, std::vector<QString>(shown.size(), first));
}

TEST_F(LoggingSimTest, FiveReadingsGetAWindowEachAndFourShareOne) {
  transfer.acqMode = 0;
  transfer.acqTimes = 1;
  startMeter(kFiveReadings);
  values = "12345E-04,5000E-01,10E-01,-2500E-03,20E-01";
  chooseAll();
  MetRunLogging();
  EXPECT_EQ(waveformWindows().size(), 5u);
  // The separate-window order: the last reading got the first window.
  EXPECT_LT(MetReading(5).logWindow, MetReading(1).logWindow);
  for (int16_t w : waveformWindows()) EXPECT_EQ(tracesOf(w).size(), 1u);

  TearDown();
  SetUp();
  transfer.acqMode = 0;
  transfer.acqTimes = 1;
  startMeter("11,1,1,1,1,0,12345E-04,12,1,1,1,2,0,5000E-01,13,1,1,1,1,0,10E-01,21,1,2,2,1,0,-2500E-03");
  values = "12345E-04,5000E-01,10E-01,-2500E-03";
  chooseAll();
  MetRunLogging();
  ASSERT_EQ(waveformWindows().size(), 1u);
  EXPECT_EQ(tracesOf(waveformWindows()[0]).size(), 4u);
}

// A full trace goes on in a new window for the same readings (the cap of
// 2^24 levels lowered for the test).
TEST_F(LoggingSimTest, AFullTraceGoesOnInANewWindow) {
  loggingState().maxLevels = 3;
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{values, 0}, {values, 0}, {values, 0}, {values, 0}};
  chooseAll();
  MetRunLogging();
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(levels(tracesOf(windows[0])[0]).size(), 3u);
  EXPECT_EQ(tracesOf(windows[1]).size(), 2u);
  EXPECT_EQ(MetReading(1).logWindow, windows[1]);
}

TEST_F(LoggingSimTest, ATrialUpdateSlowerThanTheIntervalRaisesIt) {
  transfer.acqInterval = 1;
  transfer.acqMode = 0;
  transfer.acqTimes = 2;
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  int calls = 0;
  sim->profile().handlers["QM"] = [&](sim::Instrument& i, const std::string& args) {
    if (args.empty()) return sim::accepted({sim::line(i.profile().content.readings)});
    // The second query of values is the trial update.
    if (++calls == 2) clock.advance(2500);
    return sim::accepted({sim::line(values)});
  };
  steps = {{values, 0}};
  chooseAll();
  MetRunLogging();
  EXPECT_EQ(transfer.acqInterval, 3);
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  EXPECT_DOUBLE_EQ(WavTraceShownRecord(traces[0])->xPerPoint, 3);
  EXPECT_DOUBLE_EQ(WavTraceShownRecord(traces[1])->xPerPoint, 3);
  EXPECT_EQ(levels(traces[0]).size(), 2u);
}

// The program stops while logging: the log holds every update up to its last
// commit; a record cut off after it restores nothing invented.
// A machine too slow to keep the pace queries late: each value goes to the
// interval nearest its query, whatever the second it falls in. Updates due
// every 2 s; the second one's query goes out `lateMs` after it was due.
TEST_F(LoggingSimTest, ALateQuerysValueGoesToTheIntervalNearestIt) {
  struct Case {
    int64_t lateMs;
    std::vector<double> first;
  };
  // clang-format off
  const Case cases[] = {
      {400,  {1.2345, 1.2346}},        // 2.4 s: the interval due at 2 s
      {900,  {1.2345, 1.2346}},        // 2.9 s
      {1400, {1.2345, kNm, 1.2346}},   // 3.4 s: 0.6 s before the one due at 4 s
      {1900, {1.2345, kNm, 1.2346}},   // 3.9 s
  };
  // clang-format on
  startMeter(kTwoReadings);
  transfer.acqInterval = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lateMs);
    values = "12345E-04,-2500E-03";
    steps = {{"12346E-04,-2400E-03", c.lateMs}};
    updateCount = 0;
    chooseAll();
    MetRunLogging();
    const std::vector<int16_t> windows = waveformWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(valuesOf(tracesOf(windows[0])[0]), c.first);
    for (const int16_t w : windows) WindowCloseUnread(w);
  }
}

TEST_F(LoggingSimTest, AnInterruptedLogRestoresEveryCommittedUpdateAndNothingMore) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}, {"12347E-04,-2300E-03", 0}, {"12348E-04,-2200E-03", 0}};
  QByteArray atCrash;
  std::vector<double> liveFirst;
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    // The third update has been committed when the program stops.
    if (updateCount == 2) {
      atCrash = logFile();
      liveFirst = valuesOf(tracesOf(waveformWindows().at(0))[0]);
    }
    return wait();
  };
  chooseAll();
  MetRunLogging();
  ASSERT_FALSE(atCrash.isEmpty());
  // The next level record was half written when the power went.
  ASSERT_TRUE(LogBytes().raw(atCrash).byte(13).byte(0x01).writeTo(MetRecorderFileName()));

  ASSERT_TRUE(restoreAtNextStart());
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  EXPECT_EQ(valuesOf(traces[0]), liveFirst);
  EXPECT_EQ(valuesOf(traces[0]).size(), 3u);
  EXPECT_EQ(valuesOf(traces[1]).size(), 3u);
  // The restore ran to its end: the log may go at shut-down.
  EXPECT_TRUE(MetLogsNotOffered().empty());
}

// The child of the kill: killed after its third update has been committed.
TEST_F(LoggingSimTest, DISABLED_ChildIsKilledWhileItLogs) {
  useParentDataFolder();
  if (HasFatalFailure()) return;
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}, {"12347E-04,-2300E-03", 0}, {"12348E-04,-2200E-03", 0}};
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    if (updateCount == 2) sayAndDie(kKilledWhileLogging);
    return wait();
  };
  chooseAll();
  MetRunLogging();
  ADD_FAILURE() << "the run ended without the kill";
}

// The program is killed while it logs: at the next start the offer comes and
// the traces hold every update up to the last commit.
TEST_F(LoggingSimTest, AKilledRunLeavesALogThatRestoresEveryCommittedUpdate) {
  runChildToItsKill(QStringLiteral("LoggingSimTest.DISABLED_ChildIsKilledWhileItLogs"), kKilledWhileLogging);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(restoreAtNextStart());
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  EXPECT_EQ(valuesOf(traces[0]), (std::vector<double>{1.2345, 1.2346, 1.2347}));
  EXPECT_EQ(valuesOf(traces[1]), (std::vector<double>{-2.5, -2.4, -2.3}));
}

// The child of the kill: a first run stopped and its window not saved, then
// a second run killed after its third update has been committed.
TEST_F(LoggingSimTest, DISABLED_ChildIsKilledWhileASecondRunLogs) {
  useParentDataFolder();
  if (HasFatalFailure()) return;
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}};
  chooseAll();
  MetRunLogging();
  values = "22345E-04,-1500E-03";
  steps = {{"22346E-04,-1400E-03", 0}, {"22347E-04,-1300E-03", 0}, {"22348E-04,-1200E-03", 0}};
  updateCount = 0;
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    if (updateCount == 2) sayAndDie(kKilledInTheSecondRun);
    return wait();
  };
  chooseAll();
  MetRunLogging();
  ADD_FAILURE() << "the run ended without the kill";
}

// Killed while a second run logs, the first run's readings never saved: the
// next start offers both runs, each restored into its own window.
TEST_F(LoggingSimTest, AKillWhileASecondRunLogsLeavesBothRunsToRestore) {
  runChildToItsKill(QStringLiteral("LoggingSimTest.DISABLED_ChildIsKilledWhileASecondRunLogs"),
                    kKilledInTheSecondRun);
  if (HasFatalFailure()) return;
  questions.clear();
  answer = kMsgYes;
  ASSERT_EQ(ZkrRestoreLog(QString()), -1);
  EXPECT_EQ(questions, std::vector<int32_t>(2, 13940));
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(valuesOf(tracesOf(windows[0])[0]), (std::vector<double>{1.2345, 1.2346}));
  EXPECT_EQ(valuesOf(tracesOf(windows[1])[0]), (std::vector<double>{2.2345, 2.2346, 2.2347}));
  EXPECT_EQ(valuesOf(tracesOf(windows[1])[1]), (std::vector<double>{-1.5, -1.4, -1.3}));
}

// The log a killed run left, which the user declined to restore when the
// next run started: three levels of one reading.
class EarlierLogTest : public LoggingSimTest {
 protected:
  void SetUp() override {
    LoggingSimTest::SetUp();
    ASSERT_TRUE(earlier().writeTo(MetRecorderFileName()));
    answer = kMsgNo;
    startMeter(kTwoReadings);
    values = "12345E-04,-2500E-03";
    steps = {{values, 0}};
  }
  static LogBytes earlier() {
    return LogBytes().header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3);
  }
  // At the next start the restore is offered and gives back the earlier
  // log's trace.
  void expectEarlierLogRestored() {
    EXPECT_EQ(logFile(), earlier().bytes());
    ASSERT_TRUE(restoreAtNextStart());
    ASSERT_EQ(waveformWindows().size(), 1u);
    EXPECT_EQ(levels(tracesOf(waveformWindows()[0]).at(0)), (std::vector<int32_t>{1, 2, 3}));
  }
};

// No room for the new log's header: the user hears once that the log
// cannot be written, and the earlier log is still there to restore.
TEST_F(EarlierLogTest, AFullDiskAtTheStartOfARunKeepsTheEarlierLog) {
  {
    const ScopedFileSizeLimit full(64);
    ASSERT_TRUE(full.set());
    chooseAll();
    MetRunLogging();
  }
  EXPECT_EQ(std::count(questions.begin(), questions.end(), 13960), 1);
  EXPECT_EQ(notWaitedFor, std::vector<int32_t>{13970});
  EXPECT_EQ(levels(tracesOf(waveformWindows().at(0))[0]).size(), 2u) << "logging went on";
  expectEarlierLogRestored();
}

// The child of the kill: killed once the trial update is done and before
// the new log is created.
TEST_F(EarlierLogTest, DISABLED_ChildIsKilledBeforeTheNewLogIsWritten) {
  useParentDataFolder();
  if (HasFatalFailure()) return;
  meter_->startTransfer = [](int16_t) { sayAndDie(kKilled); };
  chooseAll();
  MetRunLogging();
  ADD_FAILURE() << "the run ended without the kill";
}

TEST_F(EarlierLogTest, AKillBeforeTheNewLogIsWrittenKeepsTheEarlierLog) {
  runChildToItsKill(QStringLiteral("EarlierLogTest.DISABLED_ChildIsKilledBeforeTheNewLogIsWritten"), kKilled);
  if (HasFatalFailure()) return;
  expectEarlierLogRestored();
}

TEST_F(LoggingSimTest, TheRestoreOfferAsksOnlyForALogAndStopKeepsIt) {
  // No log, or a file that is not a log: nothing is asked or shown.
  answer = kMsgYes;
  EXPECT_EQ(ZkrRestoreLog(QString()), 0);
  ASSERT_TRUE(LogBytes().raw("not a log at all").writeTo(MetRecorderFileName()));
  EXPECT_EQ(ZkrRestoreLog(QString()), 0);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(MetLogsNotOffered().empty());

  // Declined: no window, and the log counts as offered.
  LogBytes log;
  log.header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3);
  ASSERT_TRUE(log.writeTo(MetRecorderFileName()));
  readingLogState() = ReadingLogState{};
  answer = kMsgNo;
  EXPECT_EQ(ZkrRestoreLog(QString()), 0);
  EXPECT_TRUE(waveformWindows().empty());
  EXPECT_TRUE(MetLogsNotOffered().empty());

  // Stop pressed while it restores: the log stays for the next start.
  readingLogState() = ReadingLogState{};
  answer = kMsgYes;
  pressStopWhenOffered = true;
  EXPECT_EQ(ZkrRestoreLog(QString()), -1);
  EXPECT_EQ(MetLogsNotOffered(), std::vector<QString>{MetRecorderFileName()});
  ASSERT_EQ(waveformWindows().size(), 1u);
  EXPECT_EQ(levels(tracesOf(waveformWindows()[0])[0]).size(), 1u);
  EXPECT_TRUE(MetSettleReadingLogs().isEmpty()) << "kept, and not told";
  EXPECT_TRUE(QFile::exists(MetRecorderFileName()));
}

TEST_F(LoggingSimTest, DamagedHeadersAreRefusedWithoutWindows) {
  struct Case {
    const char* name;
    LogBytes log;
    std::vector<int32_t> messages;
  };
  const Case cases[] = {
      {"no readings", LogBytes().header(0, true).level(1), {13800}},
      {"five traces in one window", LogBytes().header(5, true).level(1), {13950}},
      {"a window for each of 255 readings", LogBytes().header(255, false).level(1), {13950}},
  };
  for (const Case& c : cases) {
    questions.clear();
    ASSERT_TRUE(c.log.writeTo(MetRecorderFileName()));
    EXPECT_EQ(ZkrRestoreLog(MetRecorderFileName()), 0) << c.name;
    EXPECT_TRUE(waveformWindows().empty()) << c.name;
    EXPECT_EQ(questions, c.messages) << c.name;
  }
}

// An outage long enough to fill the traces: the log holds one repeat record
// up to the cap (lowered for the test), and its restore gives every level
// back, the cap's last one too.
TEST_F(LoggingSimTest, GapsUpToTheCapOfATraceRestoreLevelForLevel) {
  constexpr int32_t kCap = 3000;
  loggingState().maxLevels = kCap;
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0}, {"12347E-04,-2300E-03", int64_t{kCap} * 10000}};
  chooseAll();
  MetRunLogging();
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  ASSERT_EQ(traces.size(), 2u);
  std::vector<double> full{1.2345, 1.2346};
  full.resize(kCap, kNm);
  EXPECT_EQ(valuesOf(traces[0]), full);
  EXPECT_EQ(levelRecords(logFile()),
            QStringList({"L", "L", "L", "L", QStringLiteral("Repeat %1").arg(kCap - 3), "L",
                         QStringLiteral("Repeat %1").arg(kCap - 3), "L", "End"}));

  ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
  const std::vector<int16_t> restored = tracesOf(waveformWindows().back());
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(levels(restored[0]), levels(traces[0]));
  EXPECT_EQ(levels(restored[1]), levels(traces[1]));
}

// A reading log of a few bytes whose repeat record claims millions of
// levels, opened with File > Open: the restore takes what the trace holds
// in time and memory in proportion to it, and a claim beyond the trace is
// damage that ends reading. Timed in a child, which a restore that runs
// away cannot hold up for long.
TEST_F(LoggingSimTest, DISABLED_ChildRestoresLogsWithMillionsOfGaps) {
  struct Case {
    const char* name;
    LogBytes log;
    std::vector<int32_t> points;
    std::vector<int32_t> messages;
    int16_t restored;  // read whole (-1), or up to a damaged update
  };
  const Case cases[] = {
      // What a run writes when an outage fills the trace after its first
      // value; the record after the full trace is not read.
      {"gaps up to the cap",
       LogBytes().header(1, false).level(7).byte(15).number(kTrendMaxLevels - 2, 4).level(kNm).level(8),
       {kTrendMaxLevels},
       {},
       -1},
      // Damage: the update that claims them is told and not kept.
      {"gaps beyond the cap",
       LogBytes().header(2, true).level(7).level(7).byte(15).number(INT32_MAX, 4).level(8).level(9),
       {1, 1},
       {13945},
       kRestoredInPart},
  };
  for (const Case& c : cases) {
    for (int16_t w : waveformWindows()) WindowClose(w);
    questions.clear();
    const QString path = data.path() + "/gaps.zkr";
    ASSERT_TRUE(c.log.writeTo(path));
    ASSERT_EQ(ZkrRestoreLog(path), c.restored) << c.name;
    EXPECT_EQ(questions, c.messages) << c.name;
    ASSERT_EQ(waveformWindows().size(), 1u) << c.name;
    const std::vector<int16_t> traces = tracesOf(waveformWindows()[0]);
    ASSERT_EQ(traces.size(), c.points.size()) << c.name;
    for (size_t i = 0; i < traces.size(); ++i) {
      const WvRecord& rec = *WavTraceShownRecord(traces[i]);
      EXPECT_EQ(rec.points, c.points[i]) << c.name << " " << i;
      const CurveSamples samples = WavCurveRead(rec.curves[0]);
      ASSERT_EQ(samples.size(), c.points[i]) << c.name << " " << i;
      if (samples.size() == 0) continue;
      EXPECT_EQ(samples.levels[0], 7) << c.name << " " << i;
      EXPECT_EQ(std::count(samples.levels.begin(), samples.levels.end(), kNm), samples.size() - 1)
          << c.name << " " << i;
    }
  }
}

TEST_F(LoggingSimTest, ALogWithMillionsOfGapsRestoresWithinSeconds) {
  // Seconds enough for a loaded machine; a restore that copies the trace
  // for every few levels takes many minutes.
  constexpr int kBoundMs = 60000;
  QProcess child;
  zk::test::StartTestChild(child,
                           QStringLiteral("LoggingSimTest.DISABLED_ChildRestoresLogsWithMillionsOfGaps"));
  if (!child.waitForFinished(kBoundMs)) {
    child.kill();
    child.waitForFinished();
    FAIL() << "the restores took more than " << kBoundMs / 1000 << " s";
  }
  const QByteArray said = child.readAllStandardOutput();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
}

// The windows a restore made before it failed hold nothing to save: they
// close without a question, and the user's windows stay.
TEST_F(LoggingSimTest, AFailedRestoreClosesItsWindowsWithoutAsking) {
  for (int16_t i = 1; i < kWvWindows; ++i) {
    bool overwrite = false;
    const int16_t source = 0;
    ASSERT_NE(
        WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, std::span(&source, 1)), 0);
  }
  const std::vector<int16_t> before = waveformWindows();
  ASSERT_EQ(before.size(), static_cast<size_t>(kWvWindows - 1));
  LogBytes log;
  log.header(3, false).byte(9).level(1).level(2).level(3);
  ASSERT_TRUE(log.writeTo(MetRecorderFileName()));
  questions.clear();
  // No to taking over the oldest window for the second reading.
  answer = kMsgNo;
  EXPECT_EQ(ZkrRestoreLog(MetRecorderFileName()), 0);
  EXPECT_EQ(waveformWindows(), before);
  EXPECT_EQ(questions.size(), 1u) << "only the question about the oldest window";
}

TEST_F(LoggingSimTest, TheReadingsPanelAlignsTheValuesOnTheirPointInTheUsersSeparator) {
  struct Case {
    QChar separator;
    const char* golden;
  };
  const LocaleValues saved = localeValues();
  for (const Case& c : {Case{u'.', "readings-panel"}, Case{u',', "readings-panel-comma"}}) {
    LocaleValues locale = saved;
    locale.decimalSep = c.separator;
    locale.thousandSep = c.separator == u',' ? u'.' : u',';
    setLocaleValues(locale);
    startMeter(kTwoReadings);
    values = "125E-01,-325E-02";
    steps = {{values, 0}};
    QImage picture;
    meter_->waitNext = [&] {
      const int16_t w = waveformWindows().at(0);
      PictureBox box;
      WindowBaseGraphSizeSet(520, 300, w);
      PbSetSizePixels(box, 520, 300);
      WvWindow& win = *WavWindow(w);
      win.outputRect = {0, 0, 519, 299};
      box.setBackColour(static_cast<uint32_t>(win.colBg));
      PbClear(box);
      WavPaint(box, w, true);
      picture = box.picture().copy();
      return false;
    };
    chooseAll();
    MetRunLogging();
    setLocaleValues(saved);
    // The display value keeps its point; only the panel shows the user's.
    EXPECT_TRUE(MetReading(1).valueDisplay.contains(u'.')) << c.golden;
    EXPECT_TRUE(zk::test::MatchesGolden(picture, QString::fromLatin1(c.golden)));
    TearDown();
    SetUp();
  }
}

// The data block of a readings window makes room in places 1 and 3 for the
// widest logged value, parts split at the point; places 2 and 4 and columns
// already wider keep their widths.
TEST_F(LoggingSimTest, TheDataBlockWidensPlacesOneAndThreeForTheLoggedValues) {
  PictureBox box;
  PbSetSizePixels(box, 200, 100);
  loggingState().maxFractionDigits = 3;
  const int32_t integer = PbTextWidth(box, QStringLiteral("-0000"));
  const int32_t fraction = PbTextWidth(box, QStringLiteral(".000"));
  std::array<int32_t, 4> integers{1, 1, 1000, 1};
  std::array<int32_t, 4> fractions{1, 1, 1, 1000};
  waveformHooks().alignValueColumns(box, integers, fractions);
  EXPECT_EQ(integers, (std::array<int32_t, 4>{integer, 1, 1000, 1}));
  EXPECT_EQ(fractions, (std::array<int32_t, 4>{fraction, 1, fraction, 1000}));
}

// Once the log cannot be written the user hears it once, and logging goes
// on into the traces.
TEST_F(LoggingSimTest, ALogThatCannotBeWrittenIsToldOnceWhileLoggingGoesOn) {
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{values, 0}, {values, 0}, {values, 0}};
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    // The disk went away after the first update.
    if (updateCount == 0) readingLogState().pending = 1;
    return wait();
  };
  chooseAll();
  questions.clear();
  MetRunLogging();
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(notWaitedFor, std::vector<int32_t>{13970});
  const std::vector<int16_t> traces = tracesOf(waveformWindows().at(0));
  EXPECT_EQ(levels(traces[0]).size(), 4u);
  EXPECT_EQ(levels(traces[1]).size(), 4u);
}

// The message boxes standing on the screen with `text`; modal: the one a
// caller waits for.
std::vector<FmMsg*> boxesShowing(const QString& text, bool modal) {
  std::vector<FmMsg*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = dynamic_cast<FmMsg*>(w);
    if (box != nullptr && box->isVisible() && box->isModal() == modal && box->LbMsg->text().contains(text))
      out.push_back(box);
  }
  return out;
}

// A run logged unattended whose disk fills after its first update: the
// warning comes up as a real box, nobody answers it, and the run queries on
// at its pace into the windows while it stands. The log holds the readings
// up to the last one the disk took, and says so.
TEST_F(LoggingSimTest, AFullDiskIsToldByAWarningThatDoesNotHoldTheRun) {
  const QString warning = QStringLiteral("The reading log file cannot be written.");
  startMeter(kTwoReadings);
  values = "12345E-04,-2500E-03";
  steps = {{"12346E-04,-2400E-03", 0},
           {"12347E-04,-2300E-03", 0},
           {"12348E-04,-2200E-03", 0},
           {"12349E-04,-2100E-03", 0}};
  const MsgBoxHooks scripted = msgBoxHooks();
  msgBox_->answer = nullptr;
  msgBox_->showUnattended = nullptr;
  // A box the run waits for would hold it until somebody pressed OK: after
  // a while the test does, and says so.
  bool held = false;
  QTimer person;
  person.setSingleShot(true);
  QObject::connect(&person, &QTimer::timeout, [&] {
    for (FmMsg* box : boxesShowing(warning, true)) {
      held = true;
      QTest::mouseClick(box->BtOk, Qt::LeftButton);
    }
  });
  std::unique_ptr<ScopedFileSizeLimit> full;
  int updatesWhileItStands = 0;
  QByteArray logAtTheFull;
  auto wait = meter_->waitNext;
  meter_->waitNext = [&] {
    if (updateCount == 0) {
      logAtTheFull = logFile();
      full = std::make_unique<ScopedFileSizeLimit>(static_cast<rlim_t>(logAtTheFull.size()));
      person.start(3000);
    } else if (!boxesShowing(warning, false).empty()) {
      ++updatesWhileItStands;
    }
    return wait();
  };
  chooseAll();
  MetRunLogging();
  ASSERT_TRUE(full && full->set());
  full.reset();
  EXPECT_FALSE(held) << "the warning held the run until OK was pressed";
  EXPECT_EQ(updatesWhileItStands, 4) << "updates while the warning stood";
  const std::vector<double> live = valuesOf(tracesOf(waveformWindows().at(0))[0]);
  EXPECT_EQ(live, (std::vector<double>{1.2345, 1.2346, 1.2347, 1.2348, 1.2349}));
  EXPECT_EQ(logFile(), logAtTheFull) << "the log grew past the full disk";
  EXPECT_TRUE(MetLogCut(MetRecorderFileName()));
  EXPECT_EQ(MetSettleReadingLogs(), QStringList{MetRecorderFileName()});
  for (FmMsg* box : boxesShowing(warning, false)) box->close();
  msgBoxHooks() = scripted;

  // The bytes the disk refused wait in the stream's buffer, which the next
  // open in this process commits once the disk has room: a start of its
  // own would not, so the log holds one update or, here, two.
  ASSERT_TRUE(restoreAtNextStart());
  const std::vector<double> restored = valuesOf(tracesOf(waveformWindows().at(0))[0]);
  ASSERT_FALSE(restored.empty());
  EXPECT_LT(restored.size(), 3u);
  EXPECT_EQ(restored,
            std::vector<double>(live.begin(), live.begin() + static_cast<ptrdiff_t>(restored.size())));
}

}  // namespace
