// The reading log's bytes: levels in the fewest bytes, value texts with "."
// whatever the user's separator, the records a trace's arithmetic writes, and
// the replay of written, damaged and hostile logs into trend records.
#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <climits>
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
  void replay(const LogBytes& log, const std::vector<WvRecord*>& into) {
    ASSERT_TRUE(log.writeTo(path("t.zkr")));
    ZkrSource in;
    ASSERT_EQ(libzkbase::ZkrOpen(QFile::encodeName(path("t.zkr")).constData(), &in.descriptor), 0);
    ASSERT_TRUE(ZkrReadSignature(in));
    ZkrReadCounts(in);
    ZkrReadRecords(
        in, into, [] {}, [] { return false; });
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
  EXPECT_EQ(MetValueToLevel(rec, reading, 0), 0);
  ASSERT_EQ(MetTraceAppendLevel(rec, 0), kAppended);
  reading.valueText = QStringLiteral("+5.000E%1").arg(e + 33);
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
  EXPECT_EQ(MetValueToLevel(rec, reading, 0), WV_LEVEL_NOT_MEASURED);
}

TEST_F(ReadingLogTest, ARepeatFillsTheCurrentReadingAndTheNextLevelGoesToTheNext) {
  const std::vector<WvRecord*> into = records(2);
  replay(LogBytes().header(2, true).byte(9).level(10).byte(15).number(5, 4).level(20).level(30).level(40),
         into);
  const int32_t nm = WV_LEVEL_NOT_MEASURED;
  EXPECT_EQ(levels(*into[0]), (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(levels(*into[1]), (std::vector<int32_t>{nm, nm, nm, nm, nm, 20, 40}));
}

TEST_F(ReadingLogTest, DamagedAndHostileLogsKeepWhatIsSoundAndNeverRunAway) {
  loggingState().maxLevels = 1000;
  const QByteArray longText(5000, 'x');
  struct Case {
    const char* name;
    LogBytes log;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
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
       LogBytes().header(2, true).level(7).byte(15).number(1000, 4).level(8).level(9),
       {7, 9},
       std::vector<int32_t>(1000, WV_LEVEL_NOT_MEASURED)},
      // No logging run writes more gaps than the trace holds.
      {"a repeat of one level more than the trace holds stops reading",
       LogBytes().header(2, true).level(7).level(8).byte(15).number(1000, 4).level(9).level(10),
       {7},
       {8}},
      {"a repeat of 2^31 - 1 stops reading",
       LogBytes().header(2, true).level(7).byte(15).number(INT32_MAX, 4).level(8).level(9),
       {7},
       {}},
      {"a negative repeat appends nothing",
       LogBytes().header(2, true).byte(15).number(-5, 4).level(1).level(2),
       {1},
       {2}},
      {"a text without its end",
       LogBytes().header(2, true).level(1).level(2).byte(16).byte(0).raw(longText),
       {1},
       {2}},
      {"a shift to the edge and a divide by 0",
       LogBytes()
           .header(2, true)
           .level(100)
           .level(-100)
           .byte(3)
           .byte(0)
           .number(INT32_MAX, 4)
           .byte(4)
           .byte(1)
           .number(0, 4),
       {WV_LEVEL_OVERLOAD - 1},
       {-100}},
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
