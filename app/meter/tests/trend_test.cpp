// The arithmetic of trend traces without a window: seconds per division by
// interval, Y per division from the level range, missed intervals by the
// steady clock, numbers for logged quantities and the level append.
#include <gtest/gtest.h>

#include "meter/data/logging_state.h"
#include "meter/data/reading_table.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/logging/log_update.h"
#include "meter/trend/log_table.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/msgbox/message_box.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/record_services.h"
#include "waveform/data/waveform_store.h"
#include "zktest/program_folder.h"

namespace {

using namespace zk;

::zk::binding::BoundExport<decltype(&::MemFailInject)> memFailInject{::zk::binding::zkbaseFile,
                                                                     "MemFailInject"};

class TrendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zk::test::useProgramFolder();
    meterState() = MeterState{};
    loggingState() = LoggingState{};
    logTable().fill(LogEntry{});
    hooks_->transferSettings = [this]() -> settings::TransferKeys& { return transfer; };
  }
  void TearDown() override {
    WavRegRelease(rec);
    meterState() = MeterState{};
    loggingState() = LoggingState{};
    logTable().fill(LogEntry{});
  }

  ScopedHooks<MeterHooks> hooks_{meterHooks()};
  settings::TransferKeys transfer;
  WvRecord rec{};
};

TEST_F(TrendTest, SecondsPerDivisionFollowTheInterval) {
  const std::pair<double, double> cases[] = {{0, 30},  {1, 30},  {1.5, 60}, {3, 60},   {4, 120}, {6, 120},
                                             {7, 210}, {8, 120}, {10, 300}, {2.5, 60}, {0.4, 30}};
  for (const auto& [interval, perDiv] : cases) EXPECT_DOUBLE_EQ(MetXPerDiv(interval), perDiv) << interval;
}

TEST_F(TrendTest, YPerDivisionComesFromTheLevelRangeWithTwoDivisionsSpare) {
  transfer.acqInterval = 1;
  ReadingRecord reading;
  reading.valueText = "+1.000E+00";
  reading.resolutionExp = -3;
  MetInitLogTrace(1, rec, &reading);
  rec.yDivs = 8;
  rec.yStepKind = 1;
  // No level yet: ten levels a division.
  EXPECT_DOUBLE_EQ(MetYPerDiv(rec, true), 0.01);
  // 1000 levels over 8 divisions with two spare: 168 levels, then the next
  // step of 1-2-5.
  rec.minValidLevel = -500;
  rec.maxValidLevel = 500;
  EXPECT_DOUBLE_EQ(MetYPerDiv(rec, true), 0.2);
  EXPECT_DOUBLE_EQ(MetYPerDiv(rec, false), 0.2);
  rec.yOffset = 2.35;
  EXPECT_NEAR(MetYCentre(rec, 0.2), 2.4, 1e-12);
}

TEST_F(TrendTest, MissedIntervalsCountWholeIntervalsByTheSteadyClock) {
  transfer.acqInterval = 10;
  loggingState().startSteadyMs = 5000;
  struct Case {
    int64_t elapsedMs;
    int32_t logged;
    int32_t missed;
  };
  const Case cases[] = {{36000, 2, 2}, {35000, 2, 1}, {10000, 2, 0},
                        {4000, 0, 0},  {62000, 5, 1}, {9999, 1, 0}};
  for (const Case& c : cases) {
    MetReading(1).loggedCount = c.logged;
    meterState().latestValuesSteadyMs = 5000 + c.elapsedMs;
    EXPECT_EQ(MetMissedIntervals(1), c.missed) << c.elapsedMs;
  }
}

TEST_F(TrendTest, TheSameQuantityGetsTheSameNumberAndAFullTableNone) {
  ReadingRecord& a = MetReading(1);
  a.label = "Input A AC";
  a.unitText = "V";
  MetReading(2) = a;
  ReadingRecord& b = MetReading(3);
  b.label = "Input B AC";
  b.unitText = "A";
  EXPECT_EQ(MetLogEntryFor(1), 1);
  EXPECT_EQ(MetLogEntryFor(2), 1);
  EXPECT_EQ(MetLogEntryFor(3), 2);
  for (LogEntry& e : logTable()) e.used = true;
  MetReading(4).label = "Other";
  EXPECT_EQ(MetLogEntryFor(4), 0);
}

TEST_F(TrendTest, AppendedLevelsKeepTheirExtremesApartFromTheSpecialOnes) {
  MetInitLogTrace(0, rec, nullptr);
  for (int32_t level : {5, WV_LEVEL_NOT_MEASURED, -3, WV_LEVEL_OVERLOAD, 9})
    ASSERT_EQ(MetTraceAppendLevel(rec, level), kAppended);
  EXPECT_EQ(rec.points, 5);
  EXPECT_EQ(rec.maxValidLevel, 9);
  EXPECT_EQ(rec.minValidLevel, -3);
  EXPECT_EQ(rec.maxLevel, WV_LEVEL_OVERLOAD);
  EXPECT_EQ(rec.minLevel, -3);
  EXPECT_EQ(rec.curves[0].allValid, kWvFalse);
  // More than one block of 1024.
  for (int k = 0; k < 2000; ++k) ASSERT_EQ(MetTraceAppendLevel(rec, k), kAppended);
  EXPECT_EQ(rec.curves[0].count, 2005);
  // The shift stays inside the ordinary levels.
  MetTraceShiftLevels(int64_t{INT32_MAX}, rec);
  EXPECT_EQ(rec.maxValidLevel, WV_LEVEL_OVERLOAD - 1);
  EXPECT_EQ(rec.maxLevel, WV_LEVEL_OVERLOAD);
}

// A run of levels (a restored run of gaps) sizes the array once; single
// levels after it, across the steps the array grows by, are all kept.
TEST_F(TrendTest, RunsOfLevelsAndSingleLevelsFollowEachOtherWithoutLoss) {
  MetInitLogTrace(0, rec, nullptr);
  std::vector<int32_t> expected;
  const auto single = [&](int32_t from, int32_t count) {
    for (int32_t k = from; k < from + count; ++k) {
      ASSERT_EQ(MetTraceAppendLevel(rec, k), kAppended);
      expected.push_back(k);
    }
  };
  const auto run = [&](int32_t level, int32_t count) {
    ASSERT_EQ(MetTraceAppendLevels(rec, level, count), kAppended);
    expected.resize(expected.size() + static_cast<size_t>(count), level);
  };
  run(WV_LEVEL_NOT_MEASURED, 3);
  single(0, 2000);
  run(WV_LEVEL_NOT_MEASURED, 3000);
  single(-3000, 3000);
  run(-7000, 2);
  EXPECT_EQ(WavCurveRead(rec.curves[0]).levels, expected);
  EXPECT_EQ(rec.points, 8005);
  EXPECT_EQ(rec.maxValidLevel, 1999);
  EXPECT_EQ(rec.minValidLevel, -7000);
  EXPECT_EQ(rec.curves[0].allValid, kWvFalse);

  // No memory for a run: the user is told, and the trace stays as it was.
  std::vector<int32_t> told;
  ScopedHooks<MsgBoxHooks> boxes{msgBoxHooks()};
  boxes->answer = [&told](const MsgBoxRequest& r) {
    told.push_back(r.helpId);
    return kMsgOk;
  };
  memFailInject(1, 0);
  EXPECT_EQ(MetTraceAppendLevels(rec, 1, 1 << 20), kAppendNoMemory);
  memFailInject(0, 0);
  EXPECT_EQ(told, std::vector<int32_t>{12500});
  EXPECT_EQ(WavCurveRead(rec.curves[0]).levels, expected);
  EXPECT_EQ(rec.points, 8005);
}

}  // namespace
