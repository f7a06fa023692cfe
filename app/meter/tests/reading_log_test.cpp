// The reading log's bytes: levels in the fewest bytes, value texts with "."
// whatever the user's separator, the records a trace's arithmetic writes, and
// the replay of written, damaged and hostile logs into trend records.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <random>
#include <vector>

#include "meter/data/logging_state.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_codec.h"
#include "meter/log/reading_log_writer.h"
#include "meter/restore/log_reader.h"
#include "meter/tests/log_bytes.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/hooks/scoped_hooks.h"
#include "waveform/data/record_services.h"
#include "waveform/data/waveform_store.h"
#include "zktest/data_folder.h"
#include "zktest/program_folder.h"

namespace {

using namespace zk;
using namespace zk::testing;

// Trend records of their own, outside any window.
class ReadingLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zk::test::useProgramFolder();
    loggingState() = LoggingState{};
    readingLogState() = ReadingLogState{};
  }
  void TearDown() override {
    ZkrCloseLog();
    for (WvRecord& r : records_) WavRegRelease(r);
    loggingState() = LoggingState{};
    readingLogState() = ReadingLogState{};
  }

  // n fresh trend records as a restore sets them up.
  std::vector<WvRecord*> records(int n) {
    std::vector<WvRecord*> out;
    for (int i = 0; i < n; ++i) {
      WvRecord& r = records_[static_cast<size_t>(i)];
      MetInitLogTrace(0, r, nullptr);
      out.push_back(&r);
    }
    return out;
  }
  static std::vector<int32_t> levels(const WvRecord& r) {
    std::vector<int32_t> out;
    WvCurve c = r.curves[0];
    for (int32_t k = 0; k < c.count; ++k) out.push_back(libzkbase::GenElemsLongGet(&c.levelArray, k));
    return out;
  }
  QString path(const char* name) const { return data_.path() + "/" + name; }

  // Replays the records after the header of `log` (which must be sound).
  // With `cut`, reading is cut once `budget` has passed, and *cut tells.
  void replay(const LogBytes& log, const std::vector<WvRecord*>& into, bool* cut = nullptr,
              std::chrono::seconds budget = {}) {
    ASSERT_TRUE(log.writeTo(path("t.zkr")));
    ZkrSource in;
    ASSERT_EQ(libzkbase::ZkrOpen(QFile::encodeName(path("t.zkr")).constData(), &in.descriptor), 0);
    ASSERT_TRUE(ZkrReadSignature(in));
    ZkrReadCounts(in);
    if (cut != nullptr) {
      *cut = false;
      const auto start = std::chrono::steady_clock::now();
      in.progress = [&in, cut, start, budget](int32_t) {
        if (std::chrono::steady_clock::now() - start < budget) return;
        in.pending = 1;
        *cut = true;
      };
    }
    ZkrReadRecords(
        in, into, [] {}, [] { return false; });
    damagedRound_ = in.damagedRound;
    libzkbase::ZkrClose(in.descriptor);
  }
  // What the writers wrote between an empty create and the close.
  QStringList written(const std::function<void()>& write) {
    ZkrCreateLogOf(path("w.zkr"), {}, false);
    write();
    ZkrCloseLog();
    QFile f(path("w.zkr"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return LogRecords(f.readAll(), false);
  }

  zk::test::ScopedDataFolder data_;
  ScopedHooks<MeterHooks> hooks_{meterHooks()};
  std::array<WvRecord, 4> records_{};
  // The damaged update the last replay found, 0 for none.
  int64_t damagedRound_ = 0;
};

TEST_F(ReadingLogTest, LevelsAreWrittenInTheFewestBytesAndReadBackEqual) {
  struct Case {
    int32_t level;
    int16_t width;
  };
  const Case cases[] = {{0, 1},         {127, 1},
                        {-128, 1},      {-1, 1},
                        {128, 2},       {32767, 2},
                        {-32768, 2},    {32768, 3},
                        {8388607, 3},   {-8388609, 4},
                        {8388608, 4},   {INT32_MIN, 4},
                        {INT32_MAX, 4}, {WV_LEVEL_NOT_MEASURED, 4}};
  LogBytes log;
  log.header(1, false);
  for (const Case& c : cases) {
    EXPECT_EQ(ZkrLevelWidth(c.level), c.width) << c.level;
    const QStringList records = written([&] { ZkrPutLevel(c.level); });
    EXPECT_EQ(records, QStringList({QStringLiteral("Level %1").arg(c.level), "End"})) << c.level;
    log.level(c.level);
  }
  // -1 is the byte 0x80 after tag 11.
  ZkrCreateLogOf(path("m.zkr"), {}, false);
  ZkrPutLevel(-1);
  ZkrCloseLog();
  QFile f(path("m.zkr"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\x0b\x80\x08", 3));

  const std::vector<WvRecord*> into = records(1);
  replay(log, into);
  std::vector<int32_t> expected;
  for (const Case& c : cases) expected.push_back(c.level);
  EXPECT_EQ(levels(*into[0]), expected);
}

TEST_F(ReadingLogTest, ValueTextsKeepThePointAndTheExponentsDecimals) {
  struct Case {
    double value;
    int16_t exponent;
    const char* text;
  };
  const Case cases[] = {{0.001, -3, "0.001"},
                        {1234.5678, -2, "1234.57"},
                        {-0.25, -2, "-0.25"},
                        {5, 0, "5"},
                        {12, 3, "12"},
                        {7, kExponentUnset, "7"},
                        {1e-20, -30, "0.000000000000000000010000000000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ZkrValueText(c.value, c.exponent), QByteArray(c.text)) << c.text;
    EXPECT_DOUBLE_EQ(ZkrValueOf(c.text), std::stod(c.text)) << c.text;
  }
  // Only the leading number counts; a comma does not continue it.
  EXPECT_DOUBLE_EQ(ZkrValueOf("0,001"), 0.0);
  EXPECT_DOUBLE_EQ(ZkrValueOf("2.5xyz"), 2.5);
}

TEST_F(ReadingLogTest, TheFirstValueBecomesTheOffsetAndAFarValueCoarsensInStepsOfNineDecades) {
  WvRecord& rec = *records(1)[0];
  // The resolution a reading of four decimals gives its trace.
  rec.yStepExp = rec.yLeadExp = -4;
  rec.yPerLevel = 1e-4;
  ReadingRecord reading;
  reading.valueText = "+1.000E-03";
  reading.value = WavDecimalOf(reading.valueText);
  reading.logIndex = 0;
  QStringList log = written([&] { EXPECT_EQ(MetValueToLevel(rec, reading, 0), 0); });
  EXPECT_DOUBLE_EQ(rec.yOffset, 0.001);
  // Written with the decimals of the trace's resolution.
  EXPECT_TRUE(log.contains("Offset 0 0.0010")) << log.join(", ").toStdString();
  ASSERT_EQ(MetTraceAppendLevel(rec, 0), kAppended);

  // A value 33 decades above the resolution lies 5 * 10^33 steps from the
  // offset: the step grows by the 25 decades that hold it within 2 * 10^9
  // levels, never further, and the offset stays the first value.
  const int16_t e = rec.yStepExp;
  reading.valueText = QStringLiteral("+5.000E%1").arg(e + 33);
  reading.value = WavDecimalOf(reading.valueText);
  int32_t level = 0;
  log = written([&] { level = MetValueToLevel(rec, reading, 0); });
  EXPECT_EQ(level, 500000000);
  EXPECT_EQ(rec.yStepExp, e + 25);
  EXPECT_DOUBLE_EQ(rec.yOffset, 0.001);

  // The levels are divided in steps of nine decades.
  records(1);
  rec.yStepExp = rec.yLeadExp = -4;
  rec.yPerLevel = 1e-4;
  reading.valueText = "+0.000E+00";
  reading.value = WavDecimalOf(reading.valueText);
  EXPECT_EQ(MetValueToLevel(rec, reading, 0), 0);
  ASSERT_EQ(MetTraceAppendLevel(rec, 0), kAppended);
  reading.valueText = QStringLiteral("+5.000E%1").arg(e + 33);
  reading.value = WavDecimalOf(reading.valueText);
  log = written([&] { MetValueToLevel(rec, reading, 0); });
  QStringList divides;
  for (const QString& r : log) {
    if (r.startsWith("Divide")) divides << r;
  }
  EXPECT_EQ(divides, QStringList({"Divide 0 1000000000", "Divide 0 1000000000", "Divide 0 10000000"}));
  EXPECT_EQ(rec.yStepExp, e + 25);

  // Not measured for a missed interval and for a value that is no number.
  EXPECT_EQ(MetValueToLevel(rec, reading, 2), WV_LEVEL_NOT_MEASURED);
  reading.valueText.clear();
  reading.value.reset();
  EXPECT_EQ(MetValueToLevel(rec, reading, 0), WV_LEVEL_NOT_MEASURED);
}

TEST_F(ReadingLogTest, ARepeatFillsTheCurrentReadingAndTheNextLevelGoesToTheNext) {
  const std::vector<WvRecord*> into = records(2);
  // Five intervals missed: each reading takes five gaps before its level.
  replay(LogBytes()
             .header(2, true)
             .byte(9)
             .level(10)
             .level(11)
             .byte(15)
             .number(5, 4)
             .level(20)
             .byte(15)
             .number(5, 4)
             .level(21)
             .level(30)
             .level(40),
         into);
  const int32_t nm = WV_LEVEL_NOT_MEASURED;
  EXPECT_EQ(levels(*into[0]), (std::vector<int32_t>{10, nm, nm, nm, nm, nm, 20, 30}));
  EXPECT_EQ(levels(*into[1]), (std::vector<int32_t>{11, nm, nm, nm, nm, nm, 21, 40}));
}

// A log whose first trace's step is refined and coarsened again by nine
// decades `times` times, then a level for each trace.
LogBytes swings(int times) {
  LogBytes log;
  log.header(2, true).level(1).level(-1);
  for (int k = 0; k < times; ++k)
    log.byte(20).byte(0).number(1'000'000'000, 4).byte(4).byte(0).number(1'000'000'000, 4);
  log.level(5).level(6);
  return log;
}

// A log whose first trace is divided by 10^9 `times` times and then by 100,
// then a level for each trace.
LogBytes coarsenings(int times) {
  LogBytes log;
  log.header(2, true).level(100).level(-100);
  for (int k = 0; k < times; ++k) log.byte(4).byte(0).number(1'000'000'000, 4);
  log.byte(4).byte(0).number(100, 4).level(1).level(2);
  return log;
}

TEST_F(ReadingLogTest, DamagedAndHostileLogsKeepWhatIsSoundAndNeverRunAway) {
  loggingState().maxLevels = 1000;
  const QByteArray longText(5000, 'x');
  struct Case {
    const char* name;
    LogBytes log;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    int64_t damagedUpdate = 0;
  };
  const Case cases[] = {
      {"a level record cut in its middle",
       LogBytes().header(2, true).level(1).level(2).level(3).level(4).byte(12).byte(0x01),
       {1, 3},
       {2, 4}},
      {"an index at or above the count",
       LogBytes().header(2, true).byte(6).byte(2).text("99").byte(3).byte(200).number(5, 4).level(1).level(2),
       {1},
       {2}},
      {"a repeat that fills the trace, whose next level finds no room",
       LogBytes().header(2, true).byte(15).number(1000, 4).level(7).byte(15).number(1000, 4).level(8).level(
           9),
       std::vector<int32_t>(1000, WV_LEVEL_NOT_MEASURED), std::vector<int32_t>(1000, WV_LEVEL_NOT_MEASURED)},
      // Each update gives every reading as many levels: a repeat that
      // gives one reading more is damage, and the update is not kept.
      {"a repeat of one reading that the other readings did not take",
       LogBytes().header(2, true).level(7).level(8).byte(15).number(600, 4).level(9).level(10).level(11),
       {7},
       {8},
       2},
      {"a repeat of a later reading that the first reading did not take",
       LogBytes().header(2, true).level(7).level(8).level(9).byte(15).number(600, 4).level(10).level(11),
       {7},
       {8},
       2},
      // No logging run writes more gaps than the trace holds.
      {"a repeat of one level more than the trace holds stops reading",
       LogBytes().header(2, true).level(7).level(8).byte(15).number(1000, 4).level(9).level(10),
       {7},
       {8},
       2},
      {"a repeat of 2^31 - 1 stops reading",
       LogBytes().header(2, true).level(7).byte(15).number(INT32_MAX, 4).level(8).level(9),
       {},
       {},
       1},
      {"a negative repeat appends nothing",
       LogBytes().header(2, true).byte(15).number(-5, 4).level(1).level(2),
       {1},
       {2}},
      {"a text without its end",
       LogBytes().header(2, true).level(1).level(2).byte(16).byte(0).raw(longText),
       {1},
       {2}},
      // No logging run shifts a trace near the edge of its levels, nor
      // divides by other than a power of ten.
      {"a shift past the edge of the levels stops reading",
       LogBytes()
           .header(2, true)
           .level(100)
           .level(-100)
           .byte(3)
           .byte(0)
           .number(INT32_MAX, 4)
           .level(1)
           .level(2),
       {100},
       {-100},
       2},
      {"a shift of the lowest level below it stops reading",
       LogBytes()
           .header(2, true)
           .level(100)
           .level(-100)
           .byte(3)
           .byte(1)
           .number(INT32_MIN, 4)
           .level(1)
           .level(2),
       {100},
       {-100},
       2},
      {"a shift of a trace without levels changes nothing",
       LogBytes().header(2, true).byte(3).byte(1).number(INT32_MIN, 4).level(1).level(2),
       {1},
       {2}},
      {"a divide by 0 stops reading",
       LogBytes().header(2, true).level(100).level(-100).byte(4).byte(1).number(0, 4).level(1).level(2),
       {100},
       {-100},
       2},
      {"a divide by 1 stops reading",
       LogBytes().header(2, true).level(100).level(-100).byte(4).byte(0).number(1, 4).level(1).level(2),
       {100},
       {-100},
       2},
      {"a divide by 20 stops reading",
       LogBytes().header(2, true).level(100).level(-100).byte(4).byte(0).number(20, 4).level(1).level(2),
       {100},
       {-100},
       2},
      {"a divide by -10 stops reading",
       LogBytes().header(2, true).level(100).level(-100).byte(4).byte(0).number(-10, 4).level(1).level(2),
       {100},
       {-100},
       2},
      {"a shift and a divide by a thousand",
       LogBytes()
           .header(2, true)
           .level(1234)
           .level(-100)
           .byte(3)
           .byte(0)
           .number(-34, 4)
           .byte(4)
           .byte(0)
           .number(1000, 4)
           .level(1)
           .level(2),
       {1, 1},
       {-100, 2}},
      // A step coarsens on balance by fewer decades than lie between the
      // finest digit and the instrument's marks; its moves in all may take
      // more.
      {"divides of 65 decades on balance stop reading", coarsenings(7), {0}, {-100}, 2},
      {"divides of 56 decades on balance", coarsenings(6), {0, 1}, {-100, 2}},
      {"a value that is no number stops reading",
       LogBytes().header(2, true).level(1).level(2).byte(21).text("1.5E").level(3).level(4),
       {1},
       {2},
       2},
      {"a value at a prefix no display has stops reading",
       LogBytes().header(2, true).level(1).level(2).byte(21).text("15E-1P2").level(3).level(4),
       {1},
       {2},
       2},
      {"a multiply by 20 stops reading",
       LogBytes().header(2, true).level(100).level(-100).byte(20).byte(0).number(20, 4).level(1).level(2),
       {100},
       {-100},
       2},
      {"a multiply by 1 stops reading",
       LogBytes().header(2, true).level(100).level(-100).byte(20).byte(1).number(1, 4).level(1).level(2),
       {100},
       {-100},
       2},
      {"a multiply by 10^10 stops reading",
       LogBytes()
           .header(2, true)
           .level(100)
           .level(-100)
           .byte(20)
           .byte(0)
           .number(1410065408, 4)
           .level(1)
           .level(2),
       {100},
       {-100},
       2},
      {"a shift and a multiply by a hundred",
       LogBytes()
           .header(2, true)
           .level(12)
           .level(-100)
           .byte(3)
           .byte(0)
           .number(-2, 4)
           .byte(20)
           .byte(0)
           .number(100, 4)
           .level(1)
           .level(2),
       {1000, 1},
       {-100, 2}},
      {"a step swung to and fro within its decades", swings(7), {1, 5}, {-1, 6}},
      {"a step swung to and fro past its decades stops reading", swings(8), {1}, {-1}, 2},
      {"an unknown tag is skipped", LogBytes().header(2, true).byte(77).level(1).level(2), {1}, {2}},
      {"the end record stops reading",
       LogBytes().header(2, true).level(1).level(2).byte(8).level(3),
       {1},
       {2}},
  };
  for (const Case& c : cases) {
    for (WvRecord& r : records_) WavRegRelease(r);
    const std::vector<WvRecord*> into = records(2);
    replay(c.log, into);
    EXPECT_EQ(levels(*into[0]), c.first) << c.name;
    EXPECT_EQ(levels(*into[1]), c.second) << c.name;
    EXPECT_EQ(damagedRound_, c.damagedUpdate) << c.name;
  }
}

// Logs as the writer writes them (every reading of an update takes the
// intervals missed as gaps, then its level) restore with every trace of
// the same length; the same logs with one repeat count changed, as damage
// changes four bytes, are told at that update and keep only the updates
// before it, whichever reading's count it was.
TEST_F(ReadingLogTest, ARepeatCountNoOtherReadingTookIsToldAndItsUpdateDropped) {
  std::mt19937 random(97);
  for (int round = 0; round < 60; ++round) {
    const int readings = 1 + static_cast<int>(random() % 4);
    const int updates = 1 + static_cast<int>(random() % 8);
    std::vector<int32_t> gaps(static_cast<size_t>(updates));
    for (int32_t& g : gaps) g = random() % 3 == 0 ? static_cast<int32_t>(random() % 50) : 0;
    // Which repeat is damaged, if the log has one: update, reading, count.
    const int damagedUpdate = static_cast<int>(random() % static_cast<unsigned>(updates));
    const int damagedReading = static_cast<int>(random() % static_cast<unsigned>(readings));
    const bool damage = readings > 1 && round % 2 == 1;
    LogBytes log;
    log.header(readings, true).byte(9);
    int64_t soundLevels = 0;
    for (int u = 0; u < updates; ++u) {
      for (int r = 0; r < readings; ++r) {
        int32_t g = gaps[static_cast<size_t>(u)];
        if (damage && u == damagedUpdate && r == damagedReading) g += 600;
        if (g > 0) log.byte(15).number(g, 4);
        log.level(r * 100 + u);
      }
      if (!damage || u < damagedUpdate) soundLevels += gaps[static_cast<size_t>(u)] + 1;
    }
    for (WvRecord& r : records_) WavRegRelease(r);
    const std::vector<WvRecord*> into = records(readings);
    replay(log, into);
    const std::string name = "round " + std::to_string(round);
    EXPECT_EQ(damagedRound_, damage ? damagedUpdate + 1 : 0) << name;
    for (int r = 0; r < readings; ++r)
      EXPECT_EQ(into[static_cast<size_t>(r)]->curves[0].count, soundLevels) << name << ", reading " << r;
  }
}

// A log whose records are a megabyte of text (a table saved under the
// log's name) is read at the pace of its bytes: the pump, which runs the
// event loop, runs now and then while it is read, never once per byte.
TEST_F(ReadingLogTest, ALogOfTextIsReadWithoutTheEventLoopForEachByte) {
  QByteArray text;
  while (text.size() < (1 << 20)) text += "0.000125;-1.25E-3;Input A\n";
  ASSERT_TRUE(LogBytes().header(1, false).raw(text).writeTo(path("text.zkr")));
  const std::vector<WvRecord*> into = records(1);
  ZkrSource in;
  int64_t bytesRead = 0;
  in.progress = [&bytesRead](int32_t bytes) { bytesRead += bytes; };
  ASSERT_EQ(libzkbase::ZkrOpen(QFile::encodeName(path("text.zkr")).constData(), &in.descriptor), 0);
  ASSERT_TRUE(ZkrReadSignature(in));
  ZkrReadCounts(in);
  int pumps = 0;
  ZkrReadRecords(
      in, into, [&pumps] { ++pumps; }, [] { return false; });
  libzkbase::ZkrClose(in.descriptor);
  EXPECT_GE(bytesRead, text.size()) << "read to its end";
  EXPECT_TRUE(levels(*into[0]).empty());
  EXPECT_LT(pumps, 1000);
}

// A damaged log of many shifts and divides after many levels is read in the
// time its bytes and levels take: were every shift and divide to rework
// every level before it, each log would take minutes. Reading is cut at the
// budget, so a slow read fails there instead of hanging.
TEST_F(ReadingLogTest, ManyShiftsAndDividesAfterManyLevelsAreReadAtThePaceOfTheLog) {
  constexpr int kRounds = 20000;
  constexpr std::chrono::seconds kBudget{10};
  bool cut = false;

  constexpr int32_t kManyGaps = 1'000'000;
  LogBytes shifts;
  shifts.header(1, false).level(5).byte(15).number(kManyGaps, 4).level(-5);
  for (int r = 0; r < kRounds; ++r) {
    if (r == kRounds / 2) shifts.level(0);
    shifts.byte(3).byte(0).number(2, 4).byte(3).byte(0).number(-1, 4);
  }
  shifts.level(7);
  std::vector<WvRecord*> into = records(1);
  replay(shifts, into, &cut, kBudget);
  EXPECT_FALSE(cut) << "shifts read within " << kBudget.count() << " s";
  // Each level takes the shifts that came after it.
  std::vector<int32_t> read = levels(*into[0]);
  ASSERT_EQ(read.size(), size_t{kManyGaps} + 4);
  EXPECT_EQ(std::count(read.begin(), read.end(), WV_LEVEL_NOT_MEASURED), kManyGaps);
  EXPECT_EQ(read.front(), 5 + kRounds);
  EXPECT_EQ(read[kManyGaps + 1], -5 + kRounds);
  EXPECT_EQ(read[kManyGaps + 2], kRounds / 2);
  EXPECT_EQ(read.back(), 7);
  EXPECT_EQ(into[0]->maxValidLevel, 5 + kRounds);
  EXPECT_EQ(into[0]->minValidLevel, 7);

  // No run divides its trace by ten at each value: reading stops where the
  // divides pass the decades a trace coarsens in all.
  constexpr int32_t kGaps = 100'000;
  LogBytes divides;
  divides.header(1, false).byte(15).number(kGaps, 4);
  for (int r = 0; r < kRounds; ++r)
    divides.level(1'000'000).byte(3).byte(0).number(1, 4).byte(4).byte(0).number(10, 4);
  divides.level(7);
  for (WvRecord& r : records_) WavRegRelease(r);
  into = records(1);
  replay(divides, into, &cut, kBudget);
  EXPECT_FALSE(cut) << "divides read within " << kBudget.count() << " s";
  read = levels(*into[0]);
  EXPECT_GT(read.size(), size_t{kGaps});
  EXPECT_LT(read.size(), size_t{kGaps} + kRounds);
}

// A trace as a run logs it, recentred at each value, coarsened as its
// values grow by decades and refined by values of more digits, is read back
// level for level.
TEST_F(ReadingLogTest, AWrittenTraceWithItsShiftsAndDividesIsReadBackAsItWas) {
  WvRecord& live = *records(1)[0];
  const std::vector<const WvRecord*> header{&live};
  ZkrCreateLogOf(path("run.zkr"), header, false);
  ReadingRecord reading;
  reading.logIndex = 0;
  const auto log = [&](const QString& text, int exponent) {
    reading.valueText = text;
    reading.resolutionExp = static_cast<int16_t>(exponent);
    const std::optional<WavDecimal> value = WavDecimalOf(text);
    reading.value = value ? std::optional(WavDecimalAt(*value, reading.resolutionExp)) : std::nullopt;
    const int32_t level = MetValueToLevel(live, reading, 0);
    ASSERT_EQ(MetTraceAppendLevel(live, level), kAppended);
    ZkrPutLevel(level);
    MetRecentreTrace(MetYCentre(live, MetYPerDiv(live, true)), live, 0);
  };
  for (int i = 0; i < 400; ++i) {
    const int mantissa = 1000 + (i % 50) * 170;
    const QString text = QStringLiteral("%1%2.%3E%4")
                             .arg(QChar(i % 7 == 3 ? u'-' : u'+'))
                             .arg(mantissa / 1000)
                             .arg(mantissa % 1000, 3, 10, QChar(u'0'))
                             .arg(i / 50 - 3);
    log(i % 40 == 13 ? QString() : text, i / 50 - 6);
  }
  // A value of ten digits far above the rest coarsens the step until it
  // lies some 3 * 10^8 steps away; recentred, every level fits at a tenth
  // of that step, which the next value of fourteen digits (the most a
  // value keeps) takes.
  for (int k = 6; k < 16; ++k) {
    log(QStringLiteral("+3.000000000E+%1").arg(k), k - 9);
    log(QStringLiteral("+1.5000000000000E+%1").arg(k), k - 13);
  }
  ZkrCloseLog();
  QFile f(path("run.zkr"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString written = LogRecords(bytes, true).join(u',');
  EXPECT_GT(written.count(QStringLiteral("Shift 0")), 10);
  EXPECT_GT(written.count(QStringLiteral("Divide 0")), 3);
  EXPECT_GT(written.count(QStringLiteral("Multiply 0")), 3);

  WvRecord& read = records_[1];
  MetInitLogTrace(0, read, nullptr);
  replay(LogBytes().raw(bytes), {&read});
  EXPECT_EQ(levels(read), levels(live));
  EXPECT_EQ(read.maxValidLevel, live.maxValidLevel);
  EXPECT_EQ(read.minValidLevel, live.minValidLevel);
  EXPECT_EQ(read.maxLevel, live.maxLevel);
  EXPECT_EQ(read.minLevel, live.minLevel);
  EXPECT_DOUBLE_EQ(read.yPerLevel, live.yPerLevel);
  EXPECT_DOUBLE_EQ(read.yOffset, live.yOffset);
}

TEST_F(ReadingLogTest, AHeaderIsKnownOnlyByItsWholeSignature) {
  struct Case {
    const char* name;
    LogBytes log;
    bool known;
  };
  const Case cases[] = {
      {"the signature", LogBytes().header(1, false), true},
      {"without the trailing blank", LogBytes().text("ZK.ZKR").byte(1).byte(1).byte(1).byte(0), false},
      {"another version", LogBytes().text("ZK.ZKR ").byte(2).byte(1).byte(1).byte(0), false},
      {"cut short", LogBytes().raw("ZK.Z"), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.log.writeTo(path("h.zkr")));
    ZkrSource in;
    ASSERT_EQ(libzkbase::ZkrOpen(QFile::encodeName(path("h.zkr")).constData(), &in.descriptor), 0);
    EXPECT_EQ(ZkrReadSignature(in), c.known) << c.name;
    libzkbase::ZkrClose(in.descriptor);
  }
}

TEST_F(ReadingLogTest, AFailedWriteStaysPendingAndTheRestOfTheLogIsSkipped) {
  // A folder where the log should be: it cannot be created.
  ZkrCreateLogOf(data_.path(), {}, false);
  EXPECT_NE(readingLogState().pending, 0);
  ZkrPutLevel(5);
  EXPECT_FALSE(ZkrCommitLog());
  ZkrCloseLog();
  EXPECT_EQ(readingLogState().descriptor, -1);
}

}  // namespace
