// Pauses and the small helpers kept with the link.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "link/comm/interval.h"
#include "link/helpers/link_helpers.h"
#include "link/tests/link_fixture.h"
#include "services/core/strings/time_text.h"
#include "zktest/fake_clock.h"

namespace {

using namespace zk;
using namespace zk::testing;

TEST_F(LinkTest, PausesRunInSlicesOfAMinute) {
  std::vector<int32_t> slices;
  hooks_->intervalSlice = [&](int32_t ms) { slices.push_back(ms); };
  // The hook records the length of each slice. 150000 ms must come as two full minutes and the
  // 30000 left over, 60001 as a minute and a slice of 1, and zero or a negative length as no slice
  // at all.
  const std::pair<int32_t, std::vector<int32_t>> cases[] = {
      {0, {}}, {-5, {}}, {60000, {60000}}, {60001, {60000, 1}}, {150000, {60000, 60000, 30000}}};
  for (const auto& [ms, expected] : cases) {
    slices.clear();
    IntervalWait(ms);
    EXPECT_EQ(slices, expected) << ms;
  }

  // The pause after a command happens only when the command went through.
  slices.clear();
  // The error is set by hand, so the first call must leave the slice list empty; with kLinkOk the
  // same call gives its one slice of 1000.
  linkState().linkError = 2;
  InstrWaitIfOk(1000);
  EXPECT_TRUE(slices.empty());
  linkState().linkError = kLinkOk;
  InstrWaitIfOk(1000);
  EXPECT_EQ(slices, std::vector<int32_t>{1000});
}

// A pause that starts inside another (from a timer or an automation
// command) keeps its own length, and so does the one it interrupted.
TEST_F(LinkTest, NestedPausesKeepTheirOwnDeadlines) {
  struct Case {
    int outer;
    int innerStart;
    int inner;
  };
  // In the first case the inner pause runs from 50 to 150 ms, inside the outer 300. In the second
  // it runs from 50 to 350 ms, past the outer 100, and the outer call can return only after the
  // inner one it is running has returned.
  for (const Case& c : {Case{300, 50, 100}, Case{100, 50, 300}}) {
    qint64 innerTook = 0;
    later(c.innerStart, [&] {
      QElapsedTimer t;
      t.start();
      IntervalWait(c.inner);
      innerTook = t.elapsed();
    });
    QElapsedTimer t;
    t.start();
    IntervalWait(c.outer);
    const qint64 outerTook = t.elapsed();
    EXPECT_GE(innerTook, c.inner) << c.outer;
    EXPECT_GE(outerTook, std::max(c.outer, c.innerStart + c.inner)) << c.outer;
  }
  // Each nested wait must have taken back its count, or the link would still seem to be waiting.
  EXPECT_EQ(LinkWaitDepth(), 0);
}

TEST_F(LinkTest, TheSecondTickWaitsForTheClocksNextSecondWithoutSpinning) {
  zk::test::FakeClock clock;  // stands at 03:04:05.000
  clock.advance(250);
  std::vector<int32_t> sleeps;
  // The fake clock moves only when told to, so the hook advances it by the time slept. From 250 ms
  // past the second, one sleep of 750 reaches the next; more entries would mean polling.
  hooks_->sleepMs = [&](int32_t ms) {
    sleeps.push_back(ms);
    clock.advance(ms);
  };
  IntervalWaitSecondTick();
  EXPECT_EQ(sleeps, std::vector<int32_t>{750});
}

TEST(LinkHelpers, TheExponentFormatHasFiveDigitsAndNoPoint) {
  // The mantissa is a whole number of five digits: 1234567 rounds to 12346 times 10^2. 99999.5
  // rounds up to a sixth digit, so it becomes 10000E1, and zero keeps five digits too.
  const std::pair<double, const char*> cases[] = {
      {1234567, "12346E2"}, {0.001, "10000E-7"}, {0, "00000E0"},       {-2.5, "-25000E-4"},
      {99999.5, "10000E1"}, {12345, "12345E0"},  {1e-12, "10000E-16"}, {5e9, "50000E5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(InstrFormatExp(value), text) << value;
}

TEST(LinkHelpers, LongTimeShowsTheTimeOfDayWithoutAZone) {
  const QString text = InstrFormatLongTime(45000.75);  // 18:00:00
  EXPECT_TRUE(text.contains(QStringLiteral("00:00")) || text.contains(QStringLiteral("6:00:00")))
      << text.toStdString();
  // Only the fraction of the day counts, so different days with .75 give the same text, while one
  // second, 1/86400 of a day, must change it.
  EXPECT_EQ(InstrFormatLongTime(45000.75), InstrFormatLongTime(2.75));
  EXPECT_NE(InstrFormatLongTime(0.5), InstrFormatLongTime(0.5 + 1.0 / 86400));
  EXPECT_FALSE(text.contains(QStringLiteral("UTC")));
  EXPECT_TRUE(InstrFormatLongTime(1e300).isEmpty());
}

TEST(LinkHelpers, TransferKeysAreWrittenWithTheirWords) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("zkdesk.ini"));
  settings::TransferKeys keys;
  keys.acqMode = 1;
  keys.acqTimes = 25;
  keys.acqInterval = 3;
  keys.newMode = 2;
  keys.multiple = 1;
  ASSERT_TRUE(InstrWriteTransferKeys(file, 1, keys));
  // Default keys go out under the second kind, which must leave the first kind's entries alone;
  // kind 3 is refused.
  keys = settings::TransferKeys{};
  ASSERT_TRUE(InstrWriteTransferKeys(file, 2, keys));
  EXPECT_FALSE(InstrWriteTransferKeys(file, 3, keys));
  // The "?" default tells a key that was never written from one that was.
  auto read = [&](const char* key) {
    QString value;
    settings::IniReadString(file, "Transfer", key, QStringLiteral("?"), value);
    return value.toStdString();
  };
  EXPECT_EQ(read("WaveformAcqMode"), "Continuous");
  EXPECT_EQ(read("WaveformAcqTimes"), "25");
  EXPECT_EQ(read("WaveformAcqInterval"), "3");
  EXPECT_EQ(read("WaveformNewMode"), "Record");
  EXPECT_EQ(read("WaveformMultiple"), "Yes");
  EXPECT_EQ(read("MeterAcqMode"), "Single");
  EXPECT_EQ(read("MeterNewMode"), "New");
  EXPECT_EQ(read("MeterMultiple"), "No");
  EXPECT_EQ(read("ScreenAcqMode"), "?");
  // What the settings module reads back is what was written.
  const settings::TransferKeys back = settings::IniReadTransfer(file, 1, 0, 0, 0, 0, 1);
  EXPECT_EQ(back.acqMode, 1);
  EXPECT_EQ(back.acqTimes, 25);
  EXPECT_EQ(back.newMode, 2);
  EXPECT_EQ(back.multiple, 1);
}

}  // namespace
