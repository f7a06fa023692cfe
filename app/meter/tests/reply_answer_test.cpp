// One reply, one answer: what the instrument sends for a reading shows the
// same in the readings panel of its trend window, in the text a script
// receives, in the trend and in the reading log restored, on every family.
#include <gtest/gtest.h>

#include <cmath>

#include "meter/commands/dde_reading.h"
#include "meter/logging/logging_run.h"
#include "meter/panel/readings_panel.h"
#include "meter/restore/log_restore.h"
#include "meter/tests/logging_fixture.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/texts/lang.h"
#include "services/ui/commands/dde_statuses.h"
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
};

const Family kFamilies[] = {
    {"M42", 8, "11,1,1,1,1,0,12345E-04", 11, "12345E-04"},
    {"M42 second display", 8, "31,1,3,10,4,0,+1.234E+00", 31, "+1.234E+00"},
    {"P5x", 20, "11,1,1,1,1,0,+1.234E+00", 11, "+1.234E+00"},
    {"R3x", 26, "11,1,1,1,1,0,+1.234E+00", 11, "+1.234E+00"},
};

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

class ReplyAnswerTest : public LoggingTest {
 protected:
  // The answers to the replies, each logged in turn after the family's
  // value before, then asked by a script.
  std::vector<Answer> answersTo(const Family& f, const std::vector<std::string>& replies) {
    std::vector<Answer> answers(replies.size());
    transfer.acqMode = 0;
    transfer.acqTimes = int16_t(replies.size() + 1);
    startMeter(f.readings, f.model);
    values = f.before;
    for (const std::string& r : replies) steps.push_back({r, 0});
    auto wait = meter_->waitNext;
    meter_->waitNext = [&] {
      if (updateCount > 0) {
        const PanelValue shown = MetPanelValue(MetReading(1));
        answers.at(std::size_t(updateCount - 1)).panel =
            shown.unit.isEmpty() ? shown.value : shown.value + u' ' + shown.unit;
      }
      return wait();
    };
    MetRunLogging();
    const std::vector<int16_t> windows = waveformWindows();
    EXPECT_EQ(windows.size(), 1u);
    if (windows.size() != 1) return answers;
    const std::vector<double> trend = valuesOf(windows[0]);
    WindowClose(windows[0]);
    readingLogState() = ReadingLogState{};
    readingLogState().oldLogHandled = true;
    EXPECT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
    const std::vector<int16_t> restored = waveformWindows();
    EXPECT_EQ(restored.size(), 1u);
    const std::vector<double> log = restored.size() == 1 ? valuesOf(restored[0]) : std::vector<double>{};
    EXPECT_EQ(trend.size(), replies.size() + 1);
    EXPECT_EQ(log.size(), replies.size() + 1);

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

// A reply without a digit is no measurement of 0, and a value below the
// smallest double is 0 at the reading's resolution: the same in all four
// places, on every family. A number longer than any the instrument writes
// would make a display past any room for it: no measurement either.
TEST_F(ReplyAnswerTest, EachReplyGivesOneAnswerOnEveryFamily) {
  // The panel's "Not Measured".
  const Answer notMeasured{LangText(16924), "#NAN", kDdeStatusDone, kNm, kNm};
  struct Zero {
    const char* family;
    Answer answer;
  };
  const Zero zeros[] = {
      {"M42", {"+000.0 mV", "0.E-04", kDdeStatusDone, 0, 0}},
      {"M42 second display", {"0 mHz", "0.E-03", kDdeStatusDone, 0, 0}},
      {"P5x", {"0 mV", "0.E-03", kDdeStatusDone, 0, 0}},
      {"R3x", {"0 mV", "0.E-03", kDdeStatusDone, 0, 0}},
  };
  const std::string noDigit[] = {"+", "-", ".", "+.", "E-03", "e-03", "E+00", ".E-03", "-E5", "+.E1"};
  for (std::size_t k = 0; k < std::size(kFamilies); ++k) {
    const Family& f = kFamilies[k];
    std::vector<std::string> replies(std::begin(noDigit), std::end(noDigit));
    std::vector<Answer> expected(replies.size(), notMeasured);
    for (const std::string& r : {std::string("+5E-99999"), std::string("-5.0E-99999")}) {
      replies.push_back(r);
      expected.push_back(zeros[k].answer);
    }
    for (const std::string& r : {"+" + std::string(220, '7'), "+1." + std::string(220, '7') + "E+00"}) {
      replies.push_back(r);
      expected.push_back(notMeasured);
    }
    const std::vector<Answer> answers = answersTo(f, replies);
    for (std::size_t i = 0; i < replies.size(); ++i)
      EXPECT_EQ(answers[i], expected[i]) << f.name << " " << replies[i];
    TearDown();
    SetUp();
  }
}

}  // namespace
