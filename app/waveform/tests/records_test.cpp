// Waveform records: a waveform fetched from the simulated instrument of each
// model family becomes a finished record with its name, units, levels, date
// and default scales; 8-bit records with a falling resolution turn round
// without spoiling their special levels; two curves get their hidden
// average; a deep copy survives every failed allocation and lock without
// leaving a block behind; a file's record that cannot be right is refused.
#include <QDate>
#include <cstring>

#include "link/commands/meter/unit_texts.h"
#include "link/tests/commands_fixture.h"
#include "services/core/binding/zksignal_exports.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/source_names.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

::zk::binding::BoundExport<decltype(&::MemFailInject)> memFailInject{::zk::binding::zkbaseFile,
                                                                     "MemFailInject"};
::zk::binding::BoundExport<decltype(&::MemBlockCount)> memBlockCount{::zk::binding::zkbaseFile,
                                                                     "MemBlockCount"};

std::vector<int32_t> levelsOf(const WvCurve& c) { return WavCurveRead(c).levels; }

struct Fetch {
  const char* name;
  int16_t model;
  int16_t source;
  int16_t waveformNumber;
  TextId nameId;
  double xPerDiv;
  double yPerDiv;
  double yCentre;
  int16_t displayClass;
};

void PrintTo(const Fetch& f, std::ostream* os) { *os << f.name; }

class FetchedRecords : public CommandTest, public ::testing::WithParamInterface<Fetch> {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    WavStoreReset();
  }
  void TearDown() override {
    WavStoreReset();
    CommandTest::TearDown();
  }
  zk::test::ShippedTexts shipped;
};

// The scales follow the family's rules: the M4x counts 25 points and 25
// levels a division (100 points and 3200 levels for its memories), the P5x
// takes what its block says.
TEST_P(FetchedRecords, AWaveformFromTheInstrumentBecomesAFinishedRecord) {
  const Fetch f = GetParam();
  startModel(f.model, false);
  const sim::Trace trace = rampTrace(1000);
  content().waveforms[f.waveformNumber] = trace;
  uint32_t block = 0;
  int16_t extra = 0;
  ASSERT_NE(InstrQueryWaveform(f.source, block, extra), 0u);

  WvRecord& rec = *WavRecord(99);
  WavRegInit(rec, 1, 99, f.source);
  ASSERT_EQ(WavRegFromBlock(rec, f.source, block, static_cast<InstrumentModel>(f.model)), kRegDone);
  libzkbase::MemFree(block);

  EXPECT_EQ(WvText(rec.name), zk::test::ShippedTexts::text(f.nameId));
  EXPECT_EQ(rec.sourceKind, f.source);
  EXPECT_EQ(rec.displayClass, f.displayClass);
  EXPECT_EQ(WvText(rec.yUnit), InstrUnitText(1));
  EXPECT_EQ(WvText(rec.xUnit), InstrUnitText(7));
  EXPECT_EQ(rec.points, 1000);
  const std::vector<int32_t> levels = levelsOf(rec.curves[0]);
  ASSERT_EQ(levels.size(), trace.values.size());
  for (size_t i = 0; i < levels.size(); i += 97) EXPECT_EQ(levels[i], trace.values[i]) << i;
  EXPECT_DOUBLE_EQ(rec.yPerLevel, 0.025);
  EXPECT_DOUBLE_EQ(rec.xPerPoint, 2e-6);
  EXPECT_EQ(rec.yStepExp, -3);
  EXPECT_EQ(rec.xStepExp, -6);
  const double day = QDate(1899, 12, 30).daysTo(QDate(2001, 11, 19)) + (13 * 3600 + 37 * 60 + 35) / 86400.0;
  EXPECT_NEAR(rec.date, day, 1e-6);
  EXPECT_DOUBLE_EQ(rec.xPerDiv, f.xPerDiv);
  EXPECT_DOUBLE_EQ(rec.yPerDiv, f.yPerDiv);
  EXPECT_DOUBLE_EQ(rec.yCentre, f.yCentre);
  EXPECT_DOUBLE_EQ(rec.xLeft, 0);
  EXPECT_EQ(rec.fullScale, 255);
  EXPECT_EQ(rec.maxValidLevel, 99);
  EXPECT_EQ(rec.minValidLevel, -100);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Families, FetchedRecords, ::testing::Values(
    Fetch{"M42 input A", 8, 0, 10, 15100, 5e-5, 0.625, -2.5, 0},
    Fetch{"M42 memory 2", 8, 3, 21, 15106, 2e-4, 80, -2.5, 0},
    Fetch{"P56 input B", 17, 1, 20, 15101, 0.001, 0.5, 0, 0},
    Fetch{"P59C envelope", 24, 4, 12, 15123, 0.001, 0.5, 0, 4},
    Fetch{"P59C reference", 24, 6, 13, 15125, 0.001, 0.5, 0, 8},
    Fetch{"R31C input A", 26, 0, 10, 15100, 0.001, 0.5, 0, 0}));
// clang-format on

class Records : public WaveformTest {
 protected:
  WvRecord& build(const sim::Trace& trace, InstrumentModel model, int16_t source, int32_t slot = 99) {
    WvRecord& rec = *WavRecord(slot);
    WavRegInit(rec, static_cast<int16_t>(slot / 100 + 1), slot, source);
    const uint32_t block = joinedBlock(trace, ModelFamilyOf(model) == ModelFamily::kM4x);
    EXPECT_EQ(WavRegFromBlock(rec, source, block, model), kRegDone);
    libzkbase::MemFree(block);
    return rec;
  }
};

// A falling resolution turns round: ordinary levels negated, the codes above
// and below the range change places, not measured stays; both curves of a
// two-curve record turn, and their hidden average is not a curve of its own.
TEST_F(Records, AnEightBitRecordWithFallingResolutionTurnsRound) {
  sim::Trace t = rampTrace(0);
  t.yPerLevel = {-25, -3};
  t.format = 0xC1;  // signed, two values a point
  t.values = {10, 20, t.over, t.under, t.notMeasured, -30, 40, 50};
  const WvRecord& rec = build(t, InstrumentModel::kM42, 0);
  EXPECT_DOUBLE_EQ(rec.yPerLevel, 0.025);
  EXPECT_EQ(levelsOf(rec.curves[0]),
            (std::vector<int32_t>{-10, WV_LEVEL_UNDERLOAD, WV_LEVEL_NOT_MEASURED, -40}));
  // The decoder makes a point special in every curve when it is in one.
  EXPECT_EQ(levelsOf(rec.curves[1]),
            (std::vector<int32_t>{-20, WV_LEVEL_OVERLOAD, WV_LEVEL_NOT_MEASURED, -50}));
  EXPECT_EQ(libzksignal::WvCurves(&rec), 2);
  EXPECT_EQ(rec.curves[2].hidden, 1);
  EXPECT_EQ(levelsOf(rec.curves[2]),
            (std::vector<int32_t>{-15, WV_LEVEL_OVERLOAD, WV_LEVEL_NOT_MEASURED, -45}));
}

TEST_F(Records, SourcesByModel) {
  using M = InstrumentModel;
  EXPECT_EQ(WavRegDisplayClass(M::kP52B, 6), 8);
  EXPECT_EQ(WavRegDisplayClass(M::kP52, 6), 0);
  EXPECT_EQ(WavRegDisplayClass(M::kP52, 9), 16);
  EXPECT_EQ(WavRegDisplayClass(M::kM42, 9), 0);
  struct Availability {
    M model;
    int16_t source;
    int16_t available;
  };
  // clang-format off
  const Availability table[] = {
      {M::kM41, 3, kSourceReadable}, {M::kM41, 4, kSourceNotReadable}, {M::kP52, 4, kSourceNotReadable},
      {M::kP52, 8, kSourceReadable}, {M::kP52B, 7, kSourceReadable},   {M::kR32C, 10, kSourceReadable},
      {M::kR32C, 11, kSourceNotReadable}, {M::kR32C, -1, kSourceNotReadable},
      {static_cast<M>(3), 0, kSourceNotReadable}};
  // clang-format on
  for (const Availability& a : table)
    EXPECT_EQ(WavRegSourceAvailable(a.model, a.source), a.available) << int(a.model) << " " << a.source;
  EXPECT_EQ(WavRegSourceName(M::kP52B, 1, 7, true), QStringLiteral("Input B [07]"));
  EXPECT_EQ(WavRegSourceName(M::kM42, 1, 7, true), QStringLiteral("Input B"));
  EXPECT_EQ(WavRegSourceName(M::kP59, 9, 0, false), zk::test::ShippedTexts::text(15128));
  // Every name an older model's file may name has its text.
  for (int16_t s = 0; s < kSourceCount; ++s)
    EXPECT_FALSE(WavRegSourceName(static_cast<M>(3), s, 0, false).isEmpty()) << s;
}

TEST_F(Records, FullScaleFromTheSpanOfOrdinaryLevels) {
  WvRecord rec{};
  rec.minValidLevel = 0;
  rec.maxValidLevel = 1000;
  WavRegSetFullScale(rec);
  EXPECT_EQ(rec.fullScale, 1023);
  rec.minValidLevel = -2147483645;
  rec.maxValidLevel = 2147483646;  // a span beyond 32 bits
  WavRegSetFullScale(rec);
  EXPECT_EQ(rec.fullScale, 2147483647);
  rec.minValidLevel = rec.maxValidLevel = WV_LEVEL_NOT_MEASURED;
  WavRegSetFullScale(rec);
  EXPECT_EQ(rec.fullScale, 255);
}

// Every allocation and every lock of the copy fails once in turn: the copy
// reports it and holds no curves, no block is left behind, and the source
// stays as it was.
TEST_F(Records, ACopyThatFailsAnywhereLeavesNoBlockAndTheSourceIntact) {
  sim::Trace t = rampTrace(0);
  t.format = 0xC1;
  for (int i = 0; i < 600; ++i) t.values.push_back(i % 100);
  WvRecord& source = build(t, InstrumentModel::kM42, 0, 99);
  const std::vector<int32_t> before = levelsOf(source.curves[0]);
  WvRecord& target = *WavRecord(199);
  WavRegInit(target, 2, 199, 0);
  const uint32_t blocks = memBlockCount();
  int failures = 0;
  for (int k = 1; k <= 12; ++k) {
    for (bool lock : {false, true}) {
      memFailInject(lock ? 0 : k, lock ? k : 0);
      const int16_t copied = WavRegCopy(source, target);
      memFailInject(0, 0);
      if (copied != 0) {
        ++failures;
        EXPECT_EQ(libzksignal::WvCurves(&target), 0) << k;
      } else {
        EXPECT_EQ(levelsOf(target.curves[1]), levelsOf(source.curves[1])) << k;
      }
      WavRegFreeCurves(target);
      EXPECT_EQ(memBlockCount(), blocks) << k << (lock ? " lock" : " alloc");
      EXPECT_EQ(levelsOf(source.curves[0]), before);
    }
  }
  EXPECT_GT(failures, 4);
  ASSERT_EQ(WavRegCopy(source, target), 0);
  EXPECT_EQ(target.slot, 199);
  EXPECT_EQ(target.traceId, 2);
  WavRegRelease(source);
  EXPECT_EQ(levelsOf(target.curves[0]), before);
  EXPECT_EQ(target.curves[2].hidden, 1);
  EXPECT_EQ(WvText(target.name), QStringLiteral("Input A"));
}

// Counts beyond the arrays, point numbers that run backwards and scales that
// are no numbers come from damaged files: such a record is refused as it is.
TEST_F(Records, AFileRecordThatCannotBeRightIsRefused) {
  WvRecord& rec = build(rampTrace(100), InstrumentModel::kP59, 0);
  WvRecord saved;
  std::memcpy(&saved, &rec, sizeof rec);
  rec.curves[0].count = 100000;
  EXPECT_EQ(WavRegFinish(rec, kFinishFile), kRegNotDecoded);
  EXPECT_EQ(rec.points, saved.points);
  rec.curves[0].count = 100;
  rec.xPerPoint = std::numeric_limits<double>::infinity();
  EXPECT_EQ(WavRegFinish(rec, kFinishFile), kRegNotDecoded);
  rec.xPerPoint = saved.xPerPoint;
  ASSERT_EQ(WavRegAllocCurve(rec.curves[1], 3, false), 0);
  rec.curves[1].count = 3;
  for (int32_t i = 0; i < 3; ++i) {
    libzkbase::GenElemsLongSet(&rec.curves[1].levelArray, i, 5);
    libzkbase::GenElemsLongSet(&rec.curves[1].indexArray, i, 10 - i);
  }
  EXPECT_EQ(WavRegFinish(rec, kFinishFile), kRegNotDecoded);
  libzkbase::GenElemsLongSet(&rec.curves[1].indexArray, 0, 0);
  libzkbase::GenElemsLongSet(&rec.curves[1].indexArray, 1, 4);
  libzkbase::GenElemsLongSet(&rec.curves[1].indexArray, 2, 400);
  rec.xStepExp = kExponentUnset;
  rec.xPerDiv = 0;
  EXPECT_EQ(WavRegFinish(rec, kFinishFile), kRegDone);
  EXPECT_EQ(rec.points, 401);
  EXPECT_EQ(rec.xStepExp, -6);
  EXPECT_DOUBLE_EQ(rec.xPerDiv, 2e-5);
}

TEST_F(Records, DefaultPointsPerDivisionNeverDividesByZero) {
  WvRecord rec{};
  rec.points = 1000;
  rec.xDivs = 0;
  rec.xPerPoint = 0;
  EXPECT_EQ(WavRegDefaultPointsPerDiv(rec), 100);
  rec.xDivs = 10;
  rec.xPerPoint = 1;
  rec.xPerDiv = 25;
  EXPECT_EQ(WavRegDefaultPointsPerDiv(rec), 100);  // 1024 cut to a multiple of 250, 1000 left
  rec.blockModeFlag = kWvTrue;
  rec.xPerPoint = 30;
  EXPECT_EQ(WavRegDefaultPointsPerDiv(rec), 40);
}

}  // namespace
