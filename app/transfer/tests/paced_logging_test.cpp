// The meter's logging paced by the repeated transfer, against the simulated
// instrument, seen as the user sees it: the panel, Edit > Copy Data of the
// trend and of the window its reading log restores, and a script's reading.
// Every wait the program takes between updates moves a fake clock at once;
// what the instrument takes (its silence, the time-outs it causes) passes
// on the real one as well.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cmath>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/table/table_export.h"
#include "meter/commands/dde_reading.h"
#include "meter/logging/logging_run.h"
#include "meter/panel/readings_panel.h"
#include "meter/restore/log_restore.h"
#include "meter/tests/logging_fixture.h"
#include "services/ui/commands/dde_statuses.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_state.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"
#include "windows/lifecycle/window_closing.h"

namespace {

using namespace zk;
using namespace zk::testing;

// One point of a copied trend table: its time and its value as written.
struct CopiedPoint {
  double time = 0;
  QString value;
  bool operator==(const CopiedPoint&) const = default;
};

std::ostream& operator<<(std::ostream& o, const CopiedPoint& p) {
  return o << p.time << " s: " << p.value.toStdString();
}

class PacedLoggingTest : public LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    transferState() = TransferState{};
    transfer_->menuStopState = [] { return kTransferStopIdle; };
    transfer_->interactive = [] { return true; };
    // The meter's transfer as the wiring gives it.
    meter_->transferSettings = []() -> settings::TransferKeys& { return transferState().current; };
    meter_->startTransfer = [this](int16_t items) {
      MultransStart(kTransferMeter, items);
      logging = true;
    };
    meter_->waitNext = [this] {
      if (beforeWait) beforeWait();
      return MultransWaitNext();
    };
    meter_->stopTransfer = MultransStop;
    QObject::connect(&programEvents(), &ProgramEvents::loggingUpdatesCounted, &listener,
                     [](int32_t updates) { transferState().updateCount = updates; });
    hooks_->intervalSlice = [this](int32_t ms) { clock.advance(ms); };
    // A sleep wakes a little late, as the system's does.
    hooks_->sleepMs = [this](int32_t ms) { clock.advance(ms + kSleepLateMs); };
    copy_->saveTable = [](const QString& path, int16_t w) {
      WindowList list;
      list.append(w);
      return CsvSaveTxt(path, list, TableMode::kCopy);
    };
    // The real time that passes is added to the fake clock's.
    real.start();
    running->steadyMs = [this] { return fake.steadyMs() + real.elapsed(); };
    running->now = [this] { return fake.now().addMSecs(real.elapsed()); };
  }
  void TearDown() override {
    transferState() = TransferState{};
    LoggingTest::TearDown();
  }

  // A run of `times` updates `interval` seconds apart of the model's only
  // reading, which the query of all reports as `readings`; each query of
  // values answers the next of `answers`, the last one for ever.
  void runLogging(int16_t model, const std::string& readings, std::vector<std::string> answers, int16_t times,
                  int16_t interval) {
    answered = 0;
    queried.clear();
    sent.clear();
    logging = false;
    startMeter(readings, model);
    sim->profile().handlers["QM"] = [this, answers](sim::Instrument& i, const std::string& args) {
      if (args.empty()) return sim::accepted({sim::line(i.profile().content.readings)});
      const std::string& value = answers[std::min(answered, answers.size() - 1)];
      ++answered;
      if (logging) {
        queried.push_back(ClockSteadyMs() - loggingState().startSteadyMs);
        sent.push_back(meterState().latestValuesSteadyMs - loggingState().startSteadyMs);
      }
      return sim::accepted({sim::line(value)});
    };
    transferState().current = {kAcqSingle, times, interval, kNewModeNew, kMultipleYes};
    MetRunLogging();
  }

  // The points of the copied table of a window's only trace.
  static std::vector<CopiedPoint> copiedPoints(int16_t w) {
    std::vector<CopiedPoint> points;
    EXPECT_TRUE(ClipCopyData(w));
    for (const QString& line : QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"))) {
      const QStringList fields = line.split(u'\t');
      bool number = false;
      const double time = fields.size() == 2 ? fields[0].toDouble(&number) : 0;
      if (number) points.push_back({time, fields[1]});
    }
    return points;
  }

  // The window a file of `name` in the data folder holding window w opens
  // into, after every window closed.
  int16_t reopened(int16_t w, const QString& name) {
    QString path = data.path() + u'/' + name;
    WindowList list;
    list.append(w);
    EXPECT_TRUE(FileSaveByExt(path, kFileTypeTable, list, false)) << name.toStdString();
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    for (int16_t o : waveformWindows()) WindowClose(o);
    EXPECT_EQ(FileOpenByExt(path, true), -1) << name.toStdString();
    const std::vector<int16_t> windows = waveformWindows();
    return windows.size() == 1 ? windows[0] : int16_t{0};
  }

  // The window the reading log restores into, made as at the next start.
  int16_t restoredWindow() {
    for (int16_t w : waveformWindows()) WindowClose(w);
    readingLogState() = ReadingLogState{};
    EXPECT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
    const std::vector<int16_t> windows = waveformWindows();
    return windows.size() == 1 ? windows[0] : int16_t{0};
  }

  // What a script's "Reading" receives for the reading `id` while the
  // instrument answers `value`.
  QString scriptReading(int16_t id, const std::string& value) {
    sim->profile().handlers["QM"] = [value](sim::Instrument& i, const std::string& args) {
      return sim::accepted({sim::line(args.empty() ? i.profile().content.readings : value)});
    };
    meter_->scriptCommandRunning = [] { return true; };
    DdeReadingIds ids{};
    ids[0] = id;
    QString text;
    EXPECT_EQ(MetGetReadingsForDde(ids, false, text), kDdeStatusDone) << value;
    meter_->scriptCommandRunning = [] { return false; };
    const QStringList fields = text.split(u'\t');
    return fields.size() == 3 ? fields[1] : text;
  }

  static constexpr int32_t kSleepLateMs = 5;
  ScopedHooks<TransferHooks> transfer_{transferHooks()};
  ScopedHooks<ClipboardHooks> copy_{clipboardHooks()};
  const ClockHooks fake = clockHooks();
  ScopedHooks<ClockHooks> running{clockHooks()};
  QElapsedTimer real;
  // Run before each wait for the next update.
  std::function<void()> beforeWait;
  bool logging = false;
  std::size_t answered = 0;
  // When the instrument heard each query of the run's updates, and when
  // the program had timed it as sent, in milliseconds since the run began.
  std::vector<int64_t> queried;
  std::vector<int64_t> sent;
};

// A value sits in the trend and in its log at the time its query went out,
// also after the instrument was silent for longer than the interval: the
// outage shows as gaps, and no query catches up in between and pushes the
// values after it an interval late. The instrument, given `timeoutMs`, fails
// to answer the second update's query, and the answer it owes is waited for
// as long again: the outage ends shortly before or after an update is due.
TEST_F(PacedLoggingTest, EachValueStandsWhenItsQueryWentOutAlsoAfterAnOutage) {
  struct Case {
    int32_t timeoutMs;
    std::vector<std::size_t> notMeasured;
  };
  for (const Case& c : {Case{1700, {1, 2}}, Case{2500, {1, 2, 3}}}) {
    SCOPED_TRACE(c.timeoutMs);
    linkState().shortTimeout = c.timeoutMs;
    int waits = 0;
    beforeWait = [&] {
      if (++waits != 1) return;
      sim::Fault silent;
      silent.silent = true;
      sim->setFault("QM", silent);
    };
    std::vector<std::string> answers;
    for (int k = 0; k < 20; ++k) answers.push_back("+1." + std::to_string(200 + k) + "E+00");
    runLogging(26, "11,1,1,1,1,0,+1.201E+00", answers, 8, 2);

    const std::vector<int16_t> windows = waveformWindows();
    ASSERT_EQ(windows.size(), 1u);
    const std::vector<CopiedPoint> live = copiedPoints(windows[0]);
    ASSERT_EQ(live.size(), 8u);
    std::vector<std::size_t> notMeasured;
    for (std::size_t i = 0; i < live.size(); ++i) {
      EXPECT_DOUBLE_EQ(live[i].time, 2.0 * double(i));
      bool number = false;
      const double v = live[i].value.toDouble(&number);
      if (!number) {
        notMeasured.push_back(i);
        continue;
      }
      // The value tells which answer it was: the window and the trial took
      // the first two.
      const auto k = std::size_t(std::lround((v - 1.2) * 1000)) - 2;
      ASSERT_LT(k, queried.size()) << live[i];
      // The value stands at the interval nearest to when the program sent
      // its query, half an interval from it at most however late a loaded
      // machine sent it; and that time is the query's: taken before the
      // instrument heard it, and not before the wait for an owed answer.
      EXPECT_LE(std::fabs(live[i].time - double(sent[k]) / 1000), 1.0)
          << live[i] << ", sent at " << sent[k] << " ms";
      EXPECT_LE(sent[k], queried[k]) << live[i];
      EXPECT_LT(queried[k] - sent[k], 1000)
          << live[i] << ", sent at " << sent[k] << " ms, heard at " << queried[k];
    }
    // The silent query and the updates the outage took.
    EXPECT_EQ(notMeasured, c.notMeasured);
    EXPECT_EQ(copiedPoints(restoredWindow()), live);
    TearDown();
    SetUp();
  }
}

// The instrument writes the digits its display shows, zeros included, and
// each value brings its own: the panel, the copied trend, the copy of its
// restored log and a script's reading all hold the digits the instrument
// wrote, whatever the value the list of readings carried when logging began
// (a zero it wrote, fewer digits than it shows, or an overload).
TEST_F(PacedLoggingTest, LoggedValuesKeepTheDigitsTheInstrumentWrote) {
  struct Family {
    const char* name;
    int16_t model;
    const char* reading;  // the reading's groups before its value
  };
  const Family families[] = {
      {"M42 second display", 8, "31,1,3,10,4,0,"},
      {"P52B", 19, "11,1,1,1,1,0,"},
      {"P59B", 23, "11,1,1,1,1,0,"},
      {"R31C", 26, "21,1,2,1,1,0,"},
  };
  // A value as the instrument wrote it, as the panel shows it (its unit
  // aside) and as a number text (the copies and the script).
  struct Value {
    std::string written;
    QString panel;
    QString number;
  };
  struct Run {
    const char* listed;
    std::vector<Value> values;
  };
  const Run runs[] = {
      {"-250.0E-03",
       {{"-251.7E-03", "-251.7", "-2.517E-01"},
        {"-248.3E-03", "-248.3", "-2.483E-01"},
        {"-250.0E-03", "-250.0", "-2.500E-01"}}},
      {"+1.200E+00",
       {{"+1.234E+00", "+1.234", "1.234E+00"},
        {"+1.267E+00", "+1.267", "1.267E+00"},
        {"+1.251E+00", "+1.251", "1.251E+00"}}},
      {"+1.2E+00", {{"+1.234E+00", "+1.234", "1.234E+00"}, {"+1.267E+00", "+1.267", "1.267E+00"}}},
      {"+9.9E+37", {{"+12.34E+00", "+12.34", "1.234E+01"}, {"+12.50E+00", "+12.50", "1.250E+01"}}},
  };
  for (const Family& f : families) {
    for (const Run& r : runs) {
      SCOPED_TRACE(std::string(f.name) + ", listed " + r.listed);
      std::vector<QString> panel;
      beforeWait = [&] { panel.push_back(MetPanelValue(MetReading(1)).value); };
      // The window and the trial take the first value too.
      std::vector<std::string> answers{r.values[0].written, r.values[0].written};
      for (const Value& v : r.values) answers.push_back(v.written);
      runLogging(f.model, f.reading + std::string(r.listed), answers, int16_t(r.values.size()), 1);
      const std::vector<int16_t> windows = waveformWindows();
      ASSERT_EQ(windows.size(), 1u);
      std::vector<QString> expectedPanel;
      std::vector<CopiedPoint> expectedCopy;
      for (std::size_t i = 0; i < r.values.size(); ++i) {
        expectedPanel.push_back(r.values[i].panel);
        expectedCopy.push_back({double(i), r.values[i].number});
      }
      EXPECT_EQ(panel, expectedPanel);
      EXPECT_EQ(copiedPoints(windows[0]), expectedCopy);
      EXPECT_EQ(copiedPoints(restoredWindow()), expectedCopy);
      const auto id = int16_t(std::stoi(f.reading));
      for (const Value& v : r.values) EXPECT_EQ(scriptReading(id, v.written), v.number);
      TearDown();
      SetUp();
    }
  }
}

// A run that starts near 0 and rises to the top of a range (a supply
// switched on, probes put on the mains) keeps every value as measured:
// Edit > Copy Data of the trend, of the window its reading log restores and
// of the windows its .CSV and .TXT files open into give the numbers
// the instrument wrote, never an overload it did not report.
TEST_F(PacedLoggingTest, ARiseFromNearZeroKeepsEveryValueInEveryCopy) {
  struct Run {
    const char* name;
    int16_t model;
    const char* reading;  // the reading's groups before its value
    std::vector<std::string> written;
  };
  const Run runs[] = {
      {"P59B", 23, "11,1,1,1,1,0,", {"+3.000E-03", "+20.00E+00", "+20.01E+00", "+0.002E+00"}},
      {"P59B from 0.3 mV", 23, "11,1,1,1,1,0,", {"+300.0E-06", "+50.00E+00", "+49.98E+00"}},
      {"M42 second display", 8, "31,1,3,10,4,0,", {"+50.00E+00", "+5.000E+06", "+49.99E+00"}},
      {"R31C", 26, "21,1,2,1,1,0,", {"+1.000E-03", "+230.0E+00", "+229.9E+00"}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> answers{r.written[0], r.written[0]};
    answers.insert(answers.end(), r.written.begin(), r.written.end());
    runLogging(r.model, r.reading + r.written[0], answers, int16_t(r.written.size()), 1);
    const std::vector<int16_t> windows = waveformWindows();
    ASSERT_EQ(windows.size(), 1u);
    const auto valuesOf = [&](int16_t w) {
      std::vector<double> values;
      for (const CopiedPoint& p : copiedPoints(w)) {
        EXPECT_FALSE(p.value.contains(QStringLiteral("308"))) << p;
        values.push_back(p.value.toDouble());
      }
      return values;
    };
    std::vector<double> expected;
    for (const std::string& v : r.written) expected.push_back(std::stod(v));
    const auto expectValues = [&](const std::vector<double>& values, const char* where) {
      ASSERT_EQ(values.size(), expected.size()) << where;
      for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], std::fabs(expected[i]) * 1e-12) << where << " " << i;
    };
    expectValues(valuesOf(windows[0]), "live");
    const int16_t restored = restoredWindow();
    expectValues(valuesOf(restored), "restored");
    for (const char* name : {"rise.csv", "rise.txt"}) {
      const int16_t w = reopened(waveformWindows().front(), QString::fromLatin1(name));
      expectValues(valuesOf(w), name);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
