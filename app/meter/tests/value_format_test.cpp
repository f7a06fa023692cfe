// The display texts of values: each layout of the M4x main readings with its
// range information, numbers with their exponent, the special marks, values
// under a script, and exponents from the line far beyond any prefix. Then
// the helpers the layouts share.
#include <gtest/gtest.h>

#include "meter/data/reading_format.h"
#include "meter/data/value_kinds.h"
#include "meter/data/value_normalize.h"
#include "meter/format/padded_digits.h"
#include "meter/format/range_helpers.h"
#include "meter/format/value_format.h"
#include "meter/format/value_split.h"
#include "meter/tests/meter_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

// One row of the layout table. The value goes in as the instrument writes it, and the row gives
// both results of MetFormatValue: the text left in valueDisplay and the exponent it returns.
struct FormatCase {
  const char* what;
  int16_t readingId;
  int16_t format;
  // Digits with their own exponent: 45678E-4 is 4.5678. Special values are told by size, not
  // spelling, so 99E+36 and -99E36 both read as overload.
  const char* value;
  InputRange range;  // of the reading's input
  const char* display;
  // Power of ten taken out of the shown digits: 12345E-1 is 1234.5, which in the kilo range reads
  // 1.234 with exponent 3.
  int16_t exponent;
};

// Range step 1 with the last flag off, so the step stays whatever the value. Rows where the step
// matters, or where it may follow the value, bring a range of their own.
constexpr InputRange kFixed{1, -1, 1, false};

TEST_F(MeterTest, DigitReadingsAreLaidOutByTheirFormat) {
  // Digits beyond the window are cut, not rounded: 4.5678 gives +4.567. A negative value too small
  // for the window loses its sign with its digits, so -5E-60 reads 0.000, while -2.5 keeps its
  // minus as -02.50.
  const FormatCase cases[] = {
      {"signed", 11, 9, "45678E-4", kFixed, "+4.567", 0},
      {"signed, negative", 11, 9, "-45678E-4", kFixed, "-4.567", 0},
      {"fixed point", 11, 4, "4567E-1", kFixed, "456.7", 0},
      {"fixed point, zero blanked", 11, 4, "456E-1", kFixed, " 45.6", 0},
      {"percent shows its sign", 11, 4 | kFormatPercent, "456E-1", kFixed, "+ 45.6", 0},
      {"ranged with a sign", 11, 268, "+1234E-03", kFixed, "+1.234", 0},
      {"ranged, input B", 21, 10, "-2500E-03", InputRange{2, -1, 1, false}, "-02.50", 0},
      {"ranged in the kilo range", 11, 10, "12345E-1", InputRange{4, -1, 1, false}, "1.234", 3},
      {"ranged small value", 11, 10, "5E-4", InputRange{0, -1, 1, false}, "000.5", -3},
      {"ranged up by itself", 11, 10, "12345E-2", InputRange{1, -1, 1, true}, "123.4", 0},
      {"ranged dB, blanked before its sign", 11, 1, "-125E-1", kFixed, "- 12.5", 0},
      {"frequency", 11, 2, "5000E-02", kFixed, "50.00", 0},
      {"frequency in kHz", 11, 2, "12345E-01", kFixed, "1.234", 3},
      {"frequency zero", 11, 2, "0E0", kFixed, "000.0", 0},
      {"by exponent", 11, 5, "47E-7", kFixed, "004.7", -6},
      {"temperature", 11, 262, "235E-1", kFixed, "+23.5", 0},
      {"temperature as a whole number", 11, 6, "2345E-1", kFixed, "234", 0},
      {"temperature in thousands", 11, 6, "12345E-1", kFixed, "1.23", 3},
      {"resistance", 11, 7, "4700E0", InputRange{3, -1, 1, false}, "004.7", 3},
      {"resistance, decade from the value", 11, 7, "4700E0", InputRange{0, -1, 1, true}, "4.700", 3},
      {"whole number", 11, 8, "123E0", kFixed, "0123", 0},
      {"whole number in kilo", 11, 8, "12345E0", kFixed, "12.34", 3},
      {"capacitance", 11, 13, "47E-9", InputRange{0, -1, 1, false}, "047.0", -9},
      {"ranged short", 11, 14, "123E-2", kFixed, "1.23", 0},
      {"overload keeps the range's prefix", 11, 10, "99E+36", InputRange{4, -1, 1, false}, "OL", 3},
      {"negative overload", 11, 9, "-99E36", kFixed, "-OL", 0},
      {"no value", 11, 7, "991E+35", InputRange{4, -1, 1, false}, "----", 6},
      {"exponent beyond any display", 11, 10, "1E999999999", kFixed, "", 0},
      // Digits past the last place shown read as the 0 the window shows.
      {"exponent far below", 11, 9, "1E-999999999", kFixed, "+0.000", 0},
      {"negative and far below", 11, 10, "-5E-60", kFixed, "0.000", 0},
      // Forty-three digits: their places, not the exponent alone, decide.
      // A value the window would show as 0 shows its own digits instead.
      {"many digits just past the window", 11, 4, "7777777777777777777777777777777777777777777E-45", kFixed,
       "0.007777777777777777777777777777777777777777777", 0},
      {"many digits in the window", 11, 4, "7777777777777777777777777777777777777777777E-42", kFixed, "  7.7",
       0},
      {"not a number", 11, 10, "abcE-3", kFixed, "", 0},
  };
  useModel(8);
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeterState& m = meterState();
    // Both inputs get the row's range, so it applies to reading 11 and to reading 21 of input B
    // alike.
    m.inputs = {c.range, c.range};
    ReadingRecord& r = MetReading(1);
    r.readingId = c.readingId;
    r.displayFormat = c.format;
    r.valueText = c.value;
    // The mark is derived from the text just stored, so it has to follow valueText. The record is
    // shared by all rows, and a mark left from an overload row would otherwise carry over to the
    // next one.
    r.mark = MetSpecialMark(r.valueText);
    EXPECT_EQ(MetFormatValue(r), c.exponent);
    EXPECT_EQ(r.valueDisplay, c.display);
    // The two bounds are the same after every row, even where the value can't be read and the
    // display stays empty.
    EXPECT_EQ(m.rangeLow, 5);
    EXPECT_EQ(m.rangeHigh, 55);
  }
}

// The panel shows every M4x reading with the digits the instrument wrote
// (to the finest its display shows), whatever its function's layout: a
// power factor is no whole number, a phase takes no prefix and keeps its
// hundredths, a window never blanks or cuts the value's leading digits.
TEST_F(MeterTest, EveryM4xFunctionShowsItsValueWithItsDigits) {
  // One function of one model with several values. Each written value is joined into a full
  // reading line, so 22,40 with -5000E-04 becomes 11,1,1,22,40,0,-5000E-04.
  struct Row {
    int16_t model;
    const char* reading;                                      // "unit,function"
    std::vector<std::pair<const char*, const char*>> values;  // written, shown
  };
  // Unlike the layout table above, the rounding of the peaks and volts shows here: 39999E-05 is
  // 399.99 mV and reads +400.0 mV, and 00005E-05 is 0.05 mV and reads 0.1 mV. Watts on model 8 are
  // still cut, 1234.5 to 1234.
  const Row rows[] = {
      // The power factor of the power functions.
      {8,
       "22,40",
       {{"-5000E-04", "-0.5000 PF"},
        {"9500E-04", "0.9500 PF"},
        {"9999E-04", "0.9999 PF"},
        {"10000E-04", "1.0000 PF"},
        {"00000E-04", "0.0000 PF"}}},
      {10, "20,30", {{"-5000E-04", "-0.5000 PF"}, {"10000E-04", "1.0000 PF"}}},
      // Watts keep the layout of whole numbers, and their thousands.
      {8, "4,37", {{"12345E-01", "1234 W"}, {"-5000E+00", "-5000 W"}, {"12100E+04", "121.0 MW"}}},
      {10, "4,21", {{"12345E-01", "1234.5 W"}}},
      // A phase.
      {8,
       "11,14",
       {{"50E-02", "+0.50 \u00B0"},
        {"00000E-02", "+0.00 \u00B0"},
        {"100E-02", "+1.00 \u00B0"},
        {"-9000E-02", "-90.00 \u00B0"},
        {"36000E-02", "+360.00 \u00B0"}}},
      {10, "11,14", {{"50E-02", "0.50 \u00B0"}, {"-9000E-02", "-90.00 \u00B0"}}},
      {10, "11,24", {{"00000E-02", "0.00 \u00B0"}}},
      // A crest factor from one place before the point to two.
      {8,
       "0,15",
       {{"1414E-03", "+1.414"},
        {"10000E-03", "+10.000"},
        {"12500E-03", "+12.500"},
        {"20000E-03", "+20.000"},
        {"00000E-03", "+0.000"}}},
      // Peaks below a millivolt, a shorted diode, a kilovolt.
      {8, "1,4", {{"00005E-05", "0.1 mV"}, {"-00008E-05", "-0.1 mV"}}},
      {8, "1,5", {{"00005E-05", "+0.1 mV"}}},
      {10, "1,16", {{"00000E-04", "+  0 mV"}}},
      // A zero laid out by its exponent reads at the unit.
      {10, "1,35", {{"00000E-09", "0.000 V"}}},
      {8, "1,1", {{"10000E-01", "+1000.0 V"}, {"39999E-05", "+400.0 mV"}}},
  };
  for (const Row& row : rows) {
    for (const auto& [written, shown] : row.values) {
      SCOPED_TRACE(std::to_string(row.model) + " " + row.reading + " " + written);
      useModel(row.model);
      decode(std::string("11,1,1,") + row.reading + ",0," + written);
      ReadingRecord& r = MetReading(1);
      // A line that doesn't decode ends the whole test here, before a value is put into an empty
      // record. A wrong text further down lets the remaining rows run.
      ASSERT_TRUE(r.present);
      MetTakeValue(r, QString::fromLatin1(written));
      // Takes slots rather than a record and also fills prefixUnit, turning an exponent of -3 on
      // volts into mV, which MetFormatValue alone leaves to its caller.
      MetFormatValues({1});
      // A quantity without a unit, such as the crest factor, gets no trailing blank.
      const QString panel = r.prefixUnit.isEmpty() ? r.valueDisplay : r.valueDisplay + u' ' + r.prefixUnit;
      EXPECT_EQ(panel.toStdString(), shown);
    }
  }
}

TEST_F(MeterTest, UnderAScriptEveryLayoutGivesThePlainNumber) {
  useModel(8);
  script = true;
  // The value has one digit more than format 9 shows in the window, where it reads -4.567. Under a
  // script all five digits must come through with exponent 0, so a script needs no prefix to get
  // the number right.
  for (int16_t format : {1, 2, 4, 5, 6, 7, 8, 9, 10, 13, 14, 268, 4 | kFormatPercent}) {
    ReadingRecord& r = MetReading(1);
    r.readingId = 11;
    r.displayFormat = format;
    r.valueText = "-45678E-4";
    EXPECT_EQ(MetFormatValue(r), 0) << format;
    EXPECT_EQ(r.valueDisplay, "-4.5678") << format;
  }
}

TEST_F(MeterTest, NumberReadingsSplitIntoMantissaAndPrefix) {
  useModel(20, 0);
  struct Case {
    const char* value;
    const char* display;
    const char* prefixUnit;
  };
  // The point moves until a prefix fits and the written digits stay: 12.5E-4 is 0.00125 V, so 1.25
  // mV, and 250.0 keeps its last zero. An exponent beyond the prefixes gives "?", overload takes
  // the bare unit, and an empty value shows no unit at all.
  const Case cases[] = {
      {"12.5E-3", "12.5", "mV"}, {"12.5E-4", "1.25", "mV"},      {"7.0711E-01", "707.11", "mV"},
      {"-2.5E+4", "-25", "kV"},  {"250.0", "250.0", "V"},        {"9.9E+37", "OL", "V"},
      {"-2.5E+3", "-2.5", "kV"}, {"1.5E999999999", "1.5", "?V"}, {"", "", ""},
  };
  for (const Case& c : cases) {
    ReadingRecord& r = MetReading(1);
    r.readingId = 11;
    r.unitText = "V";
    r.valueText = c.value;
    r.mark = MetSpecialMark(r.valueText);
    MetFormatValues({1});
    EXPECT_EQ(r.valueDisplay, c.display) << c.value;
    EXPECT_EQ(r.prefixUnit, c.prefixUnit) << c.value;
  }
  // The older models know one special value only.
  useModel(3);
  // 0 means no mark. The answer depends on the model in use: 9.9E+37 is an ordinary number here
  // but read OL on model 20 above.
  EXPECT_EQ(MetSpecialMark("9.9E+37"), 0);
  EXPECT_EQ(MetSpecialMark("9.9999E+37"), 17626);
}

TEST_F(MeterTest, DigitsArePaddedAroundTheirPoint) {
  struct Case {
    const char* digits;
    int32_t shift;
    const char* text;
    int32_t point;
  };
  // Five zeros go in front, and three behind the point unless the shift is negative. The point is
  // counted from 1: 45678 shifted by -4 becomes 000004.5678 with its point at place 7.
  const Case cases[] = {
      {"123", 0, "00000123.000", 9}, {"123", 2, "0000012300.000", 11}, {"45678", -4, "000004.5678", 7},
      {"5", -3, "00000.005", 6},     {"12", -2, "00000.12", 6},
  };
  for (const Case& c : cases) {
    const PaddedDigits p = MetPadDigits(c.digits, c.shift);
    EXPECT_EQ(p.text, c.text) << c.digits << " " << c.shift;
    EXPECT_EQ(p.point, c.point) << c.digits << " " << c.shift;
  }
  // The start is counted from 1 and the length is an upper bound. A start of 0 begins at the first
  // character, and one past the end gives an empty text.
  EXPECT_EQ(MetWindow("00012.3", 3, 5), "012.3");
  EXPECT_EQ(MetWindow("00012.3", 6, 5), ".3");
  EXPECT_EQ(MetWindow("00012.3", 0, 2), "00");
  EXPECT_EQ(MetWindow("00012.3", 9, 2), "");
  // The zero just before the point survives the blanking.
  EXPECT_EQ(MetBlankLeadingZeros("000.5"), "  0.5");
  EXPECT_EQ(MetBlankLeadingZeros("045.6"), " 45.6");
  // A window of whole units shows 0, never nothing.
  EXPECT_EQ(MetBlankLeadingZeros("0000"), "   0");
}

TEST_F(MeterTest, ExponentsFromTheLineAreBoundedAndRaisedToTheDisplaysSmallest) {
  useModel(8);
  struct Case {
    const char* text;
    int16_t format;
    int16_t exponent;
  };
  // The smallest exponent depends on the format: 15E-06 is raised to -4 in format 10 but stays -6
  // in format 5. Zero, a special value and an absurdly large exponent fall back to the smallest,
  // while 1E40 is held at 18.
  const Case cases[] = {
      {"1.5E-3", 0, -3},      {"2.0", 0, -4},          {"15E-06", 10, -4}, {"15E-06", 5, -6},
      {"15E-13", 13, -11},    {"0E-3", 0, -4},         {"9.9E+37", 0, -4}, {"1E40", 0, 18},
      {"1E999999999", 0, -4}, {"1E-999999999", 5, -9},
  };
  for (const Case& c : cases) EXPECT_EQ(MetDigitExponent(c.text, c.format), c.exponent) << c.text;
  // On this model the second argument of useModel moves the smallest exponent, from -6 to -4 for
  // the same text.
  useModel(20, 0);
  EXPECT_EQ(MetDigitExponent("15E-08", 0), -6);
  useModel(20, 1);
  EXPECT_EQ(MetDigitExponent("15E-08", 0), -4);

  // The place of the last written digit: 1.2E+02 has one decimal, so 2 - 1 gives 1E1. A text
  // without a point comes back unchanged.
  EXPECT_EQ(MetResolutionText("1.234E+00"), "1E-3");
  EXPECT_EQ(MetResolutionText("12.5"), "1E-1");
  EXPECT_EQ(MetResolutionText("1.2E+02"), "1E1");
  EXPECT_EQ(MetResolutionText("1234E-03"), "1234E-03");
  EXPECT_EQ(MetSplitExponent("12.5E-3", false).exponent, -3);
  // With no digits before the E the whole text counts as mantissa. The last exponent doesn't fit
  // 32 bits and is held at 9999.
  EXPECT_EQ(MetSplitExponent("E5", false).mantissa, "E5");
  EXPECT_EQ(MetSplitExponent("1E99999999999", false).exponent, 9999);
}

TEST_F(MeterTest, RangesFollowTheValueWithinTheInputsMultiplier) {
  MeterState& m = meterState();
  struct Case {
    const char* what;
    InputRange range;
    const char* value;
    int16_t from;
    int16_t step;
  };
  // With the flag off, 9999 leaves the step alone. With it on, the step moves up or down to fit
  // but stops at a limit: 99999 gets no further than 123.4 does.
  const Case cases[] = {
      {"fixed range", {2, -1, 1, false}, "9999", 2, 2},
      {"up", {1, -1, 1, true}, "123.4", 1, 3},
      {"up to the highest", {1, -1, 1, true}, "99999", 1, 3},
      {"down", {2, -1, 2, true}, "0.3", 2, 1},
      {"down to the lowest", {2, -1, 2, true}, "0.0001", 2, 1},
      {"back to the input's own", {3, -1, 3, true}, "52", 2, 3},
      {"stays when its own does not fit", {3, -1, 3, true}, "1000", 4, 4},
      {"no multiplier", {0, -1, 0, true}, "1000", 0, 1},
  };
  for (const Case& c : cases) {
    m.inputs[0] = c.range;
    EXPECT_EQ(MetAutoRange(c.value, c.from, 0), c.step) << c.what;
  }
  m.inputs[0] = InputRange{0, -1, 1, true};
  // One step per decade: 4700000 is three decades above 4700 and lands three steps higher. The
  // start doesn't hold it back, as 4 goes from step 3 down to 0.
  EXPECT_EQ(MetDecadeRange("4700", 0, 0), 1);
  EXPECT_EQ(MetDecadeRange("4700000", 0, 0), 4);
  EXPECT_EQ(MetDecadeRange("4", 3, 0), 0);
  struct Engineering {
    int16_t k;
    int16_t exponent;
  };
  // Multiples of three, rounded toward zero (5 to 3, -14 to -12), except that -1 gives -3 so that
  // a fraction gets a prefix. Nothing goes below -18.
  for (const Engineering& e :
       {Engineering{7, 6}, Engineering{5, 3}, Engineering{2, 0}, Engineering{0, 0}, Engineering{-1, -3},
        Engineering{-5, -3}, Engineering{-6, -6}, Engineering{-12, -12}, Engineering{-14, -12},
        Engineering{-17, -15}, Engineering{-18, -18}, Engineering{-30, -18}}) {
    EXPECT_EQ(MetEngExponent(e.k), e.exponent) << e.k;
  }
  // Digits before the point, less three: 99.9 has two and gives -1. Huge values are capped at 7,
  // here and in the two helpers below.
  EXPECT_EQ(MetIntDigits("99.9"), -1);
  EXPECT_EQ(MetIntDigits("100"), 0);
  EXPECT_EQ(MetIntDigits("1E20"), 7);
  EXPECT_EQ(MetLeadExponent("0.001"), -3);
  EXPECT_EQ(MetLeadExponent("1000"), 3);
  // Zero has no leading digit and takes the lowest exponent.
  EXPECT_EQ(MetLeadExponent("0"), -18);
  EXPECT_EQ(MetLeadExponent("1E30"), 7);
  // Exactly 0.5 still needs no further decade, 0.55 needs one.
  EXPECT_EQ(MetDecadesAbove("0.5"), 0);
  EXPECT_EQ(MetDecadesAbove("0.55"), 1);
  EXPECT_EQ(MetDecadesAbove("1E30"), 7);
}

}  // namespace
