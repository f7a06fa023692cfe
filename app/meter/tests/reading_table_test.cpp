// The reply of all readings decoded into the table, family by family: slots,
// packing, the placement while a script's command runs, readings a family
// does not offer, and replies cut short, out of range or not numbers at all.
// Value texts normalised for each kind of value.
#include <gtest/gtest.h>

#include "link/commands/meter/unit_texts.h"
#include "meter/data/unit_bounds.h"
#include "meter/data/value_normalize.h"
#include "meter/tests/meter_fixture.h"
#include "services/core/texts/lang.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Ids = std::vector<int16_t>;

constexpr char kM42Reply[] =
    "11,1,1,1,1,0,12345E-04,12,1,1,1,2,0,5000E-01,21,1,2,2,1,0,-2500E-03,31,0,3,10,4,0,0";

std::string groups(int count, int firstId, int idStep) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::to_string(firstId + i * idStep) + ",1,0,1,0,0,1.5E-3,";
  return out;
}

struct ReplyCase {
  const char* what;
  int16_t model;
  int16_t mode;
  bool script;
  std::string reply;
  Ids ids;
};

TEST_F(MeterTest, RepliesOfEachFamilyFillTheTableInSlotOrder) {
  const ReplyCase cases[] = {
      {"M42 by slot", 8, -1, false, kM42Reply, {11, 12, 21, 31}},
      {"M42 out of order", 8, -1, false, "31,1,1,1,0,0,1,21,1,2,1,1,0,1,11,1,1,1,1,0,1", {11, 21, 31}},
      // Under a script every number but 11 and 21 shares slot 18: 31 overwrites 12.
      {"M42 under a script", 8, -1, true, kM42Reply, {11, 21, 31}},
      {"unknown numbers share the last slot, the later wins",
       8,
       -1,
       false,
       "99,1,1,1,1,0,1,11,1,1,1,1,0,1,98,0,1,1,1,0,1",
       {11, 98}},
      {"M43 harmonics", 10, -1, false, "92,1,2,10,2,0,1,81,1,1,10,2,0,1", {81, 92}},
      {"P52B by position in scope mode",
       19,
       0,
       false,
       "21,1,2,1,32,0,1.0,11,1,1,1,1,0,1.0,31,1,12,1,0,0,1.0",
       {21, 11, 31}},
      {"P52 lacks the peak value", 16, 0, false, "21,1,2,1,32,0,1.0,11,1,1,1,1,0,1.0", {11}},
      {"no labels in mode 11", 20, 11, false, "11,1,1,1,1,0,1.0,21,1,2,1,1,0,1.0", {}},
      {"readings the mode does not know", 26, 1, false, "1,1,1,1,1,0,1.0,2,1,1,10,2,0,5.0", {}},
      {"thirty-two groups and no more", 26, 3, false, groups(33, 101, 0), Ids(32, 101)},
      {"a group without its value keeps its fields", 8, -1, false, "11,1,1,1,1,0", {11}},
      {"a group cut after its reading number keeps the number", 8, -1, false, "11,1,1,1,1,0,1,21", {11, 21}},
      // The reply is read as ending with a comma: an empty one is an empty
      // reading, which is not measured.
      {"empty reply", 8, -1, false, "", {0}},
      {"empty reply, by position", 16, 0, false, "", {}},
      {"numbers out of range saturate", 8, -1, false, "70000,1,-70000,99999,1e9,0,1", {32767}},
      {"text instead of numbers", 8, -1, false, "abc,def,ghi,jkl,mno,pqr,stu", {0}},
      {"text instead of numbers, by position", 16, 0, false, "abc,def,ghi,jkl,mno,pqr,stu", {}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    useModel(c.model, c.mode);
    script = c.script;
    decode(c.reply);
    EXPECT_EQ(presentIds(), c.ids);
  }
}

TEST_F(MeterTest, EntriesCarryValidityResolutionAndTheirFamilysLabels) {
  useModel(8);
  decode(kM42Reply);
  const ReadingRecord& a = MetReading(1);
  EXPECT_TRUE(a.valid);
  EXPECT_TRUE(a.selectable);
  EXPECT_EQ(a.label, texts({17671, 17640}));
  EXPECT_EQ(a.unitText, "V");
  EXPECT_EQ(a.resolutionExp, -4);
  EXPECT_EQ(MetReading(2).label, texts({17671, 17641}) + " Sub");
  EXPECT_FALSE(MetReading(4).valid);
  EXPECT_EQ(MetReading(4).resolutionExp, 0);

  // The mode decides what a reading of the P5x may be: in mode 3 whether it
  // is measured.
  useModel(26, 3);
  decode("101,1,0,1,0,0,1.25E-2,102,0,0,1,0,0,9.9E+37");
  EXPECT_TRUE(MetReading(1).selectable);
  EXPECT_FALSE(MetReading(2).selectable);
  EXPECT_EQ(MetReading(1).resolutionExp, -4);
  EXPECT_EQ(MetReading(2).resolutionExp, 0) << "a special value has no resolution";
  EXPECT_EQ(MetReading(1).label, LangText(17904));

  // Exponents from the line are bounded.
  decode("101,1,0,1,0,0,1E999999999,102,1,0,1,0,0,1E-999999999");
  EXPECT_EQ(MetReading(1).resolutionExp, 308);
  EXPECT_EQ(MetReading(2).resolutionExp, -324);
}

TEST_F(MeterTest, AResetForgetsTheQueryAndTheChoiceButKeepsWhatTheNextQueryOverwrites) {
  useModel(8);
  decode(kM42Reply);
  ReadingRecord& r = MetReading(1);
  r.selected = true;
  r.logWindow = 3;
  r.logTrace = 2;
  r.loggedCount = 7;
  r.valueText = "+1234E-03";
  r.valueDisplay = "1.234";
  r.prefixUnit = "V";
  r.logIndex = 4;
  MetResetReadings();
  EXPECT_FALSE(r.present || r.selected || r.valid || r.selectable);
  EXPECT_EQ(r.logWindow, 0);
  EXPECT_EQ(r.loggedCount, 0);
  EXPECT_TRUE(r.shortLabel.isEmpty() && r.valueDisplay.isEmpty() && r.prefixUnit.isEmpty());
  EXPECT_EQ(r.label, texts({17671, 17640}));
  EXPECT_EQ(r.valueText, "+1234E-03");
  EXPECT_EQ(r.readingId, 11);
  EXPECT_EQ(r.logTrace, 2);
  EXPECT_EQ(r.logIndex, 4);
  EXPECT_EQ(r.resolutionExp, -4);
}

TEST_F(MeterTest, ValueTextsAreNormalisedByTheirKind) {
  useModel(8);
  ReadingRecord digits;  // a main reading: digits with an exponent
  digits.readingId = 11;
  digits.label = "   ";
  ReadingRecord number;  // a second-display reading: a number
  number.readingId = 31;
  number.resolutionExp = -3;
  // A unit no reading of the instruments carries: only the prefixes bound it.
  ReadingRecord unbound = number;
  unbound.unitText = "events";
  struct Case {
    const ReadingRecord* record;
    const char* text;
    const char* normalised;
  };
  const Case cases[] = {
      {&number, "-000.50", "-0.50"},
      {&number, "+0000", "+0"},
      {&number, "000E+3", "0E+3"},
      {&number, "0012.5", "12.5"},
      {&number, "", ""},
      {&digits, "1.5E+2", "15E01"},
      {&digits, "45.67E-3", "4567E-05"},
      {&digits, "+1234E-03", "+1234E-03"},
      {&digits, "1.5", "15E-01"},
      {&digits, "12,V", "12"},
      {&digits, "   12E-3", "12E-3"},
      // No number, or one beyond a double: not measured.
      {&digits, "1.5E+99999999999", ""},
      {&number, "abc", ""},
      {&number, "--5", ""},
      {&number, "1E99999", ""},
      {&digits, "12E", ""},
      {&digits, "1 2", ""},
      // A point moves only in front of a whole exponent.
      {&digits, "1.5E", ""},
      {&digits, "1.5E+", ""},
      {&digits, "1.5E-", ""},
      {&digits, "1.5Exyz", ""},
      {&digits, "1.5E+2xyz", ""},
      {&digits, "1.5x", ""},
      {&digits, "1.5E-0", "15E-01"},
      {&digits, "1.5e+2", "15E01"},
      {&digits, ".5", "5E-01"},
      {&digits, "1.5E+2 ", "15E01"},
      {&digits, "1.5 ", "15E-01"},
      {&digits, "1.5,V", "15E-01"},
      {&digits, "1.5E-3,V", "15E-04"},
      // Too small for a double is still a value sent: zero, not unmeasured;
      // a number is written as 0 to the reading's resolution (-3 here).
      {&digits, "+5E-99999", "+5E-99999"},
      {&digits, "+5.0E-99999", "+50E-10000"},
      {&number, "+5E-99999", "0E-03"},
      {&number, "-0.05E-400", "0E-03"},
      {&number, "0E-99999", "0E-99999"},
      // So is a number below every prefix, as small as it may be for a
      // double; from 10^-18 on a prefix shows it.
      {&number, "+5E-50", "0E-03"},
      {&number, "-0.5E-18", "0E-03"},
      {&number, "+1E-18", "+1E-18"},
      // A number beyond every prefix is none the reading can show: not
      // measured. The marks of the M42 stay marks; the mark of other models
      // is a number here.
      {&number, "+5E+60", ""},
      {&number, "-5E+60", ""},
      {&number, "9.9999E+37", ""},
      {&unbound, "+1000E+15", ""},
      {&unbound, "+999.9E+15", "+999.9E+15"},
      // A reading without a unit is a count or a ratio, bound far below.
      {&number, "+999.9E+15", ""},
      {&number, "+999.9E+06", "+999.9E+06"},
      {&digits, "+5E+60", ""},
      {&digits, "9.9999E+37", ""},
      {&digits, "1.5E+18", ""},
      {&number, "9.9E+37", "9.9E+37"},
      {&number, "-9.9E+37", "-9.9E+37"},
      {&number, "9.91E+37", "9.91E+37"},
      {&digits, "99E36", "99E36"},
      // Zeros that a blank follows are the number 0.
      {&number, "+000 ", "+0 "},
      {&number, "-0000\t", "-0\t"},
      {&number, "000 E+3", ""},
      // Without a digit there is no number, whatever a run of zeros would
      // make of it.
      {&number, "+", ""},
      {&number, "-", ""},
      {&number, ".", ""},
      {&number, "+.", ""},
      {&number, "E-03", ""},
      {&number, "e-03", ""},
      {&number, "E+00", ""},
      {&number, ".E-03", ""},
      {&number, "-E5", ""},
      {&number, "+.E1", ""},
      {&digits, "+.E1", ""},
      {&digits, ".E-03", ""},
      // Only what stands before the cut at the first "," is judged.
      {&digits, "6,030.........", "6"},
      {&digits, "1.5,0.0.x", "15E-01"},
      {&digits, "6,1.5Exyz", "6"},
      {&digits, "1.5x,0", ""},
      // A number longer than any the instrument writes is none it sent.
      {&number, "+1.234567890123456789012345678901234567890123E+00",
       "+1.234567890123456789012345678901234567890123E+00"},
      {&number, "+1.23456789012345678901234567890123456789012345E+00", ""},
      {&digits, "+12345678901234567890123456789012345678901234E-40",
       "+12345678901234567890123456789012345678901234E-40"},
      {&digits, "+123456789012345678901234567890123456789012345E-40", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MetNormalizeValue(*c.record, c.text), c.normalised) << c.text;
  }
  // The exponent a shift writes stays bounded whatever the line sent.
  EXPECT_EQ(MetShiftPointToExponent("1.5E+99999999999"), "15E9998");
  // A point after the first "," is none the shift moves: the text comes
  // back as it was, to be cut at the comma.
  for (const char* text : {"6,030.........", "12,1.5", "6,1.5Exyz", "+1234E-03,V."})
    EXPECT_EQ(MetShiftPointToExponent(text), text);
  // 0 to other resolutions, in the engineering exponent at or above.
  for (const auto& [resolution, zero] : std::vector<std::pair<int16_t, QString>>{
           {-4, "0.0E-03"}, {-5, "0.00E-03"}, {-6, "0E-06"}, {-1, "0.0E+00"}, {0, "0E+00"}, {2, "0.0E+03"}}) {
    number.resolutionExp = resolution;
    EXPECT_EQ(MetNormalizeValue(number, "1E-999"), zero) << resolution;
  }
  // The M41 below firmware 2.0 sends digits for every reading.
  useModel(7);
  EXPECT_EQ(MetNormalizeValue(number, "12.5"), "125E-01");
  // Where 9.9999E+37 is the instrument's mark it stays one.
  useModel(9);
  EXPECT_EQ(MetNormalizeValue(number, "9.9999E+37"), "9.9999E+37");
  EXPECT_EQ(MetNormalizeValue(number, "9.9E+37"), "");
}

// Every unit text a reading of the instruments can carry, from either unit
// table or as the M4x name it in the user's language, has a largest reading
// on every family, beyond which a value is no measurement.
TEST_F(MeterTest, EveryUnitTheInstrumentsSendHasALargestReadingOnEveryFamily) {
  QStringList units{LangText(16441), LangText(16429)};  // "%" and "RPM" of the M4x
  for (int16_t code = 0; code < 64; ++code) {
    for (const QString& u : {InstrUnitText(code), InstrUnitText2(code)}) {
      if (u != u"??" && !units.contains(u)) units << u;
    }
  }
  EXPECT_GE(units.size(), 29);
  for (const ModelFamily f : {ModelFamily::kM4x, ModelFamily::kP5x, ModelFamily::kR3x, ModelFamily::kOlder}) {
    for (const QString& u : units)
      EXPECT_TRUE(MetLargestReading(f, u, ReadingReach::kOne).has_value())
          << "\"" << u.toStdString() << "\" " << int(f);
  }
  EXPECT_FALSE(
      MetLargestReading(ModelFamily::kP5x, QStringLiteral("furlong"), ReadingReach::kOne).has_value());
}

}  // namespace
