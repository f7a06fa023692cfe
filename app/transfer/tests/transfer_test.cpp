// Repeated transfers on a clock the test moves: the interval from the start
// of one update to the start of the next, the count, a run across midnight,
// Stop between and during updates, the end when the link goes or the program
// serves automation, the Stop offer and the counter, and the settings of the
// three kinds in the settings file.
#include <QTemporaryDir>

#include "services/core/settings/ini_file.h"
#include "transfer/tests/transfer_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

TransferSettings repeated(int16_t mode, int16_t times, int16_t interval) {
  TransferSettings s = TransferDefaults(kTransferWaveform);
  s.acqMode = mode;
  s.acqTimes = times;
  s.acqInterval = interval;
  return s;
}

void useSettings(int16_t kind, const TransferSettings& s) {
  transferSettingsTable()[static_cast<size_t>(kind)] = s;
  MultransSelectKind(kind, true);
}

// Interval 10 s, updates of 4 s: each of the two waits lasts the 6 s left and
// counts them down; the next update starts 10 s after the one before (the clock is read
// in whole seconds, so half a second sooner at most). The third update ends
// the transfer without a wait.
TEST_F(TransferTest, KeepsTheIntervalFromStartToStart) {
  useSettings(kTransferWaveform, repeated(kAcqSingle, 3, 10));
  const Run r = run(kTransferWaveform, 1, [this](int, int) { advance(4000); });
  EXPECT_EQ(r.updateStarts, (std::vector<int64_t>{0, 9500, 19500}));
  const QStringList countdown{"6", "5", "4", "3", "2", "1", "0"};
  EXPECT_EQ(intervals, countdown + countdown);
  EXPECT_EQ(now(), QTime(3, 4, 5).addMSecs(23500));
  EXPECT_EQ(panels.panels()->panelText(3), QString());
}

// An update slower than the interval is followed at once; an interval below
// two seconds waits without a countdown.
TEST_F(TransferTest, FollowsASlowUpdateAtOnceAndCountsNoShortWait) {
  useSettings(kTransferScreen, repeated(kAcqSingle, 2, 3));
  Run r = run(kTransferScreen, 1, [this](int, int) { advance(5000); });
  EXPECT_EQ(r.updateStarts, (std::vector<int64_t>{0, 5000}));
  EXPECT_EQ(passes, 0);

  intervals.clear();
  useSettings(kTransferScreen, repeated(kAcqSingle, 2, 1));
  r = run(kTransferScreen, 1);
  EXPECT_EQ(r.updateStarts, (std::vector<int64_t>{0, 500}));
  EXPECT_TRUE(intervals.isEmpty());
}

// Logged readings stand at whole intervals from the start of the run: after
// a meter update that took longer than its interval (7 s of 5) the next one
// waits for the next of those times, where a screen's would follow at once.
TEST_F(TransferTest, FollowsASlowMeterUpdateAtTheNextWholeInterval) {
  useSettings(kTransferMeter, repeated(kAcqSingle, 4, 5));
  const Run r = run(kTransferMeter, 1, [this](int update, int) { advance(update == 2 ? 7000 : 200); });
  EXPECT_EQ(r.updateStarts, (std::vector<int64_t>{0, 4500, 14500, 19500}));
}

// 23:59:58 with 5 s: after midnight the clock reads small again, yet the
// next updates come 5 s apart.
TEST_F(TransferTest, RunsAcrossMidnight) {
  clockAt(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 58)));
  useSettings(kTransferWaveform, repeated(kAcqSingle, 3, 5));
  const Run r = run(kTransferWaveform, 1);
  EXPECT_EQ(r.updateStarts, (std::vector<int64_t>{0, 4500, 9500}));
  EXPECT_EQ(ClockNow(), QDateTime(QDate(2026, 1, 3), QTime(0, 0, 7, 500)));
}

struct OfferCase {
  const char* name;
  int16_t mode;
  int16_t times;
  int16_t items;
  int stopAtUpdate;  // 0: never
  std::vector<int16_t> stopOffered;
  QStringList counters;
  QString counterAtEnd;
};

class StopOfferTest : public TransferTest, public ::testing::WithParamInterface<OfferCase> {};

// Stop is offered while it can still change something, never during the
// last update of a transfer of single items; the counter shows the updates
// done when more than one is asked for, and stays until the next start.
TEST_P(StopOfferTest, OffersStopAndCountsUpdates) {
  const OfferCase& c = GetParam();
  useSettings(kTransferScreen, repeated(c.mode, c.times, 0));
  const Run r = run(kTransferScreen, c.items, [this, &c](int update, int) {
    if (update == c.stopAtUpdate) pressStop();
  });
  EXPECT_EQ(stopStates, c.stopOffered);
  EXPECT_EQ(counters, c.counters);
  EXPECT_EQ(panels.panels()->panelText(4), c.counterAtEnd);
  EXPECT_EQ(stopState, kTransferStopIdle);
  EXPECT_FALSE(transferState().running);
  EXPECT_EQ(r.updateStarts.size(), c.stopOffered.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopOfferTest,
    ::testing::Values(OfferCase{"OneUpdateOneItem", kAcqSingle, 1, 1, 0, {0}, {""}, ""},
                      OfferCase{"ThreeUpdates", kAcqSingle, 3, 1, 0, {1, 1, 0}, {"", "1", "2"}, "3"},
                      OfferCase{"OneUpdateTwoItems", kAcqSingle, 1, 2, 0, {1}, {""}, ""},
                      OfferCase{
                          "ContinuousStopped", kAcqContinuous, 1, 1, 3, {1, 1, 1}, {"", "1", "2"}, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stop asked for during the wait ends it there; asked for during an update,
// the item under way is the last one fetched.
TEST_F(TransferTest, StopsBetweenAndDuringUpdates) {
  useSettings(kTransferWaveform, repeated(kAcqContinuous, 1, 60));
  onPass = [this](int pass) {
    if (pass == 20) pressStop();
  };
  Run r = run(kTransferWaveform, 1);
  EXPECT_EQ(r.updateStarts.size(), 1u);
  EXPECT_EQ(passes, 20);
  EXPECT_LT(now(), QTime(3, 4, 9));
  EXPECT_EQ(panels.panels()->panelText(3), QString());
  EXPECT_EQ(stopState, kTransferStopIdle);

  onPass = nullptr;
  useSettings(kTransferWaveform, repeated(kAcqContinuous, 1, 0));
  r = run(kTransferWaveform, 3, [this](int update, int item) {
    if (update == 2 && item == 2) pressStop();
  });
  EXPECT_EQ(r.updateStarts.size(), 2u);
  EXPECT_EQ(r.itemsFetched, 5);
  EXPECT_FALSE(transferState().running);
}

// The link going down ends the transfer as Stop does; a server-mode transfer
// never repeats.
TEST_F(TransferTest, EndsWhenTheLinkGoesOrTheProgramServes) {
  useSettings(kTransferWaveform, repeated(kAcqContinuous, 1, 30));
  onPass = [](int pass) {
    if (pass == 3) linkState().connected = false;
  };
  EXPECT_EQ(run(kTransferWaveform, 1).updateStarts.size(), 1u);
  EXPECT_EQ(passes, 3);

  linkState().connected = true;
  onPass = nullptr;
  passes = 0;
  interactive = false;
  useSettings(kTransferWaveform, repeated(kAcqContinuous, 1, 0));
  EXPECT_EQ(run(kTransferWaveform, 1).updateStarts.size(), 1u);
  EXPECT_EQ(passes, 0);
}

// Readings are taken on the whole second.
TEST_F(TransferTest, StartsMeterReadingsOnTheNextWholeSecond) {
  clockAt(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 300)));
  MultransSelectKind(kTransferMeter, true);
  MultransStart(kTransferMeter, 1);
  EXPECT_EQ(now(), QTime(3, 4, 6));
  EXPECT_EQ(transferState().startTime, 3 * 3600 + 4 * 60 + 6);
  MultransStop();

  clockAt(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 300)));
  MultransSelectKind(kTransferWaveform, true);
  MultransStart(kTransferWaveform, 1);
  EXPECT_EQ(now(), QTime(3, 4, 5, 300));
  MultransStop();
}

// Closing the last window of the kind starts the numbers again, but not in
// the middle of a transfer: its files would be overwritten and its count
// lengthened.
TEST_F(TransferTest, KeepsTheCountOfARunningTransfer) {
  useSettings(kTransferWaveform, repeated(kAcqSingle, 3, 0));
  const Run r = run(kTransferWaveform, 1, [](int update, int) {
    if (update == 2) MultransResetCount();
  });
  EXPECT_EQ(r.updateStarts.size(), 3u);
  EXPECT_EQ(transferState().updateCount, 3);
  MultransResetCount();
  EXPECT_EQ(transferState().updateCount, 0);
  EXPECT_EQ(panels.panels()->panelText(4), QString());
}

// The commands that fetch once run with a single update into new windows;
// the dialog's starts with the kind's settings.
TEST_F(TransferTest, SelectsTheSettingsOfTheStart) {
  useSettings(kTransferWaveform, repeated(kAcqContinuous, 7, 9));
  MultransSelectKind(kTransferWaveform, false);
  const TransferState& t = transferState();
  EXPECT_EQ(t.current.acqMode, kAcqSingle);
  EXPECT_EQ(t.current.acqTimes, 1);
  EXPECT_EQ(t.current.newMode, kNewModeNew);
  EXPECT_EQ(t.current.multiple, kMultipleYes);
  MultransSelectKind(kTransferWaveform, true);
  EXPECT_EQ(t.current.acqTimes, 7);
  EXPECT_EQ(t.current.acqInterval, 9);
  EXPECT_FALSE(MultransIsRecordMode());
  transferSettingsTable()[kTransferScreen].newMode = kNewModeRecord;
  MultransSelectKind(kTransferScreen, true);
  EXPECT_TRUE(MultransIsRecordMode());
}

// More than four items for one window: the question of the kind with "4",
// and only Yes goes on.
TEST_F(TransferTest, AsksBeforeMoreItemsThanOneWindowTakes) {
  texts.set(13590, "More than %s waveforms?");
  texts.set(13290, "More than %s readings?");
  struct Case {
    int16_t kind;
    int16_t multiple;
    int32_t selected;
    int16_t answer;
    bool result;
    std::vector<int32_t> asked;
  };
  const Case cases[] = {
      {kTransferWaveform, kMultipleYes, 4, kMsgNo, true, {}},
      {kTransferWaveform, kMultipleYes, 5, kMsgYes, true, {13590}},
      {kTransferWaveform, kMultipleYes, 5, kMsgNo, false, {13590}},
      {kTransferMeter, kMultipleYes, 9, kMsgNone, false, {13290}},
      {kTransferMeter, kMultipleNo, 9, kMsgNo, true, {}},
      {kTransferScreen, kMultipleYes, 9, kMsgNo, true, {}},
  };
  for (const Case& c : cases) {
    questions.clear();
    answer = c.answer;
    transferState().current.multiple = c.multiple;
    EXPECT_EQ(MultransConfirmMany(c.kind, c.selected), c.result) << c.kind << " " << c.selected;
    EXPECT_EQ(questions, c.asked);
  }
}

// What the settings file holds, read as the kinds' settings; a value that
// names nothing keeps the kind's default, and a meter set to record
// overwrites (readings are never recorded to files). Written back in the
// same words.
TEST_F(TransferTest, ReadsAndWritesTheSettingsOfTheKinds) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("zkdesk.ini");
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "[Transfer]\n"
      "ScreenAcqMode=Singlexyz\nScreenAcqTimes=12abc\nScreenNewMode=Recording\n"
      "WaveformAcqMode=Continuously\nWaveformAcqTimes=0\nWaveformAcqInterval=12000\nWaveformMultiple=No\n"
      "MeterAcqMode=single\nMeterAcqInterval=-5\nMeterNewMode=overwrite\nMeterMultiple=Maybe\n"
      "AcqTimes=2.5\n");
  file.close();
  useSettings(kTransferMeter, repeated(kAcqSingle, 5, 5));
  MultransReadSettings(ini);
  const auto& t = transferSettingsTable();
  const auto expect = [&t](int16_t kind, TransferSettings s) {
    const TransferSettings& got = t[static_cast<size_t>(kind)];
    EXPECT_EQ(got.acqMode, s.acqMode) << kind;
    EXPECT_EQ(got.acqTimes, s.acqTimes) << kind;
    EXPECT_EQ(got.acqInterval, s.acqInterval) << kind;
    EXPECT_EQ(got.newMode, s.newMode) << kind;
    EXPECT_EQ(got.multiple, s.multiple) << kind;
  };
  expect(kTransferScreen, {kAcqSingle, 12, 0, kNewModeRecord, kMultipleNo});
  expect(kTransferWaveform, {kAcqContinuous, 1, 9999, kNewModeOverwrite, kMultipleNo});
  expect(kTransferMeter, {kAcqContinuous, 300, 0, kNewModeOverwrite, kMultipleYes});
  expect(kTransferSetup, {kAcqSingle, 2, 0, kNewModeNew, kMultipleNo});

  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("[Transfer]\nMeterNewMode=Record\n");
  file.close();
  MultransReadSettings(ini);
  EXPECT_EQ(t[kTransferMeter].newMode, kNewModeOverwrite);

  MultransWriteSettings(ini);
  QString value;
  const std::pair<const char*, const char*> written[] = {
      {"ScreenAcqMode", "Single"}, {"ScreenNewMode", "Overwrite"}, {"ScreenMultiple", "No"},
      {"WaveformAcqTimes", "1"},   {"WaveformMultiple", "Yes"},    {"MeterAcqMode", "Continuous"},
      {"MeterAcqTimes", "300"},    {"MeterAcqInterval", "0"},
  };
  for (const auto& [key, text] : written) {
    settings::IniReadString(ini, "Transfer", key, QString(), value);
    EXPECT_EQ(value, QLatin1String(text)) << key;
  }
}

}  // namespace
