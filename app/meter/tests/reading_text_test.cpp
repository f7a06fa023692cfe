// The text scripts and the clipboard receive: quoted short label, value in
// scientific notation at the instrument's resolution, quoted unit; the
// instrument's marks as fixed number texts; the user's decimal separator.
#include <gtest/gtest.h>

#include "meter/commands/reading_text.h"
#include "meter/data/value_kinds.h"
#include "meter/tests/meter_fixture.h"
#include "zktest/notation_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

void put(int16_t slot, int16_t id, const QString& label, const QString& value, const QString& display,
         const QString& unit, const QString& prefixUnit, int16_t resolution = 0) {
  ReadingRecord& r = MetReading(slot);
  r.present = r.valid = r.selectable = r.selected = true;
  r.readingId = id;
  r.shortLabel = label;
  r.displayFormat = 268;
  // As the one read of the reply leaves it.
  r.valueText = value;
  r.mark = MetSpecialMark(value);
  r.value = r.mark != 0 ? std::nullopt : WavDecimalOf(value);
  r.valueDisplay = display;
  r.unitText = unit;
  r.prefixUnit = prefixUnit;
  r.resolutionExp = resolution;
}

TEST_F(MeterTest, SelectedReadingsBecomeOneTabSeparatedLine) {
  useModel(8);
  put(1, 11, "Input A AC", "+1234E-03", "+1.234", "V", "V");
  put(2, 31, "A-B", "9.9E+37", LangText(17892), "V", "kV");
  put(3, 41, "A/B", "12.50E+00", "12.50", "V", "mV", -2);
  put(4, 53, "Power", "1.0", "1.0", "W", "W");
  MetReading(4).selected = false;
  put(5, 54, "Apparent Power", "9.91E+37", LangText(17894), "VA", "VA");
  put(6, 55, "Reactive Power", "-9.9E+37", LangText(17893), "VAR", "VAR");
  put(7, 61, "Power Factor", "", "", "", "");
  EXPECT_EQ(MetReadingsText(),
            "\"Input A AC\"\t1.234E+00\t\"V\"\t\t"
            "\"A-B\"\t1E+308\t\"V\"\t\t"
            "\"A/B\"\t1.250E+01\t\"mV\"\t\t"
            "\"Apparent Power\"\t#NAN\t\"VA\"\t\t"
            "\"Reactive Power\"\t-1E+308\t\"VAR\"\t\t"
            "\"Power Factor\"\t#NAN\t\"\"");

  zk::test::ScopedLocale comma(zk::test::decimalComma().values);
  for (int16_t slot : {2, 3, 5, 6, 7}) MetReading(slot).selected = false;
  EXPECT_EQ(MetReadingsText(), "\"Input A AC\"\t1,234E+00\t\"V\"");

  MetResetReadings();
  EXPECT_EQ(MetReadingsText(), "");
}

// Texts that are no number are not measured whatever they would read as;
// a fine resolution gives way to the digits a double holds, so the exponent
// always stays in the text.
TEST_F(MeterTest, GarbledValuesAreNotMeasuredAndLongValuesKeepTheirExponent) {
  useModel(8);
  struct Case {
    const char* value;
    int16_t resolution;
    const char* text;
  };
  const Case cases[] = {
      {"abc", 0, "#NAN"},
      {"--5", 0, "#NAN"},
      {"1E99999", 0, "#NAN"},
      {"1E+08", -10, "1.00000000000000E+08"},
      {"-1.5E+03", -30, "-1.50000000000000E+03"},
      {"1.234E-03", -30, "1.23400000000000E-03"},
      {"1.234E-03", -6, "1.234E-03"},
  };
  for (const Case& c : cases) {
    put(1, 31, "A-B", c.value, c.value, "V", "V", c.resolution);
    EXPECT_EQ(MetReadingsText(), QStringLiteral("\"A-B\"\t") + c.text + "\t\"V\"") << c.value;
  }
}

}  // namespace
