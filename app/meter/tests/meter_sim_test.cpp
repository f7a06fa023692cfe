// Readings against the simulated instrument: what a script receives from
// each family, the refusals that give no reading, values cut into their
// readings, and the choice of readings to log.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/tests/commands_fixture.h"
#include "meter/commands/choose_readings.h"
#include "meter/commands/dde_reading.h"
#include "meter/data/reading_table.h"
#include "meter/data/value_normalize.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "meter/fetch/reading_values.h"
#include "meter/hooks/meter_hooks.h"
#include "services/core/clock/clock.h"
#include "services/core/texts/lang.h"
#include "services/ui/commands/dde_statuses.h"
#include "zktest/dialog_driver.h"

namespace {

using namespace zk;
using namespace zk::testing;

constexpr DdeReadingIds kBoth{11, 21};

class MeterSimTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    meterState() = MeterState{};
    meter_->scriptCommandRunning = [this] { return script; };
    meter_->setClipboardText = [this](const QString& text) { clipboard.push_back(text); };
    meter_->stopTransfer = [this] { ++stops; };
  }
  void TearDown() override {
    meterState() = MeterState{};
    CommandTest::TearDown();
  }

  // Starts the model with its content adjusted, connected.
  void startWith(int16_t model, const std::function<void(sim::Profile&)>& adjust = {}) {
    sim::Profile p = sim::profileFor(model);
    if (adjust) adjust(p);
    start(std::move(p));
    linkState().model = static_cast<InstrumentModel>(model);
    linkState().connected = true;
  }
  bool heardCommand(const std::string& command) const {
    const std::vector<std::string> h = heard();
    return std::find(h.begin(), h.end(), command) != h.end();
  }

  zk::test::ShippedTexts shipped;
  ScopedHooks<MeterHooks> meter_{meterHooks()};
  bool script = true;
  std::vector<QString> clipboard;
  int stops = 0;
};

// Scope mode with the two main readings, as a P5x or R3x offers them.
void scopeReadings(sim::Profile& p) {
  p.content.modeReply = 1;  // the mode query's number for scope mode
  p.content.readings = "11,1,1,1,1,0,+1.234E+00,21,1,2,1,1,0,-2.500E-01,31,1,12,1,0,0,+5.0E+00";
  p.content.reading[11] = "+1.234E+00";
  p.content.reading[21] = "-2.500E-01";
}

TEST_F(MeterSimTest, AScriptReceivesTheReadingsOfEachFamily) {
  struct Case {
    int16_t model;
    std::function<void(sim::Profile&)> adjust;
    QString text;
    std::string valuesCommand;
  };
  const QString scopeA =
      LangText(17895) + LangText(17902) + LangText(17897) + LangText(17903) + LangText(17702);
  const QString scopeB =
      LangText(17896) + LangText(17902) + LangText(17898) + LangText(17903) + LangText(17702);
  const Case cases[] = {
      {8, [](sim::Profile& p) { p.content.reading[21] = "-2500E-03"; },
       "\"Input A AC\"\t1.234E+00\t\"V\"\t\t\"Input B AC\"\t-2.500E+00\t\"A\"", "QM 21,11"},
      {10, {}, "\"Input A V AC\"\t1.234E+00\t\"V\"\t\t\"Input B A AC\"\t1.234E+00\t\"A\"", "QM 21,11"},
      {20, scopeReadings, '"' + scopeA + "\"\t1.234E+00\t\"V\"\t\t\"" + scopeB + "\"\t-2.500E-01\t\"V\"",
       "QM 21,11"},
      {26, scopeReadings, '"' + scopeA + "\"\t1.234E+00\t\"V\"\t\t\"" + scopeB + "\"\t-2.500E-01\t\"V\"",
       "QM 21,11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    startWith(c.model, c.adjust);
    clipboard.clear();
    QString text;
    EXPECT_EQ(MetGetReadingsForDde(kBoth, true, text), kDdeStatusDone);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(clipboard, std::vector<QString>{c.text});
    EXPECT_TRUE(heardCommand(c.valuesCommand));
    EXPECT_EQ(stops, 1);
    stops = 0;
    TearDown();
    SetUp();
  }
}

// The M41 below firmware 2.0 is asked reading by reading: under a script
// only its two main readings, whose values come with the answers.
TEST_F(MeterSimTest, TheOldestModelIsAskedForItsTwoMainReadingsOnly) {
  startWith(7);
  QString text;
  EXPECT_EQ(MetGetReadingsForDde(kBoth, false, text), kDdeStatusDone);
  EXPECT_TRUE(text.contains("\t1.011E+00\t")) << text.toStdString();
  EXPECT_TRUE(text.contains("\t1.021E+00\t")) << text.toStdString();
  EXPECT_EQ(text.count("\t\t"), 1);
  for (const char* other : {"QM13", "QM14", "QM15", "QM23", "QM24", "QM25", "QM", "QM 11,21"})
    EXPECT_FALSE(heardCommand(other)) << other;
  EXPECT_TRUE(clipboard.empty()) << "NoClip";
}

// The oldest model's value comes whole with its reading's answer: only what
// stands before the cut at its first "," is judged, a point after it
// included.
TEST_F(MeterSimTest, TheOldestModelsValueIsJudgedBeforeItsCut) {
  startWith(7, [](sim::Profile& p) {
    p.content.reading[11] = "6,030.........";
    p.content.reading[21] = "1.5,E";
  });
  QString text;
  EXPECT_EQ(MetGetReadingsForDde(kBoth, false, text), kDdeStatusDone);
  EXPECT_TRUE(text.contains("\t6.0000E+00\t")) << text.toStdString();
  EXPECT_TRUE(text.contains("\t1.5E+00\t")) << text.toStdString();
}

TEST_F(MeterSimTest, WithoutAReadingToGiveNothingIsWrittenAndNothingCopied) {
  struct Case {
    const char* what;
    int16_t model;
    std::function<void(sim::Profile&)> adjust;
    DdeReadingIds ids;
    bool box;
  };
  const Case cases[] = {
      {"reading 21 asked, only 11 offered", 8,
       [](sim::Profile& p) { p.content.readings = "11,1,1,1,1,0,12345E-04"; }, DdeReadingIds{21}, false},
      {"the readings are not measured", 8,
       [](sim::Profile& p) { p.content.readings = "11,0,1,1,1,0,0,21,0,2,2,1,0,0"; }, kBoth, false},
      {"no reading at all", 8, [](sim::Profile& p) { p.content.readings = ""; }, kBoth, false},
      {"the query is refused", 8,
       [](sim::Profile& p) {
         p.handlers["QM"] = [](sim::Instrument&, const std::string&) { return sim::refused('4'); };
       },
       kBoth, true},
      {"the values are refused", 8,
       [](sim::Profile& p) {
         p.handlers["QM"] = [](sim::Instrument& i, const std::string& args) {
           return args.empty() ? sim::accepted({sim::line(i.profile().content.readings)}) : sim::refused('4');
         };
       },
       kBoth, true},
      {"logger mode", 20,
       [](sim::Profile& p) {
         scopeReadings(p);
         p.content.modeReply = 10;
       },
       kBoth, false},
      {"a model without readings", 16,
       [](sim::Profile& p) {
         scopeReadings(p);
         p.content.modeReply = -5;
       },
       kBoth, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(c.model, c.adjust);
    questions.clear();
    QString text = "before";
    EXPECT_EQ(MetGetReadingsForDde(c.ids, true, text), kDdeStatusNoReading);
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(clipboard.empty());
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(!questions.empty(), c.box) << "a refusal on the line is told once";
    if (c.box) {
      EXPECT_EQ(questions.size(), 1u);
    }
    TearDown();
    SetUp();
  }
}

// A reply with fewer values than readings asked gives the readings without
// a value of their own no value, rather than a neighbour's.
TEST_F(MeterSimTest, ValuesAreCutIntoTheirReadingsAndMissingOnesStayEmpty) {
  startWith(8, [](sim::Profile& p) {
    p.handlers["QM"] = [](sim::Instrument&, const std::string&) {
      return sim::accepted({sim::line("12E-1,34E-1")});
    };
  });
  script = false;
  for (int16_t slot = 1; slot <= 3; ++slot) {
    ReadingRecord& r = MetReading(slot);
    r.present = r.valid = r.selectable = true;
    r.readingId = int16_t(10 * slot + 1);
    r.valueText = "old";
  }
  MetQueryValues({1, 2, 3});
  EXPECT_EQ(MetReading(1).valueText, "12E-1");
  EXPECT_EQ(MetReading(2).valueText, "34E-1");
  EXPECT_EQ(MetReading(3).valueText, "");
  EXPECT_TRUE(heardCommand("QM 11,21,31"));

  // Without the line nothing that was there before counts as measured now.
  MetReading(3).valueText = "old";
  linkState().connected = false;
  MetUpdateValues({1, 3});
  EXPECT_EQ(MetReading(1).valueText, "");
  EXPECT_EQ(MetReading(3).valueText, "");
}

// Each reading's piece of the reply is read into its decimal: its checks,
// its mark, its resolution and what the display shows come of it.
TEST_F(MeterSimTest, EachPieceOfAReplyIsReadIntoItsDecimal) {
  startWith(23, [](sim::Profile& p) {
    p.handlers["QM"] = [](sim::Instrument&, const std::string&) {
      return sim::accepted({sim::line("+1.234E+00,+9.9E+37,-250.0E-03")});
    };
  });
  script = false;
  meterState().currentMode = 0;
  for (int16_t slot = 1; slot <= 3; ++slot) {
    ReadingRecord& r = MetReading(slot);
    r.present = r.valid = r.selectable = true;
    r.readingId = int16_t(10 * slot + 1);
    r.unitText = "V";
    r.resolutionExp = 7;
  }
  EXPECT_TRUE(MetUpdateValues({1, 2, 3}));
  const ReadingRecord& a = MetReading(1);
  EXPECT_EQ(a.value, (WavDecimal{1234, -3}));
  EXPECT_EQ(a.resolutionExp, -3);
  EXPECT_EQ((a.valueDisplay + u' ' + a.prefixUnit).toStdString(), "+1.234 V");
  const ReadingRecord& b = MetReading(2);
  EXPECT_FALSE(b.value.has_value());
  EXPECT_EQ(b.mark, 17892);
  EXPECT_EQ(b.resolutionExp, 7) << "a mark has no resolution to give";
  EXPECT_EQ(b.valueDisplay.toStdString(), LangText(17892).toStdString());
  const ReadingRecord& c = MetReading(3);
  EXPECT_EQ(c.value, (WavDecimal{-2500, -4}));
  EXPECT_EQ(c.resolutionExp, -4);
  EXPECT_EQ((c.valueDisplay + u' ' + c.prefixUnit).toStdString(), "-250.0 mV");
}

// A query that got no answer leaves the answer owed; the next values are
// timed once that wait is over, so that a logging run places them after the
// outage and not inside it (the first update after an unanswered trial).
TEST_F(MeterSimTest, ValuesAfterAnUnansweredQueryAreTimedOnceTheOwedAnswerIsOver) {
  startWith(8, [](sim::Profile& p) {
    p.handlers["QM"] = [](sim::Instrument&, const std::string&) {
      return sim::accepted({sim::line("12E-1,34E-1")});
    };
  });
  script = false;
  for (int16_t slot = 1; slot <= 2; ++slot) {
    ReadingRecord& r = MetReading(slot);
    r.present = r.valid = r.selectable = true;
    r.readingId = int16_t(10 * slot + 1);
  }
  sim::Fault silent;
  silent.silent = true;
  sim->setFault("QM", silent);
  const int64_t asked = ClockSteadyMs();
  EXPECT_FALSE(MetUpdateValues({1, 2}));
  const int64_t unanswered = ClockSteadyMs();
  const int64_t owed = unanswered - asked;
  ASSERT_GT(owed, 100) << "the query waited for its answer";

  ASSERT_TRUE(MetUpdateValues({1, 2}));
  EXPECT_EQ(MetReading(1).valueText, "12E-1");
  EXPECT_GE(meterState().latestValuesSteadyMs - unanswered, owed / 2)
      << "the values are timed before the owed answer's wait";
}

// A value the instrument did not send is no measurement of 0.
TEST_F(MeterSimTest, AReadingWithoutItsValueIsGivenAsNotMeasured) {
  startWith(8, [](sim::Profile& p) {
    p.handlers["QM"] = [](sim::Instrument& i, const std::string& args) {
      return sim::accepted({sim::line(args.empty() ? i.profile().content.readings : "-2500E-03")});
    };
  });
  QString text;
  EXPECT_EQ(MetGetReadingsForDde(kBoth, true, text), kDdeStatusDone);
  EXPECT_EQ(text, "\"Input A AC\"\t#NAN\t\"V\"\t\t\"Input B AC\"\t-2.500E+00\t\"A\"");
}

// A value text that is no number is no measurement: the script gets
// "#NAN", never a 0 nor the text as the instrument typed it.
TEST_F(MeterSimTest, AValueThatIsNoNumberIsGivenAsNotMeasured) {
  const QString scopeA =
      LangText(17895) + LangText(17902) + LangText(17897) + LangText(17903) + LangText(17702);
  const QString scopeB =
      LangText(17896) + LangText(17902) + LangText(17898) + LangText(17903) + LangText(17702);
  const std::string junk =
      "+9.9" + std::string(100, 'R') + std::string(7, 'I') + std::string(100, 'R') + "E+37";
  for (const std::string& value : {std::string("abc"), std::string("--5"), std::string("1E99999"),
                                   std::string("1.5E"), std::string("12 34"), junk}) {
    SCOPED_TRACE(value);
    clipboard.clear();
    startWith(20, [&](sim::Profile& p) {
      scopeReadings(p);
      p.content.reading[11] = value;
    });
    QString text;
    EXPECT_EQ(MetGetReadingsForDde(kBoth, true, text), kDdeStatusDone);
    EXPECT_EQ(text, '"' + scopeA + "\"\t#NAN\t\"V\"\t\t\"" + scopeB + "\"\t-2.500E-01\t\"V\"");
    EXPECT_EQ(clipboard, std::vector<QString>{text});
    TearDown();
    SetUp();
  }
}

TEST_F(MeterSimTest, ChoosingReadingsShowsTheSelectionOnlyWhenThereIsAChoice) {
  script = false;
  // One reading measured: chosen without a question.
  startWith(8, [](sim::Profile& p) { p.content.readings = "11,1,1,1,1,0,12345E-04,21,0,2,2,1,0,0"; });
  SlotList chosen;
  EXPECT_EQ(MetChooseReadings(true, chosen), 1);
  EXPECT_EQ(chosen, SlotList{1});

  // Two: the dialog, whose choice comes back in the order asked for.
  TearDown();
  SetUp();
  script = false;
  startWith(8);
  zk::test::onDialog<FmMtSel>([](FmMtSel& f) {
    QTest::mouseClick(f.BtAll, Qt::LeftButton);
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
  });
  EXPECT_EQ(MetChooseReadings(false, chosen), 3);
  EXPECT_EQ(chosen, (SlotList{3, 2, 1}));

  // In logger mode nothing is offered, and the user is told which mode.
  TearDown();
  SetUp();
  startWith(20, [](sim::Profile& p) {
    scopeReadings(p);
    p.content.modeReply = 12;
  });
  EXPECT_EQ(MetChooseReadings(true, chosen), 0);
  EXPECT_EQ(questions, std::vector<int32_t>{13260});
}

}  // namespace
