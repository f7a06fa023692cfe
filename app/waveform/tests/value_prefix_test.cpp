// The prefix each value of a trace reads at, as a cursor on its point
// shows it: one prefix for a trace within one range, else the prefix of
// the largest value below a hundred times its own; the columns that hold
// them; and a trace written anew in place read anew.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/strings/value_text.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/point_values.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

class ValuePrefix : public WaveformTest {
 protected:
  zk::test::ScopedLocale locale{LocaleValues{}};

  // The trace's record holds `values` as a trend keeps them: each level at
  // `step` from 0 and each point's written decimal.
  void fill(WvRecord& rec, const std::vector<const char*>& values, int16_t stepExponent) {
    rec.sourceKind = kFirstReadingKind;
    rec.yPerLevel = std::pow(10.0, stepExponent);
    rec.yOffset = 0;
    rec.yLeadExp = rec.yStepExp = stepExponent;
    std::vector<int32_t> levels;
    for (const char* v : values) {
      const std::optional<WavDecimal> d = WavDecimalOf(QString::fromUtf8(v));
      ASSERT_TRUE(d.has_value()) << v;
      levels.push_back(static_cast<int32_t>(std::llround(WavDecimalValue(*d) / rec.yPerLevel)));
    }
    ASSERT_TRUE(WavCurveWriteLevels(rec.curves[0], levels));
    rec.curves[0].count = static_cast<int32_t>(levels.size());
    rec.maxValidLevel = rec.maxLevel = *std::max_element(levels.begin(), levels.end());
    rec.minValidLevel = rec.minLevel = *std::min_element(levels.begin(), levels.end());
    for (std::size_t k = 0; k < values.size(); ++k)
      WavPointValueSet(rec, static_cast<int32_t>(k), WavDecimalOf(QString::fromUtf8(values[k])));
  }

  int16_t trend(const std::vector<const char*>& values, int16_t stepExponent) {
    // Room for a trace that grows.
    const int16_t t = addTrace(openWindow(), rampTrace(8));
    fill(*WavTraceShownRecord(t), values, stepExponent);
    return t;
  }

  // Each point as a cursor on it reads it.
  static QStringList shown(int16_t t) {
    QStringList out;
    const WvRecord& rec = *WavTraceShownRecord(t);
    const CurveSamples s = WavCurveRead(rec.curves[0]);
    for (int32_t k = 0; k < s.size(); ++k) {
      QString unit;
      const QString text =
          WavScalePointText(s.levels[std::size_t(k)], 0, libzksignal::WvPntXval(k, &rec), t, unit);
      out << text + u' ' + unit;
    }
    return out;
  }
};

std::string listed(const QStringList& texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

TEST_F(ValuePrefix, EachValueReadsAtThePrefixOfTheLargestValueBelowAHundredTimesIt) {
  struct Row {
    const char* what;
    std::vector<const char*> values;
    int16_t step;
    const char* shown;
  };
  const Row rows[] = {
      // Reached from the smaller value: 12 V lies within a hundredfold of
      // 0.150 V (50 V beside it does not), not of 0.1 V, and no chain
      // joins 0.1 V to it.
      {"beside 12 V", {"12", "50", "0.150", "0.1"}, -4, "12 V | 50 V | 0.150 V | 100 mV"},
      // Exactly a hundredfold is not below it.
      {"a hundredth", {"12.5", "0.125"}, -4, "12.5 V | 125 mV"},
      {"a hundredth written to other digits", {"1.234", "0.01234"}, -5, "1.234 V | 12.34 mV"},
      {"just below a hundredfold", {"12.5", "0.1251"}, -4, "12.5 V | 0.1251 V"},
      // Each value of a sweep reads at a prefix that reads it, never with
      // more than one zero after its point because of values far larger.
      {"a sweep up",
       {"0.0009354", "0.012345", "0.12345", "1.2345", "12.345", "200.00"},
       -6,
       "0.9354 mV | 12.345 mV | 0.12345 V | 1.2345 V | 12.345 V | 200.00 V"},
      {"a sweep down", {"200.0", "2.000", "0.0200", "0.000200"}, -6, "200.0 V | 2.000 V | 20.0 mV | 200 µV"},
      // The one-range check sees the negative extreme too.
      {"negative, far apart", {"-0.0012", "-230.0"}, -4, "-1.2 mV | -230.0 V"},
      // A zero reads at the unit while its digits lie within four places.
      {"zeros", {"230.0", "0.000", "0.0000", "0.00000"}, -5, "230.0 V | 0.000 V | 0.0000 V | 0.00 mV"},
      // Within one range one prefix, the labels'.
      {"one range", {"1.234", "0.002"}, -3, "1.234 V | 0.002 V"},
  };
  for (const Row& r : rows) {
    const int16_t t = trend(r.values, r.step);
    const QString expected = QString::fromUtf8(r.shown).replace(QStringLiteral("µ"), StringsPrefixText(-6));
    EXPECT_EQ(listed(shown(t)), expected.toStdString()) << r.what;
    TearDown();
    SetUp();
  }
}

// The columns of the cursor box and the data block are as wide as the
// widest value a prefix shows: a finer value that comes later widens them.
TEST_F(ValuePrefix, TheColumnsHoldTheFinestValueOfEachPrefix) {
  const std::vector<const char*> traces[] = {
      // The finer millivolts read at their own prefix.
      {"12", "0.0015", "0.0012345678"},
      // The finer tenths of a volt read at the volts of 12 V.
      {"12", "0.150", "0.1234567"},
  };
  for (const std::vector<const char*>& values : traces) {
    const int16_t t = trend(values, -10);
    qsizetype widest = 0;
    for (const auto& [number, unit] : WavScaleYSampleTexts(t)) widest = std::max(widest, number.size());
    for (const QString& text : shown(t)) {
      // A sample is negative: one place more than a positive value.
      const QString number = text.section(u' ', 0, 0);
      EXPECT_LT(number.size(), widest) << number.toStdString();
    }
    TearDown();
    SetUp();
  }
}

// A trace written anew in place, as a second run into a reused window
// writes it, reads at the prefixes of its new values.
TEST_F(ValuePrefix, ATraceWrittenAnewReadsAtItsNewValuesPrefixes) {
  const int16_t t = trend({"12", "0.150"}, -6);
  EXPECT_EQ(listed(shown(t)), "12 V | 0.150 V");
  fill(*WavTraceShownRecord(t), {"0.012", "0.150"}, -6);
  EXPECT_EQ(listed(shown(t)), "12 mV | 150 mV");
  // And grown: the new point folds in.
  fill(*WavTraceShownRecord(t), {"0.012", "0.150", "12"}, -6);
  EXPECT_EQ(listed(shown(t)), "12 mV | 0.150 V | 12 V");
}

// Written anew in place with as many values, and the same first and last
// (a second run into a reused window, a probe that rewrites its trace), a
// trace reads as a fresh trace of its new values does: no point keeps the
// prefix its old values gave it. Generated from a fixed seed over values
// through six decades.
TEST_F(ValuePrefix, ATraceWrittenAnewInPlaceReadsAsAFreshTraceOfItsValues) {
  const std::vector<const char*> pool{"0.00002", "0.0005", "0.012", "0.020", "0.150", "0.5",
                                      "1.5",     "12",     "49.99", "150",   "999"};
  std::mt19937 random(20261218);
  const auto pick = [&] { return pool[random() % pool.size()]; };
  int differed = 0;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(run);
    const std::size_t count = 3 + random() % 6;
    std::vector<const char*> before(count);
    for (const char*& v : before) v = pick();
    std::vector<const char*> after = before;
    for (std::size_t k = 1; k + 1 < count; ++k) after[k] = pick();
    const int16_t t = trend(before, -6);
    const QStringList old = shown(t);
    fill(*WavTraceShownRecord(t), after, -6);
    const QStringList anew = shown(t);
    const int16_t fresh = trend(after, -6);
    EXPECT_EQ(listed(anew), listed(shown(fresh))) << "before: " << listed(old);
    differed += old != anew;
    TearDown();
    SetUp();
  }
  EXPECT_GT(differed, 10) << "the runs rewrite what the trace shows";
}

}  // namespace
