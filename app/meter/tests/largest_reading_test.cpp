// What each model the audit named shows at most for each of its readings,
// as the query of all readings describes them: a value at the largest
// reading is a measurement, one a digit beyond it is not, on either side
// of 0; the span of two readings reaches twice as far; a duty cycle, a
// power factor and a phase stop at their own range, whatever their unit;
// and a unit in its display form is held as its name is.
#include <gtest/gtest.h>

#include "link/commands/meter/unit_texts.h"
#include "meter/data/unit_bounds.h"
#include "meter/data/value_normalize.h"
#include "meter/tests/meter_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

enum Models { kM42AndM43, kM42Only, kM43Only, kScopes };

struct Row {
  const char* what;
  Models models;
  int16_t mode;       // the scopes' mode that offers the reading
  const char* group;  // number, valid, input, unit code, function, flag
  const char* at;     // the largest reading, as the instrument writes it
  const char* beyond;
};

// The M4x write their main readings (11 to 25) as digits with an exponent,
// the others as numbers.
const Row kRows[] = {
    {"DC volts", kM42AndM43, 0, "11,1,1,1,2,0", "11000E+02", "11001E+02"},
    {"DC amperes", kM42AndM43, 0, "11,1,1,2,2,0", "11000E+00", "11001E+00"},
    {"peak to peak", kM42AndM43, 0, "11,1,1,1,4,0", "22000E+02", "22001E+02"},
    {"relative to a reference", kM42AndM43, 0, "11,1,1,1,2,1", "22000E+02", "22001E+02"},
    {"ohms", kM42AndM43, 0, "11,1,1,3,1,0", "55000E+04", "55001E+04"},
    {"farads", kM42AndM43, 0, "11,1,1,5,1,0", "55000E-06", "55001E-06"},
    {"hertz", kM42AndM43, 0, "11,1,1,10,11,0", "55000E+02", "55001E+02"},
    {"degrees C", kM42AndM43, 0, "11,1,1,12,1,0", "18000E-01", "18001E-01"},
    {"degrees F", kM42AndM43, 0, "11,1,1,13,1,0", "32720E-01", "32721E-01"},
    {"dBV", kM42AndM43, 0, "11,1,1,17,1,0", "14000E-02", "14001E-02"},
    {"a percentage", kM42AndM43, 0, "11,1,1,14,1,0", "10000E-01", "10001E-01"},
    {"a duty cycle", kM42AndM43, 0, "11,1,1,14,9,0", "10000E-02", "10001E-02"},
    {"a phase", kM42AndM43, 0, "11,1,1,11,14,0", "36000E-02", "36001E-02"},
    {"A-B", kM42AndM43, 0, "31,1,1,1,0,0", "+2.200E+06", "+2.201E+06"},
    {"A/B", kM42AndM43, 0, "41,1,1,1,0,0", "+1.000E+09", "+1.001E+09"},
    // A reading's number names a ratio ahead of a function that spans two.
    {"A/B beside peak to peak", kM42AndM43, 0, "41,1,1,1,4,0", "+1.000E+09", "+1.001E+09"},
    {"power in the inputs' unit", kM42AndM43, 0, "53,1,1,1,0,0", "+12.10E+09", "+12.11E+09"},
    {"power factor in the inputs' unit", kM42AndM43, 0, "61,1,1,1,0,0", "+1.000E+00", "+1.001E+00"},
    {"time", kM42AndM43, 0, "71,1,1,7,0,0", "+10.00E+06", "+10.01E+06"},
    // The M41 and M42 table: 20 VAR, 21 VA, 22 PF, 23 As, 24 Vs; power and
    // power factor named by their function.
    {"VAR", kM42Only, 0, "11,1,1,20,1,0", "12100E+06", "12101E+06"},
    {"PF", kM42Only, 0, "11,1,1,22,1,0", "10000E-04", "10001E-04"},
    {"As", kM42Only, 0, "11,1,1,23,1,0", "11000E+04", "11001E+04"},
    {"Vs", kM42Only, 0, "11,1,1,24,1,0", "11000E+06", "11001E+06"},
    {"power", kM42Only, 0, "11,1,1,20,37,0", "12100E+06", "12101E+06"},
    {"power factor", kM42Only, 0, "11,1,1,20,40,0", "10000E-04", "10001E-04"},
    // The M43 table: 20 PF, 21 VAR, 22 VA, 23 RPM, 24 KF, 25 THD, 26 the
    // degree sign, 27 %r, 28 %f; its own functions.
    {"PF", kM43Only, 0, "11,1,1,20,1,0", "10000E-04", "10001E-04"},
    {"VA", kM43Only, 0, "11,1,1,22,1,0", "12100E+06", "12101E+06"},
    {"RPM", kM43Only, 0, "11,1,1,23,1,0", "10000E+02", "10001E+02"},
    {"KF", kM43Only, 0, "11,1,1,24,18,0", "10000E-02", "10001E-02"},
    {"THD", kM43Only, 0, "11,1,1,25,1,0", "10000E-01", "10001E-01"},
    {"degree sign", kM43Only, 0, "11,1,1,26,1,0", "36000E-02", "36001E-02"},
    {"%f", kM43Only, 0, "11,1,1,28,1,0", "10000E-01", "10001E-01"},
    {"duty cycle", kM43Only, 0, "11,1,1,14,22,0", "10000E-02", "10001E-02"},
    {"phase A-B", kM43Only, 0, "11,1,1,11,24,0", "36000E-02", "36001E-02"},
    {"power factor", kM43Only, 0, "11,1,1,0,30,0", "10000E-04", "10001E-04"},
    {"delta hold", kM43Only, 0, "11,1,1,1,40,0", "22000E+02", "22001E+02"},
    {"frequency ratio", kM43Only, 0, "11,1,1,0,23,0", "10000E+05", "10001E+05"},
    // The scopes, in the scope mode unless said.
    {"DC volts", kScopes, 0, "11,1,1,1,2,0", "+1.100E+06", "+1.101E+06"},
    {"DC amperes", kScopes, 0, "11,1,1,2,2,0", "+11.00E+03", "+11.01E+03"},
    {"peak max", kScopes, 0, "11,1,1,1,5,0", "+1.100E+06", "+1.101E+06"},
    {"peak to peak", kScopes, 0, "11,1,1,1,4,0", "+2.200E+06", "+2.201E+06"},
    {"A-B", kScopes, 0, "31,1,1,1,0,0", "+2.200E+06", "+2.201E+06"},
    {"A+B", kScopes, 0, "41,1,1,1,0,0", "+2.200E+06", "+2.201E+06"},
    {"a formula", kScopes, 0, "53,1,1,1,0,0", "+2.200E+06", "+2.201E+06"},
    {"cursor", kScopes, 0, "61,1,1,1,0,0", "+1.100E+06", "+1.101E+06"},
    {"hertz", kScopes, 0, "11,1,1,10,11,0", "+110.0E+06", "+110.1E+06"},
    {"duty cycle +", kScopes, 0, "11,1,1,14,9,0", "+100.0E+00", "+100.1E+00"},
    {"duty cycle -", kScopes, 0, "11,1,1,14,10,0", "+100.0E+00", "+100.1E+00"},
    {"phase", kScopes, 0, "11,1,1,11,14,0", "+360.0E+00", "+360.1E+00"},
    {"power factor", kScopes, 0, "11,1,1,0,26,0", "+1.000E+00", "+1.001E+00"},
    {"PWM, the power factor's function in volts", kScopes, 0, "11,1,1,1,26,0", "+1.100E+06", "+1.101E+06"},
    {"power", kScopes, 0, "11,1,1,4,20,0", "+12.10E+09", "+12.11E+09"},
    {"reactive power", kScopes, 0, "11,1,1,20,18,0", "+12.10E+09", "+12.11E+09"},
    {"pulse width", kScopes, 0, "11,1,1,7,12,0", "+10.00E+06", "+10.01E+06"},
    {"degrees C", kScopes, 0, "11,1,1,12,1,0", "+1.800E+03", "+1.801E+03"},
    {"degrees F", kScopes, 0, "11,1,1,13,1,0", "+3.272E+03", "+3.273E+03"},
    {"dBm", kScopes, 0, "11,1,1,15,2,0", "+140.0E+00", "+140.1E+00"},
    {"ohms in the meter mode", kScopes, 1, "11,1,1,3,1,0", "+550.0E+06", "+550.1E+06"},
};

bool applies(Models models, int16_t model) {
  switch (models) {
    case kM42AndM43:
      return model == 8 || model == 10;
    case kM42Only:
      return model == 8;
    case kM43Only:
      return model == 10;
    case kScopes:
      return model != 8 && model != 10;
  }
  return false;
}

QString negative(const char* text) {
  const QString t = QString::fromLatin1(text);
  return t.startsWith(u'+') ? u'-' + t.mid(1) : u'-' + t;
}

TEST_F(MeterTest, EachReadingIsMeasuredUpToItsLargestAndNoFurther) {
  // M42, M43, P52B, P59B, P59C, R31C.
  for (const int16_t model : {8, 10, 19, 23, 24, 26}) {
    for (const Row& row : kRows) {
      if (!applies(row.models, model)) continue;
      SCOPED_TRACE(std::to_string(model) + " " + row.what);
      useModel(model, row.mode);
      decode(std::string(row.group) + ",+1E+00");
      const ReadingRecord& r = MetReading(1);
      ASSERT_TRUE(r.present);
      EXPECT_FALSE(MetNormalizeValue(r, row.at).isEmpty()) << row.at;
      EXPECT_FALSE(MetNormalizeValue(r, negative(row.at)).isEmpty()) << "-" << row.at;
      EXPECT_EQ(MetNormalizeValue(r, row.beyond).toStdString(), "") << row.beyond;
      EXPECT_EQ(MetNormalizeValue(r, negative(row.beyond)).toStdString(), "") << "-" << row.beyond;
    }
  }
}

// A unit the reading carries in its display form (°C, °F) or in the user's
// language is held as the unit it names; the multimeters' frequency is no
// bound of the scopes'.
TEST_F(MeterTest, AUnitInItsDisplayFormAndTheScopesFrequencyKeepTheirOwnLargest) {
  useModel(23, 0);
  ReadingRecord r;
  r.readingId = 11;
  const struct {
    QString unit;
    const char* at;
    const char* beyond;
  } units[] = {{InstrUnitLocal(QStringLiteral("degree C")), "+1.800E+03", "+1.801E+03"},
               {InstrUnitLocal(QStringLiteral("degree F")), "+3.272E+03", "+3.273E+03"},
               {InstrUnitLocal(QStringLiteral("degree")), "+360.0E+00", "+360.1E+00"},
               {QStringLiteral("Hz"), "+50.00E+06", "+110.1E+06"}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.unit.toStdString());
    r.unitText = u.unit;
    EXPECT_EQ(MetNormalizeValue(r, u.at).toStdString(), u.at);
    EXPECT_EQ(MetNormalizeValue(r, u.beyond).toStdString(), "");
  }
  EXPECT_EQ(units[0].unit, QString::fromUtf8("\u00B0C"));
  useModel(8);
  r.readingId = 31;
  EXPECT_EQ(MetNormalizeValue(r, "+50.00E+06").toStdString(), "") << "an M4x measures no 50 MHz";
}

}  // namespace
