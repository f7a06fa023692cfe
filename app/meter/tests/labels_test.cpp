// Labels, units and display formats of each family, the label tables of the
// P5x and R3x by mode, their input prefixes, and which readings may be
// chosen.
#include <gtest/gtest.h>

#include <set>

#include "meter/labels/m4x_labels.h"
#include "meter/labels/p5x_labels.h"
#include "meter/tests/meter_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

// The expected label is the texts of the ids in `label` joined in order, followed by `labelEnd`,
// so it follows whatever language LangText reads from.
struct DecodeCase {
  const char* what;
  int16_t model;
  int16_t readingId;
  ReadingCodes codes;  // input, unit, function, flag
  std::vector<TextId> label;
  // The literal tail that has no text id, such as " Sub" or "V AC". It is read as Latin-1.
  const char* labelEnd;
  // Compared as a whole number, so flag bits such as kFormatAgainstSecond count as well.
  int16_t format;
  QString unit;
};

TEST_F(MeterTest, M4xReadingsTakeTheirLabelUnitAndFormat) {
  const DecodeCase cases[] = {
      {"relative percent", 8, 11, {1, 14, 1, 1}, {17671, 17640, 17673}, "", 908, "%"},
      {"sub reading", 8, 12, {0, 1, 2, 0}, {17671, 17641}, " Sub", 11, "V"},
      {"average of input B", 8, 23, {0, 1, 1, 0}, {17672, 17670}, "", 268, "V"},
      {"A-B by input code", 8, 31, {2, 1, 0, 0}, {17672, 17674}, "", 10, "V"},
      {"rise time", 8, 61, {1, 7, 33, 0}, {17671, 17691}, "", 10, "s"},
      {"diode", 8, 11, {1, 3, 16, 0}, {17671, 17655}, "", 7, "Ohm"},
      {"capacitance", 8, 11, {1, 5, 1, 0}, {17671, 17657}, "", 13, "F"},
      {"temperature", 8, 21, {2, 13, 1, 0}, {17672, 17658}, "", 262, "degree F"},
      {"dBm at 600 ohm", 8, 11, {1, 16, 2, 0}, {17671, 17663}, "", 1, "dBm"},
      {"dBV, function without its own label", 8, 11, {1, 17, 7, 0}, {17671, 17646}, "", 1, "dBV"},
      {"revolutions", 8, 11, {1, 20, 37, 0}, {17671, 17950}, "", 8, "RPM"},
      {"percent on fixed point", 8, 11, {1, 14, 9, 0}, {17671, 17648}, "", 4, "%"},
      {"unknown function", 8, 11, {1, 1, 99, 0}, {17671}, "   ", 10, "V"},
      {"M43 harmonic frequency", 10, 81, {1, 10, 2, 0}, {17671, 17974, 17650}, "", 2, "Hz"},
      {"M43 volts", 10, 11, {1, 1, 1, 0}, {17671}, "V AC", 268, "V"},
      {"M43 power on a main function", 10, 21, {2, 4, 2, 0}, {17672, 17958}, "", 11, "W"},
      {"M43 harmonic of a DC reading", 10, 91, {2, 1, 2, 0}, {17672, 17974}, "V DC", 11, "V"},
      {"M43 THD", 10, 11, {1, 25, 1, 0}, {17671, 17970}, "", 273, "THD"},
      {"M43 K factor", 10, 11, {1, 24, 1, 0}, {17671, 17971}, "", 16, "KF"},
      {"M43 harmonic phase", 10, 82, {1, 26, 1, 0}, {17671, 17974, 17653}, "", 271, QStringLiteral("\u00B0")},
      {"M43 second unit table", 10, 11, {1, 20, 26, 0}, {17671, 17963}, "", 8, "PF"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The decoders get only the record and the codes, so the model has to be in place before
    // either is called.
    useModel(c.model);
    ReadingRecord r;
    r.readingId = c.readingId;
    // The two decoders read the same codes differently: the rows expect unit code 20 to give "RPM"
    // with function 37 on model 8, but "PF" with function 26 on model 10.
    if (c.model == 10) {
      MetDecodeM43(r, c.codes);
    } else {
      MetDecodeM4x(r, c.codes);
    }
    QString label;
    for (TextId id : c.label) label += LangText(id);
    label += QString::fromLatin1(c.labelEnd);
    // Readings 12 and 22 end in " Sub", which the short label drops; chopped(4) is the length of
    // that tail including its space, so a row for either must end in it.
    const bool sub = c.readingId == 12 || c.readingId == 22;
    EXPECT_EQ(r.label, label);
    EXPECT_EQ(r.shortLabel, sub ? label.chopped(4) : label);
    EXPECT_EQ(r.displayFormat, c.format);
    EXPECT_EQ(r.unitText, c.unit);
  }
}

// Function comes before unit here, the reverse of the codes in DecodeCase; both are int16_t, so
// swapped values still compile. An id of 0 means the combination has no label.
struct LabelCase {
  int16_t model;
  int16_t mode;
  int16_t readingId;
  int16_t function;
  int16_t unit;
  TextId id;
};

TEST_F(MeterTest, P5xLabelsFollowModeReadingFunctionAndUnit) {
  // Neighbouring rows differ in one input to show what the label depends on. In mode 0, reading 11
  // with function 1 gives 17702 for unit 1 and 17708 for unit 17.
  const LabelCase cases[] = {
      {19, 0, 11, 1, 1, 17702},   {19, 0, 11, 1, 17, 17708}, {19, 0, 11, 26, 0, 17734},
      {19, 0, 21, 1, 1, 17735},   {19, 0, 21, 20, 4, 17766}, {19, 0, 21, 26, 0, 17767},
      {19, 0, 21, 25, 1, 17793},  {19, 0, 21, 26, 1, 17794}, {19, 0, 11, 32, 1, 17922},
      {16, 0, 11, 32, 1, 0},      {19, 0, 21, 32, 1, 17923}, {18, 0, 21, 32, 1, 0},
      {19, 0, 31, 0, 4, 17924},   {19, 0, 55, 0, 13, 17787}, {19, 0, 61, 0, 2, 17789},
      {19, 0, 61, 33, 7, 17930},  {17, 0, 61, 34, 7, 0},     {19, 0, 71, 0, 7, 17792},
      {19, 0, 31, 26, 1, 17794},  {19, 0, 11, 2, 12, 0},     {19, 0, 19, 1, 1, 0},
      {19, 1, 11, 16, 3, 17805},  {19, 1, 19, 3, 2, 17814},  {19, 1, 19, 16, 3, 0},
      {26, 3, 118, 0, 0, 17921},  {26, 3, 100, 0, 0, 0},     {19, 10, 11, 1, 1, 17815},
      {19, 10, 21, 26, 0, 17880}, {19, 10, 11, 25, 1, 0},    {19, 11, 11, 1, 1, 0},
      {19, 12, 11, 16, 3, 17891}, {19, 12, 21, 1, 1, 0},     {19, 2, 11, 1, 1, 0},
  };
  for (const LabelCase& c : cases) {
    // The model is an unseen input of the lookup: reading 11, function 32, unit 1 in mode 0 gives
    // 17922 on model 19 and 0 on model 16.
    useModel(c.model);
    EXPECT_EQ(MetLabelIdP5x(c.mode, c.readingId, c.function, c.unit), c.id)
        << c.model << " mode " << c.mode << " reading " << c.readingId << " f" << c.function << " u"
        << c.unit;
  }
}

// Every id the tables give lies in the label range, and each input's run in
// scope and logger mode is complete: a slip in a table shows as a gap.
TEST_F(MeterTest, P5xLabelTablesCoverTheirRunsWithoutGaps) {
  useModel(19);
  // Keyed by mode and reading; the set folds together the many function and unit pairs that share
  // a label.
  std::map<std::pair<int16_t, int16_t>, std::set<TextId>> runs;
  for (int16_t mode : {0, 1, 3, 10, 12}) {
    for (int16_t reading = 0; reading <= 130; ++reading) {
      for (int16_t function = 0; function <= 40; ++function) {
        for (int16_t unit = 0; unit <= 30; ++unit) {
          const TextId id = MetLabelIdP5x(mode, reading, function, unit);
          // 0 stands for no label, which most combinations may give, and would fail the range
          // check below.
          if (id == 0) continue;
          EXPECT_TRUE(id >= 17702 && id <= 17931) << id;
          runs[std::pair<int16_t, int16_t>{mode, reading}].insert(id);
        }
      }
    }
  }
  // Counts the distinct ids between both ends, inclusive, and compares that with the length of the
  // run: 17702 to 17734 needs 33. Ids outside the run are ignored, since a reading can have
  // further labels elsewhere, such as 17922 for reading 11 in mode 0.
  const auto contiguous = [](const std::set<TextId>& ids, TextId first, TextId last) {
    std::set<TextId> in;
    for (TextId id : ids) {
      if (id >= first && id <= last) in.insert(id);
    }
    return in.size() == std::size_t(last - first + 1);
  };
  EXPECT_TRUE(contiguous(runs[std::pair<int16_t, int16_t>{0, 11}], 17702, 17734));
  EXPECT_TRUE(contiguous(runs[std::pair<int16_t, int16_t>{0, 21}], 17735, 17767));
  EXPECT_TRUE(contiguous(runs[std::pair<int16_t, int16_t>{10, 11}], 17815, 17847));
  EXPECT_TRUE(contiguous(runs[std::pair<int16_t, int16_t>{10, 21}], 17848, 17880));
  EXPECT_TRUE(contiguous(runs[std::pair<int16_t, int16_t>{1, 11}], 17795, 17805));
  EXPECT_TRUE(contiguous(runs[std::pair<int16_t, int16_t>{12, 11}], 17881, 17891));
  // Reading 101 in mode 3 has one label whatever the function and unit. The extra parentheses keep
  // the commas of the pair from splitting the macro's arguments. A missing key yields an empty
  // set, so the check fails with size 0.
  EXPECT_EQ((runs[std::pair<int16_t, int16_t>{3, 101}].size()), 1u);
}

TEST_F(MeterTest, P5xLabelsTakeTheirInputPrefixInScopeAndLoggerMode) {
  useModel(20);
  struct Case {
    int16_t mode;
    int16_t readingId;
    int16_t input;
    TextId labelId;
    std::vector<TextId> prefix;
  };
  // The prefix depends on the label as well as the input: with reading 11 and input 12, label
  // 17702 gets four parts but 17731 only two. An empty list means the label must stay as it was.
  const Case cases[] = {
      {0, 11, 1, 17702, {17895, 17902, 17897, 17903}},
      {10, 21, 2, 17848, {17896, 17902, 17898, 17903}},
      {0, 11, 0, 17702, {17895, 17903}},
      {0, 31, 12, 17768, {17932, 17903}},
      {0, 41, 21, 17772, {17901, 17903}},
      {0, 11, 12, 17702, {17895, 17902, 17900, 17903}},
      {0, 11, 12, 17731, {17895, 17903}},
      {0, 31, 5, 17768, {}},
      {1, 11, 1, 17795, {}},
  };
  for (const Case& c : cases) {
    ReadingRecord r;
    r.readingId = c.readingId;
    // The label goes in before the call, because the prefix is expected in front of it.
    r.label = LangText(c.labelId);
    MetPrefixP5x(r, c.mode, c.labelId, c.input, 1);
    QString expected;
    for (TextId id : c.prefix) expected += LangText(id);
    expected += LangText(c.labelId);
    EXPECT_EQ(r.label, expected) << c.mode << " " << c.readingId << " " << c.input;
    // The test sets neither the short label nor the unit, so the call must fill both, even where
    // no prefix is added. The last argument, unit code 1, gives "V".
    EXPECT_EQ(r.shortLabel, r.label);
    EXPECT_EQ(r.unitText, "V");
  }
}

TEST_F(MeterTest, SelectableReadingsByFamilyAndMode) {
  useModel(7);
  EXPECT_TRUE(MetSelectableM4x(15));
  EXPECT_TRUE(MetSelectableM4x(21));
  EXPECT_FALSE(MetSelectableM4x(31)) << "the M41 has no second display";
  EXPECT_FALSE(MetSelectableM4x(16));
  useModel(8);
  EXPECT_TRUE(MetSelectableM4x(71));
  EXPECT_FALSE(MetSelectableM4x(81));
  // Model 8 is still set here, so these answers do not rest on model 10 being chosen; reading 81
  // is accepted although the M4x rule has just refused it.
  for (int16_t id : {11, 25, 55, 81, 92, 101, 118}) EXPECT_TRUE(MetSelectableM43(id)) << id;
  for (int16_t id : {16, 83, 100, 119}) EXPECT_FALSE(MetSelectableM43(id)) << id;
  struct Case {
    int16_t mode;
    // Must be in ascending order, as the sweep below collects ids that way and the vectors are
    // compared element by element.
    std::vector<int16_t> ids;
  };
  const Case cases[] = {
      {0, {11, 21, 31, 41, 53, 54, 55, 61, 71}}, {1, {11, 19}}, {10, {11, 21}}, {12, {11}}, {3, {}}, {11, {}},
  };
  // Sweeping every id from 0 to 130 also catches a reading that becomes selectable by mistake, and
  // lets the empty lists of modes 3 and 11 assert that nothing is.
  for (const Case& c : cases) {
    std::vector<int16_t> selectable;
    for (int16_t id = 0; id <= 130; ++id) {
      if (MetSelectableP5x(c.mode, id)) selectable.push_back(id);
    }
    EXPECT_EQ(selectable, c.ids) << c.mode;
  }
}

}  // namespace
