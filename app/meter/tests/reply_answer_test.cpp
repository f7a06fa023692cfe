// One reply, one answer: what the instrument sends for a reading shows the
// same in the readings panel of its trend window, in the text a script
// receives, in the trend and in the reading log restored, on every family;
// and what a trend window shows for the instrument's marks, for values far
// apart and for values beyond every range of their unit: each level as a
// cursor on it reads it, the data block and the Y labels, live and
// restored.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "meter/commands/dde_reading.h"
#include "meter/logging/logging_run.h"
#include "meter/panel/readings_panel.h"
#include "meter/restore/log_restore.h"
#include "meter/tests/logging_fixture.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/commands/dde_statuses.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/point_values.h"
#include "waveform/views/data_block.h"
#include "windows/lifecycle/window_closing.h"

namespace {

using namespace zk;
using namespace zk::testing;

constexpr int32_t kNm = WV_LEVEL_NOT_MEASURED;

// A family's reading as the query of all reports it, and a value it takes
// before the reply of the case.
struct Family {
  const char* name;
  int16_t model;
  const char* readings;
  int16_t id;
  const char* before;
  double beforeValue;
};

const Family kFamilies[] = {
    {"M42", 8, "11,1,1,1,1,0,12345E-04", 11, "12345E-04", 1.2345},
    {"M42 second display", 8, "31,1,3,10,11,0,+1.234E+00", 31, "+1.234E+00", 1.234},
    {"P5x", 20, "11,1,1,1,1,0,+1.234E+00", 11, "+1.234E+00", 1.234},
    {"P59B", 23, "11,1,1,1,1,0,+1.234E+00", 11, "+1.234E+00", 1.234},
    {"R3x", 26, "11,1,1,1,1,0,+1.234E+00", 11, "+1.234E+00", 1.234},
};

// Readings of the P59B in the scope mode by what they measure: the
// frequency, a duty cycle, the power factor and the phase of input A.
const Family kP59BFrequency{"P59B frequency", 23, "11,1,1,10,11,0,+50.00E+06", 11, "+50.00E+06", 5e7};
const Family kP59BDutyCycle{"P59B duty cycle", 23, "11,1,1,14,9,0,+45.60E+00", 11, "+45.60E+00", 45.6};
const Family kP59BPowerFactor{"P59B power factor", 23, "11,1,1,0,26,0,+0.950E+00", 11, "+0.950E+00", 0.95};
const Family kP59BPhase{"P59B phase", 23, "11,1,1,11,14,0,+45.00E+00", 11, "+45.00E+00", 45};

// What each place shows for one reply.
struct Answer {
  QString panel;
  QString script;
  int16_t status = 0;
  double trend = 0;
  double log = 0;
};

bool operator==(const Answer& a, const Answer& b) {
  return a.panel == b.panel && a.script == b.script && a.status == b.status && a.trend == b.trend &&
         a.log == b.log;
}

std::ostream& operator<<(std::ostream& o, const Answer& a) {
  return o << "panel \"" << a.panel.toStdString() << "\" script \"" << a.script.toStdString() << "\" ("
           << a.status << ") trend " << a.trend << " log " << a.log;
}

// The values of the trace of a window's only reading, not measured as kNm.
std::vector<double> valuesOf(int16_t w) {
  std::vector<double> out;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr) return;
    WvCurve c = rec->curves[0];
    for (int32_t k = 0; k < c.count; ++k) {
      const int32_t level = libzkbase::GenElemsLongGet(&c.levelArray, k);
      out.push_back(level == kNm ? double(kNm) : std::round(libzksignal::WvLvlYval(level, rec) * 1e6) / 1e6);
    }
  });
  return out;
}

// What the user reads of a window's only trace.
struct Shown {
  QStringList levels;  // each level as a cursor on it reads it
  QString yScale;
  QString yCentre;
  QString maximum;
  QString minimum;
  QStringList yLabels;
  // Points drawn farther than half a step from their written value.
  QStringList misdrawn;
};

constexpr int kYScaleRow = 3;
constexpr int kYCentreRow = 4;
constexpr int kMaximumRow = 8;
constexpr int kMinimumRow = 9;

QString joined(const QString& text, const QString& unit) {
  return unit.isEmpty() ? text : text + u' ' + unit;
}

std::string listed(const QStringList& texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

Shown shownOf(int16_t w) {
  Shown shown;
  WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr) return;
    WvCurve c = rec->curves[0];
    for (int32_t k = 0; k < c.count; ++k) {
      QString unit;
      const QString text = WavScalePointText(libzkbase::GenElemsLongGet(&c.levelArray, k), 0,
                                             libzksignal::WvPntXval(k, rec), t, unit);
      shown.levels << joined(text, unit);
      const int32_t level = libzkbase::GenElemsLongGet(&c.levelArray, k);
      // A level rounded while its trace's step was coarser is off by less
      // than a pixel of any graph: a ten-thousandth of the values' span.
      if (const std::optional<WavDecimal> d = WavPointValue(*rec, k)) {
        const double drawn = libzksignal::WvLvlYval(level, rec);
        const double span =
            libzksignal::WvLvlYval(rec->maxValidLevel, rec) - libzksignal::WvLvlYval(rec->minValidLevel, rec);
        if (!(std::fabs(drawn - WavDecimalValue(*d)) <= std::max(rec->yPerLevel * 0.5000001, span * 1e-4)))
          shown.misdrawn << text + QStringLiteral(" drawn at ") + QString::number(drawn);
      }
    }
    const DataBlockTexts block = WavDataBlockTexts(t, false, 1, true);
    const auto row = [&](int r) { return block.text[r] + u'|' + joined(block.value[r], block.unit[r]); };
    shown.yScale = row(kYScaleRow);
    shown.yCentre = row(kYCentreRow);
    shown.maximum = row(kMaximumRow);
    shown.minimum = row(kMinimumRow);
    for (int d = -4; d <= 4; ++d) {
      QString unit;
      shown.yLabels << joined(WavScaleYAxisLabelText(tr.yCentre + d * tr.yPerDiv, t, unit), unit);
    }
  });
  return shown;
}

class ReplyAnswerTest : public LoggingTest {
 protected:
  // One logging run of the reading of `readings`: `before`, then each reply
  // in turn. `seen` is given the trend window, then the one its reading log
  // restores at the next start.
  void logAndRestore(int16_t model, const char* readings, const char* before,
                     const std::vector<std::string>& replies,
                     const std::function<void(int16_t window, bool restored)>& seen) {
    transfer.acqMode = 0;
    transfer.acqTimes = int16_t(replies.size() + 1);
    startMeter(readings, model);
    values = before;
    for (const std::string& r : replies) steps.push_back({r, 0});
    MetRunLogging();
    const std::vector<int16_t> windows = waveformWindows();
    ASSERT_EQ(windows.size(), 1u);
    seen(windows[0], false);
    WindowClose(windows[0]);
    readingLogState() = ReadingLogState{};
    EXPECT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
    const std::vector<int16_t> restored = waveformWindows();
    ASSERT_EQ(restored.size(), 1u);
    seen(restored[0], true);
  }
  // What the window shows live and restored.
  std::pair<Shown, Shown> shownAfter(int16_t model, const char* readings, const char* before,
                                     const std::vector<std::string>& replies) {
    std::pair<Shown, Shown> shown;
    logAndRestore(model, readings, before, replies,
                  [&](int16_t w, bool restored) { (restored ? shown.second : shown.first) = shownOf(w); });
    return shown;
  }

  // A run's trend, live and restored, as the case expects it.
  struct TrendCase {
    const char* name;
    const Family& family;
    const char* before;
    std::vector<std::string> replies;
    QStringList levels;
    const char* yScale;
    const char* maximum;
    const char* minimum = nullptr;
    // Labels the Y axis shows among its others.
    QStringList yLabels = {};
    // The data block's Y At 50%, where the case looks at it.
    const char* yCentre = nullptr;
  };
  void expectTrend(const TrendCase& given) {
    SCOPED_TRACE(given.name);
    // The micro prefix as the text table writes it.
    const auto micro = [](const char* text) {
      return QString::fromUtf8(text).replace(u'\u00B5', StringsPrefixText(-6)).toStdString();
    };
    TrendCase c = given;
    for (QString& level : c.levels) level.replace(u'\u00B5', StringsPrefixText(-6));
    const std::string maximum = micro(c.maximum);
    const std::string minimum = c.minimum ? micro(c.minimum) : std::string();
    c.maximum = maximum.c_str();
    c.minimum = c.minimum ? minimum.c_str() : nullptr;
    const auto [live, restored] = shownAfter(c.family.model, c.family.readings, c.before, c.replies);
    EXPECT_EQ(listed(live.levels), listed(c.levels));
    EXPECT_EQ(live.yScale.toStdString(), c.yScale);
    if (c.yCentre != nullptr) {
      EXPECT_EQ(live.yCentre.toStdString(), c.yCentre);
    }
    EXPECT_EQ(live.maximum.toStdString(), c.maximum);
    if (c.minimum != nullptr) {
      EXPECT_EQ(live.minimum.toStdString(), c.minimum);
    }
    for (const QString& label : c.yLabels)
      EXPECT_TRUE(live.yLabels.contains(label)) << label.toStdString() << " among " << listed(live.yLabels);
    // A Y label has no more digits than the values it scales, a sign aside.
    qsizetype longest = 0;
    for (const QString& level : c.levels) longest = std::max(longest, level.size());
    for (const QString& label : live.yLabels) {
      EXPECT_FALSE(label.contains(u'?')) << label.toStdString();
      EXPECT_LE(label.size(), longest + 1) << label.toStdString();
    }
    EXPECT_EQ(listed(live.misdrawn), "");
    EXPECT_EQ(listed(restored.misdrawn), "");
    EXPECT_EQ(listed(restored.levels), listed(live.levels));
    EXPECT_EQ(restored.yScale.toStdString(), live.yScale.toStdString());
    EXPECT_EQ(restored.yCentre.toStdString(), live.yCentre.toStdString());
    EXPECT_EQ(restored.maximum.toStdString(), live.maximum.toStdString());
    EXPECT_EQ(restored.minimum.toStdString(), live.minimum.toStdString());
    EXPECT_EQ(listed(restored.yLabels), listed(live.yLabels));
    TearDown();
    SetUp();
  }

  // The answers to the replies, each logged in turn after the family's
  // value before, then asked by a script.
  std::vector<Answer> answersTo(const Family& f, const std::vector<std::string>& replies) {
    std::vector<Answer> answers(replies.size());
    auto wait = meter_->waitNext;
    meter_->waitNext = [&] {
      if (updateCount > 0) {
        const PanelValue shown = MetPanelValue(MetReading(1));
        answers.at(std::size_t(updateCount - 1)).panel = joined(shown.value, shown.unit);
      }
      return wait();
    };
    std::vector<double> trend;
    std::vector<double> log;
    logAndRestore(f.model, f.readings, f.before, replies,
                  [&](int16_t w, bool restored) { (restored ? log : trend) = valuesOf(w); });
    EXPECT_EQ(trend.size(), replies.size() + 1);
    EXPECT_EQ(log.size(), replies.size() + 1);
    // Whatever came after it, the value before keeps its digits.
    EXPECT_NEAR(trend.empty() ? -1 : trend[0], f.beforeValue, 1e-3) << f.name;
    EXPECT_NEAR(log.empty() ? -1 : log[0], f.beforeValue, 1e-3) << f.name;

    meter_->scriptCommandRunning = [] { return true; };
    for (std::size_t i = 0; i < replies.size(); ++i) {
      Answer& a = answers[i];
      a.trend = i + 1 < trend.size() ? trend[i + 1] : -1;
      a.log = i + 1 < log.size() ? log[i + 1] : -1;
      values = replies[i];
      DdeReadingIds ids{};
      ids[0] = f.id;
      QString text;
      a.status = MetGetReadingsForDde(ids, false, text);
      const QStringList fields = text.split(u'\t');
      a.script = fields.size() == 3 ? fields[1] : text;
    }
    meter_->scriptCommandRunning = [] { return false; };
    meter_->waitNext = wait;
    return answers;
  }
};

// A reply without a digit is no measurement of 0, and a value below every
// prefix (the smallest double too) is 0 at the reading's resolution: the
// same in all four places, on every family. A number longer than any the
// instrument writes would make a display past any room for it, one beyond
// every prefix needs a prefix no display has, and one beyond the largest
// reading of the model is none it measured: no measurement either. Zeros
// that a blank follows are 0, to the digits they are written with.
TEST_F(ReplyAnswerTest, EachReplyGivesOneAnswerOnEveryFamily) {
  // The panel's "Not Measured".
  const Answer notMeasured{LangText(16924), "#NAN", kDdeStatusDone, kNm, kNm};
  struct Zero {
    const char* family;
    Answer belowPrefixes;
    Answer zeros;  // "+000 "
  };
  const Zero zeros[] = {
      {"M42", {"+000.0 mV", "0.E-04", kDdeStatusDone, 0, 0}, {"+000.0 mV", "0.E-04", kDdeStatusDone, 0, 0}},
      {"M42 second display",
       {"0 mHz", "0.E-03", kDdeStatusDone, 0, 0},
       {"+0 Hz", "0.E+00", kDdeStatusDone, 0, 0}},
      {"P5x", {"0 mV", "0.E-03", kDdeStatusDone, 0, 0}, {"+0 V", "0.E+00", kDdeStatusDone, 0, 0}},
      {"P59B", {"0 mV", "0.E-03", kDdeStatusDone, 0, 0}, {"+0 V", "0.E+00", kDdeStatusDone, 0, 0}},
      {"R3x", {"0 mV", "0.E-03", kDdeStatusDone, 0, 0}, {"+0 V", "0.E+00", kDdeStatusDone, 0, 0}},
  };
  const std::string noDigit[] = {"+", "-", ".", "+.", "E-03", "e-03", "E+00", ".E-03", "-E5", "+.E1"};
  for (std::size_t k = 0; k < std::size(kFamilies); ++k) {
    const Family& f = kFamilies[k];
    std::vector<std::string> replies(std::begin(noDigit), std::end(noDigit));
    std::vector<Answer> expected(replies.size(), notMeasured);
    for (const char* r : {"+5E-99999", "-5.0E-99999", "+5E-50", "+0.5E-18"}) {
      replies.push_back(r);
      expected.push_back(zeros[k].belowPrefixes);
    }
    for (const std::string& r : {"+" + std::string(220, '7'), "+1." + std::string(220, '7') + "E+00",
                                 std::string("+5E+60"), std::string("9.9999E+37"), std::string("-1E+18")}) {
      replies.push_back(r);
      expected.push_back(notMeasured);
    }
    // Beyond the largest reading of the family in the unit: volts, and the
    // second display's hertz.
    replies.push_back(k == 1 ? "+5.501E+06" : "+1.256E+06");
    expected.push_back(notMeasured);
    replies.push_back("+000 ");
    expected.push_back(zeros[k].zeros);
    const std::vector<Answer> answers = answersTo(f, replies);
    for (std::size_t i = 0; i < replies.size(); ++i)
      EXPECT_EQ(answers[i], expected[i]) << f.name << " " << replies[i];
    TearDown();
    SetUp();
  }
}

// A value written with an exponent that is no multiple of 3 shows at the
// prefix of its value with the digits written, in the panel as in the
// script's text, the trend and the log.
TEST_F(ReplyAnswerTest, EveryExponentShowsAtAnEngineeringPrefix) {
  struct Row {
    const char* reply;
    Answer volts;
  };
  const Row rows[] = {
      {"7.0711E-01", {"707.11 mV", "7.0711E-01", kDdeStatusDone, 0.70711, 0.70711}},
      {"-1.2345E+01", {"-12.345 V", "-1.2345E+01", kDdeStatusDone, -12.345, -12.345}},
      {"+12345E-04", {"+1.2345 V", "1.2345E+00", kDdeStatusDone, 1.2345, 1.2345}},
      {"+7.0E-02", {"+70 mV", "7.0E-02", kDdeStatusDone, 0.07, 0.07}},
      {"-0.000E-01", {"-0.0 mV", "0.E-04", kDdeStatusDone, 0, 0}},
      {"+251.7E-03", {"+251.7 mV", "2.517E-01", kDdeStatusDone, 0.2517, 0.2517}},
      {"+1.2E+02", {"+120 V", "1.2E+02", kDdeStatusDone, 120, 120}},
  };
  for (const Family& f : {kFamilies[2], kFamilies[4]}) {
    std::vector<std::string> replies;
    for (const Row& r : rows) replies.push_back(r.reply);
    const std::vector<Answer> answers = answersTo(f, replies);
    for (std::size_t i = 0; i < std::size(rows); ++i)
      EXPECT_EQ(answers[i], rows[i].volts) << f.name << " " << rows[i].reply;
    TearDown();
    SetUp();
  }
}

// The instrument's marks for negative overload and "no value" are an
// underload and a gap in the trend, its overload an overload.
TEST_F(ReplyAnswerTest, TheInstrumentsMarksAreUnderloadGapAndOverloadInTheTrend) {
  for (const Family& f : {kFamilies[1], kFamilies[3]}) {
    SCOPED_TRACE(f.name);
    const auto [live, restored] =
        shownAfter(f.model, f.readings, f.before, {"-9.9E+37", "9.91E+37", "9.9E+37", "+1.235E+00"});
    const QString unit = f.model == 8 ? QStringLiteral("Hz") : QStringLiteral("V");
    const QStringList levels{"1.234 " + unit, "Underload", "Not Measured", "Overload", "1.235 " + unit};
    EXPECT_EQ(listed(live.levels), listed(levels));
    EXPECT_EQ(live.maximum.toStdString(), "= Overload|");
    EXPECT_EQ(live.minimum.toStdString(), "= Underload|");
    EXPECT_EQ(listed(restored.levels), listed(live.levels));
    EXPECT_EQ(restored.maximum.toStdString(), live.maximum.toStdString());
    EXPECT_EQ(restored.minimum.toStdString(), live.minimum.toStdString());
    TearDown();
    SetUp();
  }
}

// Every value the instrument measured stands in the trend as measured,
// however far from the earlier ones and however its trace's step moves:
// each with the digits it was written with, at the prefix of the values
// near it (within a hundredfold: 2 mV beside 3.000 mV, however the
// instrument wrote it), at a cursor on it, as the data block's Maximum
// and Minimum, and restored from the reading log. The Y labels carry the
// digits of their division.
TEST_F(ReplyAnswerTest, ValuesFarApartKeepTheirDigitsInTheirTrend) {
  const Family& m42 = kFamilies[0];
  const Family& second = kFamilies[1];
  const Family& p59b = kFamilies[3];
  const Family& r3x = kFamilies[4];
  const TrendCase cases[] = {
      {"P59B from 3 mV to 20 V",
       p59b,
       "+3.000E-03",
       {"+20.00E+00", "+20.01E+00", "+0.002E+00"},
       {"3.000 mV", "20.00 V", "20.01 V", "2 mV"},
       "= |5 V/Div",
       "= |20.01 V",
       "= |2 mV"},
      {"P59B from 3 mV and 0.3 mV to 230 V",
       p59b,
       "+3.000E-03",
       {"+0.3E-03", "+20.00E+00", "+230.0E+00"},
       {"3.000 mV", "0.3 mV", "20.00 V", "230.0 V"},
       "= |50 V/Div",
       "= |230.0 V",
       "= |0.3 mV",
       {"250 V", "300 V"},
       "= |100 V"},
      {"P59B from 0.3 mV to 50 V",
       p59b,
       "+300.0E-06",
       {"+50.00E+00", "+0.312E-03"},
       {"300.0 \u00B5V", "50.00 V", "312 \u00B5V"},
       "= |10 V/Div",
       "= |50.00 V"},
      {"P59B from 1 mV to 230 V",
       p59b,
       "+0.001E+00",
       {"+230.0E+00"},
       {"1 mV", "230.0 V"},
       "= |50 V/Div",
       "= |230.0 V"},
      {"M42 from 1 mV to 230 V",
       m42,
       "00010E-04",
       {"23000E-02", "00030E-04"},
       {"1.0 mV", "230.00 V", "3.0 mV"},
       "= |50 V/Div",
       "= |230.00 V"},
      {"M42 from 50 Hz to 5 MHz",
       second,
       "+50.00E+00",
       {"+5.000E+06", "+49.99E+00"},
       {"50.00 Hz", "5.000 MHz", "49.99 Hz"},
       "= |1 MHz/Div",
       "= |5.000 MHz",
       "= |49.99 Hz",
       {},
       "= |3 MHz"},
      {"M42 from 50 Hz to 5 MHz written at other exponents",
       second,
       "+5.000E+01",
       {"+5.001E+06", "+4.999E+01"},
       {"50.00 Hz", "5.001 MHz", "49.99 Hz"},
       "= |1 MHz/Div",
       "= |5.001 MHz",
       "= |49.99 Hz"},
      {"R3x from 3 mV to 230 V",
       r3x,
       "+3.000E-03",
       {"+230.0E+00", "+3.001E-03"},
       {"3.000 mV", "230.0 V", "3.001 mV"},
       "= |50 V/Div",
       "= |230.0 V"},
      // 230 V lies 2.3 * 10^9 steps of 0.1 uV from the offset: the levels
      // take a step of 1 uV, and the values their own digits.
      {"R3x beyond 32 bits at its first step",
       r3x,
       "+0.3457E-03",
       {"+0.3401E-03", "+0.3499E-03", "+230.0E+00"},
       {"345.7 \u00B5V", "340.1 \u00B5V", "349.9 \u00B5V", "230.0 V"},
       "= |50 V/Div",
       "= |230.0 V",
       "= |340.1 \u00B5V"},
      // The trace coarsens for a moment and ends at a step that holds every
      // value again: none of them was ever rounded.
      {"P59B through 230 V and back to millivolts",
       p59b,
       "+1.0607E+00",
       {"+1.2345E-03", "+1.2345E-03", "+1.2345E-03", "+1.2345E-03", "+1.2345E-03", "+230.0E+00",
        "+0.45678E-03"},
       {"1.0607 V", "1.2345 mV", "1.2345 mV", "1.2345 mV", "1.2345 mV", "1.2345 mV", "230.0 V", "0.45678 mV"},
       "= |50 V/Div",
       "= |230.0 V",
       "= |0.45678 mV"},
      {"P59B falling from 230 V to microvolts",
       p59b,
       "+230.0E+00",
       {"+1.2345E-05"},
       {"230.0 V", "12.345 \u00B5V"},
       "= |50 V/Div",
       "= |230.0 V",
       "= |12.345 \u00B5V"},
      // A point moved past the digits written stands for zeros.
      {"P59B written past its point",
       p59b,
       "+1.2E+02",
       {"+1.25E+02"},
       {"120 V", "125 V"},
       "= |10 V/Div",
       "= |125 V",
       "= |120 V"},
      {"P59B near 0 to a value its step holds",
       p59b,
       "+0.001E+00",
       {"+5.000E+00", "+0.000E+00"},
       {"0.001 V", "5.000 V", "0.000 V"},
       "= |1 V/Div",
       "= |5.000 V"},
      {"P59B of zeros to any value",
       p59b,
       "+0.000E+00",
       {"+50.00E+00"},
       {"0.000 V", "50.00 V"},
       "= |10 V/Div",
       "= |50.00 V"},
      {"P59B steady",
       p59b,
       "+1.234E+00",
       {"+1.234E+00", "+1.235E+00"},
       {"1.234 V", "1.234 V", "1.235 V"},
       "= |10 mV/Div",
       "= |1.235 V",
       "= |1.234 V"},
      // The digits of an M4x main reading are its display's, whatever
      // exponent they came with: no prefix of its own.
      {"M42 main reading written at an engineering exponent",
       m42,
       "+01234E-03",
       {"+01235E-03"},
       {"1.234 V", "1.235 V"},
       "= |10 mV/Div",
       "= |1.235 V",
       "= |1.234 V"},
  };
  for (const TrendCase& c : cases) expectTrend(c);
}

// One M4x reply is one value wherever it goes: the decimal it was read
// into, to the finest digit its display shows, in the panel as in a
// script's text, the trend and the log. A trend takes its step from that
// decimal too, never from the reply's text read again: a rise time
// written to microseconds steps at a microsecond, not at the tenth of a
// millisecond a reading in general shows.
TEST_F(ReplyAnswerTest, AnM4xReplyIsOneValueInThePanelTheScriptTheTrendAndTheLog) {
  EXPECT_EQ(answersTo(kFamilies[0], {"39999E-05", "00005E-05"}),
            (std::vector<Answer>{{"+400.0 mV", "4.000E-01", kDdeStatusDone, 0.4, 0.4},
                                 {"+000.1 mV", "1.E-04", kDdeStatusDone, 0.0001, 0.0001}}));
  TearDown();
  SetUp();
  const Family capacitance{"M42 capacitance", 8, "11,1,1,5,0,0,12345E-12", 11, "12345E-12", 1.2345e-8};
  EXPECT_EQ(answersTo(capacitance, {"12346E-12"}),
            (std::vector<Answer>{{"012.3 nF", "1.235E-08", kDdeStatusDone, 0, 0}}));
  TearDown();
  SetUp();
  expectTrend({"M42 capacitance",
               capacitance,
               "12345E-12",
               {"12346E-12", "23456E-12"},
               {"12.35 nF", "12.35 nF", "23.46 nF"},
               "= |2 nF/Div",
               "= |23.46 nF",
               "= |12.35 nF"});
  const Family riseTime{"M42 rise time", 8, "11,1,1,7,12,0,00012E-06", 11, "00012E-06", 1.2e-5};
  expectTrend({"M42 rise time",
               riseTime,
               "00012E-06",
               {"00015E-06"},
               {"12 us", "15 us"},
               "= |10 us/Div",
               "= |15 us",
               "= |12 us"});
}

// A trend through the decades reads each value at a prefix that reads it,
// up and down, live and restored: the prefix of the largest value below a
// hundred times its own, so never more than one zero after its point
// because of values far larger (49.99 Hz beside 5.001 MHz, 0.9354 mV
// beside 200 V).
TEST_F(ReplyAnswerTest, ATrendThroughTheDecadesReadsEachValueAtAPrefixThatReadsIt) {
  const Family& m42 = kFamilies[0];
  const Family& second = kFamilies[1];
  const Family& p59b = kFamilies[3];
  const auto upAndDown = [](std::vector<std::string> up) {
    std::vector<std::string> all = up;
    all.insert(all.end(), up.rbegin() + 1, up.rend());
    all.erase(all.begin());
    return all;
  };
  const auto bothWays = [](QStringList up) {
    QStringList all = up;
    for (qsizetype i = up.size() - 2; i >= 0; --i) all << up[i];
    return all;
  };
  const TrendCase cases[] = {
      {"hertz", second, "+49.99E+00",
       upAndDown({"+49.99E+00", "+500.0E+00", "+5.000E+03", "+50.00E+03", "+500.0E+03", "+5.001E+06"}),
       bothWays({"49.99 Hz", "0.5000 kHz", "5.000 kHz", "50.00 kHz", "0.5000 MHz", "5.001 MHz"}),
       "= |1 MHz/Div", "= |5.001 MHz", "= |49.99 Hz"},
      {"volts as the P5x write them", p59b, "+935.4E-06",
       upAndDown({"+935.4E-06", "+12.34E-03", "+123.4E-03", "+1.234E+00", "+12.34E+00", "+200.0E+00"}),
       bothWays({"0.9354 mV", "12.34 mV", "0.1234 V", "1.234 V", "12.34 V", "200.0 V"}), "= |50 V/Div",
       "= |200.0 V", "= |0.9354 mV"},
      // The M4x main reading to the finest digit its display shows.
      {"volts in the M4x digits", m42, "9354E-07",
       upAndDown({"9354E-07", "12345E-07", "12345E-06", "12345E-05", "12345E-04", "12345E-03", "12345E-02",
                  "20000E-02"}),
       bothWays({"0.9 mV", "1.2 mV", "12.3 mV", "0.1235 V", "1.2345 V", "12.345 V", "123.45 V", "200.00 V"}),
       "= |50 V/Div", "= |200.00 V", "= |0.9 mV"},
  };
  for (const TrendCase& c : cases) expectTrend(c);
}

// A reply orders of magnitude beyond every range of its unit (an exponent
// digit the line garbled) is not measured, first in a run or later: it
// sets no step, and the values around it keep their digits.
TEST_F(ReplyAnswerTest, AValueBeyondEveryRangeOfItsUnitIsNotMeasured) {
  const Family& second = kFamilies[1];
  const Family& p59b = kFamilies[3];
  const TrendCase cases[] = {
      {"P59B first",
       p59b,
       "+9.99E+17",
       {"+1.254E+00", "+1.255E+00"},
       {"Not Measured", "1.254 V", "1.255 V"},
       "= |10 mV/Div",
       "= |1.255 V"},
      {"P59B later",
       p59b,
       "+1.254E+00",
       {"+9.99E+17", "-5.00E+12", "+1.255E+00"},
       {"1.254 V", "Not Measured", "Not Measured", "1.255 V"},
       "= |10 mV/Div",
       "= |1.255 V"},
      {"M42 second display",
       second,
       "+9.99E+17",
       {"+50.00E+00", "+50.01E+00"},
       {"Not Measured", "50.00 Hz", "50.01 Hz"},
       "= |100 mHz/Div",
       "= |50.01 Hz"},
      // An exponent digit garbled in a steady run: each garbled value is
      // beyond what the model measures in volts, a 1000:1 probe included.
      {"P59B garbled exponents in a steady run",
       p59b,
       "+1.254E+00",
       {"+1.256E+06", "+1.255E+00", "+1.256E+07", "+1.260E+00", "+999.0E+06", "+1.258E+00"},
       {"1.254 V", "Not Measured", "1.255 V", "Not Measured", "1.260 V", "Not Measured", "1.258 V"},
       "= |10 mV/Div",
       "= |1.260 V",
       "= |1.254 V"},
      // Kilovolts through a 1000:1 probe are measured up to the largest
      // reading, its over-range included, and no further.
      {"P59B up to its largest reading in volts",
       p59b,
       "+1.254E+00",
       {"+2.500E+03", "+1.101E+06", "+1.100E+06", "-1.101E+06"},
       {"1.254 V", "2.500 kV", "Not Measured", "1.100 MV", "Not Measured"},
       "= |200 kV/Div",
       "= |1.100 MV",
       "= |1.254 V"},
      {"M42 second display up to its largest reading in hertz",
       second,
       "+50.00E+00",
       {"+5.501E+06", "+5.500E+06"},
       {"50.00 Hz", "Not Measured", "5.500 MHz"},
       "= |1 MHz/Div",
       "= |5.500 MHz",
       "= |50.00 Hz"},
      {"P59B up to its largest reading in hertz",
       kP59BFrequency,
       "+50.00E+06",
       {"+999.9E+06", "+110.0E+06", "+110.1E+06"},
       {"50.00 MHz", "Not Measured", "110.0 MHz", "Not Measured"},
       "= |10 MHz/Div",
       "= |110.0 MHz",
       "= |50.00 MHz"},
      // A duty cycle, a power factor and a phase stop at their own range.
      {"P59B duty cycle",
       kP59BDutyCycle,
       "+45.60E+00",
       {"+4560E+00", "+100.0E+00", "+100.1E+00"},
       {"45.60 %", "Not Measured", "100.0 %", "Not Measured"},
       "= |10 %/Div",
       "= |100.0 %",
       "= |45.60 %"},
      {"P59B power factor",
       kP59BPowerFactor,
       "+0.950E+00",
       {"+9.9999E+00", "+1.000E+00", "-1.000E+00", "+1.001E+00"},
       {"0.950", "Not Measured", "1.000", "-1.000", "Not Measured"},
       "= |0.5 /Div",
       "= |1.000",
       "= |-1.000"},
      {"P59B phase",
       kP59BPhase,
       "+45.00E+00",
       {"+999.99E+00", "+360.00E+00", "-360.00E+00", "+360.01E+00"},
       {"45.00 \u00B0", "Not Measured", "360.00 \u00B0", "-360.00 \u00B0", "Not Measured"},
       "= |200 \u00B0/Div",
       "= |360.00 \u00B0",
       "= |-360.00 \u00B0"},
      // Values that reach past the levels' reach both ways from a centre
      // far from 0: the levels coarsen, each value keeps its digits.
      {"P59B kilovolts both ways through a probe",
       p59b,
       "+3.000E-03",
       {"+1.500E+03", "-1.500E+03"},
       {"3.000 mV", "1.500 kV", "-1.500 kV"},
       "= |500 V/Div",
       "= |1.500 kV",
       "= |-1.500 kV"},
  };
  for (const TrendCase& c : cases) expectTrend(c);
}

// A unit that takes no prefix (a power factor, a distortion) shows its
// value as it is, in the panel and the script's text as in the trend, its
// data block and its labels, live and restored.
TEST_F(ReplyAnswerTest, AUnitThatTakesNoPrefixShowsItsValueAsItIs) {
  const Family powerFactor{"M43 power factor", 10, "31,1,3,20,4,0,+0.500E+00", 31, "+0.500E+00", 0.5};
  const Family distortion{"M43 distortion", 10, "31,1,3,25,4,0,+1.000E+00", 31, "+1.000E+00", 1};
  EXPECT_EQ(answersTo(powerFactor, {"-5.000E-01"}),
            (std::vector<Answer>{{"-0.5000 PF", "-5.000E-01", kDdeStatusDone, -0.5, -0.5}}));
  TearDown();
  SetUp();
  EXPECT_EQ(answersTo(distortion, {"+5.12E-01"}),
            (std::vector<Answer>{{"+0.512 THD", "5.12E-01", kDdeStatusDone, 0.512, 0.512}}));
  TearDown();
  SetUp();
  const TrendCase cases[] = {
      {"M43 power factor",
       powerFactor,
       "+0.500E+00",
       {"-5.000E-01"},
       {"0.500 PF", "-0.5000 PF"},
       "= |0.2 PF/Div",
       "= |0.500 PF",
       "= |-0.5000 PF"},
      {"M43 distortion",
       distortion,
       "+1.000E+00",
       {"+5.12E-01"},
       {"1.000 THD", "0.512 THD"},
       "= |0.1 THD/Div",
       "= |1.000 THD",
       "= |0.512 THD"},
  };
  for (const TrendCase& c : cases) expectTrend(c);
}

}  // namespace
