// Reading a column group back as a waveform: plain tables of other
// software, special levels, and every way a table can be unusable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "table_documents.h"
#include "table_fixtures.h"

using namespace zktabletest;

namespace {

// A table read into fresh records.
class ReadGroup : public OpenTable, public CurveRead {
 public:
  ReadGroup(const std::string& table, const char* separator, int16_t group = 1)
      : OpenTable(table), CurveRead(handle(), group, separator) {}
};

// The X axis and the Y scaling a table is read with.
struct PlainX {
  double start;
  double perPoint;
  int16_t stepExp;
};
struct PlainY {
  double perLevel;
  int16_t stepExp;
  double offset;
};

struct PlainCase {
  const char* name;
  const char* table;
  const char* separator;
  PlainX x;
  PlainY y;
  std::vector<int32_t> levels;      // one a point
  std::vector<int32_t> index = {};  // empty: evenly spaced, no index array
};

// Plain numeric tables as other programs write them.
TEST(TableReaderPlain, TablesOfOtherPrograms) {
  const PlainCase cases[] = {
      {.name = "semicolon, LF",
       .table = "0.000;1.5\n0.001;2.5\n0.002;1.0\n",
       .separator = ";",
       .x = {0, 0.001, -3},
       .y = {0.1, -1, 1.8},
       .levels = {-3, 7, -8}},
      {.name = "comma, CR LF, even step of 5",
       .table = "0.0,1.5\r\n0.5,2.5\r\n1.0,1.0\r\n",
       .separator = ",",
       .x = {0, 0.5, -1},
       .y = {0.1, -1, 1.8},
       .levels = {-3, 7, -8}},
      {.name = "tab, decimal comma, step of 2",
       .table = "0,000\t1,5\n0,002\t2,5\n0,004\t1,0\n",
       .separator = "\t",
       .x = {0, 0.002, -3},
       .y = {0.1, -1, 1.8},
       .levels = {-3, 7, -8}},
      {.name = "uneven steps keep the points",
       .table = "0;1\n1;2\n3;3\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1},
       .index = {0, 1, 3}},
      {.name = "exponents, step of 10",
       .table = "1.0E-03,2.5E+00\n2.0E-03,3.5E+00\n",
       .separator = ",",
       .x = {1e-3, 1e-3, 0x7FFF},
       .y = {0.1, -1, 3.0},
       .levels = {-5, 5}},
      {.name = "trailing empty column",
       .table = "0,1,\n1,2,\n2,3,\n",
       .separator = ",",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "trailing blank column, no last line end",
       .table = "0;1; \n1;2; \n2;3; ",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "blank lines before, and an empty line inside that ends nothing",
       .table = "\n\n5;10\n6;20\n\n7;30\n",
       .separator = ";",
       .x = {5, 1, 0},
       .y = {1, 0, 20},
       .levels = {-10, 0, 10}},
      {.name = "negative values",
       .table = "-0.5;-2\n0.0;-4\n0.5;-3\n",
       .separator = ";",
       .x = {-0.5, 0.5, -1},
       .y = {1, 0, -3},
       .levels = {1, -1, 0}},
      {.name = "sample numbers, decimal comma in the values",
       .table = "1\t0,25\n2\t0,5\n3\t-0,7\n",
       .separator = "\t",
       .x = {1, 1, 0},
       .y = {0.01, -2, -0.1},
       .levels = {35, 60, -60}},
      {.name = "special texts first: the Y step of the first value",
       .table = "0;1E308\n1;0.25\n2;#NAN\n3;0.75\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {0.01, -2, 0.5},
       .levels = {WV_LEVEL_OVERLOAD, -25, WV_LEVEL_NOT_MEASURED, 25}},
      {.name = "only overloads: one unit a level",
       .table = "0;1E308\n1;1E308\n2;1E308\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, 0},
       .levels = {WV_LEVEL_OVERLOAD, WV_LEVEL_OVERLOAD, WV_LEVEL_OVERLOAD}},
      {.name = "the instrument's marks are special too",
       .table = "0;9.9E+37\n1;0.25\n2;-9.9E+37\n3;9.91E+37\n4;0.75\n5;9.9999E+37\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {0.01, -2, 0.5},
       .levels = {WV_LEVEL_OVERLOAD, -25, WV_LEVEL_UNDERLOAD, WV_LEVEL_NOT_MEASURED, 25, WV_LEVEL_OVERLOAD}},
      {.name = "digits dropped from some cells: the steps of the finest",
       .table = "0;1.5\n0.5;2.25\n1;3\n",
       .separator = ";",
       .x = {0, 0.5, -1},
       .y = {0.01, -2, 2.25},
       .levels = {-75, 0, 75}},
      {.name = "an empty row before the samples, as a spreadsheet writes it",
       .table = "\n;;\n0;1\n1;2\n2;3\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "a row of blanks before the samples",
       .table = "  \r\n0\t1\r\n1\t2\r\n2\t3\r\n",
       .separator = "\t",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "a line of column names above the numbers",
       .table = "Time;Voltage\n0;1\n1;2\n2;3\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "a data frame's row numbers under an unnamed first column",
       .table = ";Time;Voltage\n0;5;1\n1;6;2\n2;7;3\n",
       .separator = ";",
       .x = {5, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "every number quoted, as a spreadsheet quotes every cell",
       .table = "\"0\";\"1.5\"\n\"0.5\";\"2.5\"\n\"1\";\"1\"\n",
       .separator = ";",
       .x = {0, 0.5, -1},
       .y = {0.1, -1, 1.8},
       .levels = {-3, 7, -8}},
      {.name = "quoted column names above quoted numbers",
       .table = "\"Time\",\"Volt\"\r\n\"0\",\"1\"\r\n\"1\",\"2\"\r\n\"2\",\"3\"\r\n",
       .separator = ",",
       .x = {0, 1, 0},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "a first X with digits far below the step it is read at",
       .table = "1E-320;1\n1;2\n2;3\n",
       .separator = ";",
       .x = {0, 1, 0x7FFF},
       .y = {1, 0, 2},
       .levels = {-1, 0, 1}},
      {.name = "the typographic minus is a minus",
       .table = "0;\xE2\x88\x92"
                "2\n1;\xE2\x88\x92"
                "4\n2;\xE2\x88\x92"
                "3\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, -3},
       .levels = {1, -1, 0}},
      {.name = "only the instrument's underload marks: one unit a level",
       .table = "0;-9.9E+37\n1;-9.90E+37\n",
       .separator = ";",
       .x = {0, 1, 0},
       .y = {1, 0, 0},
       .levels = {WV_LEVEL_UNDERLOAD, WV_LEVEL_UNDERLOAD}},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadGroup r(c.table, c.separator);
    ASSERT_EQ(r.code, CSV_OK);
    EXPECT_EQ(r.column, 1);
    const auto points = static_cast<int32_t>(c.levels.size());
    EXPECT_EQ(r.record.points, points);
    EXPECT_DOUBLE_EQ(r.record.xStart, c.x.start);
    EXPECT_DOUBLE_EQ(r.record.xPerPoint, c.x.perPoint);
    EXPECT_EQ(r.record.xStepExp, c.x.stepExp);
    EXPECT_DOUBLE_EQ(r.record.yPerLevel, c.y.perLevel);
    EXPECT_EQ(r.record.yStepExp, c.y.stepExp);
    EXPECT_DOUBLE_EQ(r.record.yOffset, c.y.offset);
    EXPECT_DOUBLE_EQ(r.record.yCentre, c.y.offset);
    EXPECT_DOUBLE_EQ(r.trace.yCentre, c.y.offset);
    EXPECT_DOUBLE_EQ(r.trace.xLeft, c.x.start);
    EXPECT_EQ(r.record.xPerDiv, 0.0);
    EXPECT_EQ(r.record.fullScale, 255);
    EXPECT_EQ(r.levels(0), c.levels);
    EXPECT_EQ(pointsOf(r.record.curves[0]), c.index);
    EXPECT_EQ(r.record.curves[1].levelArray, 0u);
    EXPECT_EQ(textOf(r.record.name), "No Title");
    EXPECT_EQ(textOf(r.record.xUnit), "s");  // the caller's units stand
    EXPECT_EQ(r.progress, points);
  }
}

TEST(TableReaderPlain, ScalingWidensToFitTheValues) {
  // Levels span 0 to 1000 in steps of 1: the next power of two above.
  ReadGroup wide("0;0\n1;1000\n", ";");
  ASSERT_EQ(wide.code, CSV_OK);
  EXPECT_EQ(wide.record.fullScale, 1023);
  EXPECT_DOUBLE_EQ(wide.record.yOffset, 500);
  // X values far apart: the step grows by tens until the points fit 32 bits.
  ReadGroup far("0;1\n1e12;2\n3e12;3\n", ";");
  ASSERT_EQ(far.code, CSV_OK);
  EXPECT_DOUBLE_EQ(far.record.xPerPoint, 1e4);
  EXPECT_EQ(far.record.xStepExp, 4);
  EXPECT_EQ(pointsOf(far.record.curves[0]), (std::vector<int32_t>{0, 100000000, 300000000}));
}

TEST(TableReaderPlain, SeveralCurvesAndGroups) {
  const char table[] = "0;1;10;100;;0;5\n1;2;20;200;;2;6\n";
  ReadGroup three(table, ";");
  ASSERT_EQ(three.code, CSV_OK);
  // The levels count from the middle of every curve's values.
  EXPECT_DOUBLE_EQ(three.record.yOffset, 101);
  EXPECT_EQ(three.levels(0), (std::vector<int32_t>{-100, -99}));
  EXPECT_EQ(three.levels(1), (std::vector<int32_t>{-91, -81}));
  EXPECT_EQ(three.levels(2), (std::vector<int32_t>{-1, 99}));
  EXPECT_EQ(three.record.curves[1].indexArray, 0u);
  ReadGroup second(table, ";", 2);
  ASSERT_EQ(second.code, CSV_OK);
  EXPECT_DOUBLE_EQ(second.record.xPerPoint, 2);  // the second group's own X step
  EXPECT_EQ(second.levels(0), (std::vector<int32_t>{-1, 0}));
}

TEST(TableReaderPlain, UnevenXOfSeveralCurvesKeepsPointsInEachCurve) {
  ReadGroup r("0;1;5\n1;2;6\n3;3;7\n", ";");
  ASSERT_EQ(r.code, CSV_OK);
  EXPECT_EQ(pointsOf(r.record.curves[0]), (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(pointsOf(r.record.curves[1]), (std::vector<int32_t>{0, 1, 3}));
}

TEST(TableReaderPlain, SeveralCurvesWhoseXGivesNoPointsAreRefused) {
  // No X step invented for them would show their rows where they stand.
  const struct {
    const char* name;
    const char* table;
  } cases[] = {
      {"X repeated", "2;1;5\n2;2;6\n3;3;7\n"},         {"X falling", "2;1;5\n4;2;6\n3;3;7\n"},
      {"X not a number", "2;1;5\n#;2;6\n4;3;7\n"},     {"X text", "2;1;5\nabc;2;6\n4;3;7\n"},
      {"X beyond reach", "2;1;5\n1e300;2;6\n4;3;7\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadGroup r(c.table, ";");
    EXPECT_EQ(r.code, CSV_ERR_LINE);
  }
}

// What a person's edits of a plain table read as: every row and column kept
// where it stands, and a cell that is no number not read as another one.
// (A gap in one curve is a gap in every curve of its row, as the levels of
// a sample with a special level are made alike.)
TEST(TableReaderPlain, HandEditsKeepEveryRowAndColumnWhereItStands) {
  // Special levels as values no cell here holds.
  constexpr double kNone = 1e300;
  constexpr double kOver = 1e301;
  constexpr double kUnder = -1e301;
  const struct {
    const char* name;
    const char* table;
    const char* separator;
    std::vector<std::vector<double>> values;  // per curve
  } cases[] = {
      {"an empty line inside", "0;1\n1;2\n\n2;3\n3;4\n", ";", {{1, 2, 3, 4}}},
      {"an empty row of separators inside", "0;1;5\n1;2;6\n;;\n2;3;7\n", ";", {{1, 2, 3}, {5, 6, 7}}},
      {"a first row cut short", "0;1\n1;2;6\n2;3;7\n", ";", {{kNone, 2, 3}, {kNone, 6, 7}}},
      {"a later row cut short", "0;1;5\n1;2\n2;3;7\n", ";", {{1, kNone, 3}, {5, kNone, 7}}},
      {"a data frame's gap", "0;1;5\n1;;6\n2;3;7\n", ";", {{1, kNone, 3}, {5, kNone, 7}}},
      {"typed cells", "0;1\n1;$5\n2;1 000\n3;1d3\n4;0x10\n5;6\n", ";", {{1, kNone, kNone, kNone, kNone, 6}}},
      {"infinities", "0;1\n1;inf\n2;-inf\n3;2\n", ";", {{1, kOver, kUnder, 2}}},
      {"decimal commas, blanks", "0,000 1,25\n0,001 1,50\n0,002 1,75\n", " ", {{1.25, 1.5, 1.75}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadGroup r(c.table, c.separator);
    ASSERT_EQ(r.code, CSV_OK);
    for (std::size_t j = 0; j < c.values.size(); ++j) {
      std::vector<double> values;
      for (const int32_t level : r.levels(static_cast<int>(j))) {
        values.push_back(level == WV_LEVEL_NOT_MEASURED ? kNone
                         : level == WV_LEVEL_OVERLOAD   ? kOver
                         : level == WV_LEVEL_UNDERLOAD
                             ? kUnder
                             : std::round((level * r.record.yPerLevel + r.record.yOffset) * 1e6) / 1e6);
      }
      EXPECT_EQ(values, c.values[j]) << "curve " << j + 1;
    }
  }
}

// A first X between the points of its step (a bin centre) is kept where it
// stands, with the digits that hold it.
TEST(TableReaderPlain, AFirstXOffTheStepKeepsItsPlace) {
  const struct {
    const char* table;
    double start;
    double perPoint;
    int16_t stepExp;
  } cases[] = {
      {"0.0005;0\n0.0015;1\n0.0025;2\n0.0035;3\n", 0.0005, 0.001, -4},
      {"5;1\n15;2\n25;3\n", 5, 10, 0},
      {"-0.0025;1\n-0.0015;2\n-0.0005;3\n", -0.0025, 0.001, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    ReadGroup r(c.table, ";");
    ASSERT_EQ(r.code, CSV_OK);
    EXPECT_DOUBLE_EQ(r.record.xStart, c.start);
    EXPECT_DOUBLE_EQ(r.record.xPerPoint, c.perPoint);
    EXPECT_EQ(r.record.xStepExp, c.stepExp);
  }
}

TEST(TableReaderPlain, UnevenCurvesReadAreAllWrittenAgain) {
  ReadGroup r("0;1;5;9\n1;2;6;8\n3;3;7;7\n", ";");
  ASSERT_EQ(r.code, CSV_OK);
  ASSERT_EQ(pointsOf(r.record.curves[2]), (std::vector<int32_t>{0, 1, 3}));
  Documents docs;
  docs.waveformWindow(1, 1, {1});
  docs.traces[0].shownSlot = 0;
  docs.traces[0].xPerDiv = 1;  // the divisions the program fills in
  docs.traces[0].yPerDiv = 1;
  docs.records[0] = r.record;  // lent for the write
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("again.csv");
  const int16_t written = docs.write(path, {1}, captions, ";", ".");
  docs.records[0] = WvRecord{};
  ASSERT_EQ(written, CSV_OK);
  const std::vector<unsigned char> bytes = TempDir::read(path);
  const std::string table(bytes.begin(), bytes.end());
  // Each curve comes back, at its own X, from a group of its own.
  OpenTable again(table);
  for (int c = 0; c < 3; ++c) {
    CurveRead back(again.handle(), static_cast<int16_t>(c + 1), ";");
    ASSERT_EQ(back.code, CSV_OK) << table;
    const auto values = [](const WvRecord& record, const std::vector<int32_t>& levels) {
      std::vector<double> v;
      for (int32_t level : levels) v.push_back(level * record.yPerLevel + record.yOffset);
      return v;
    };
    EXPECT_EQ(values(back.record, back.levels(0)), values(r.record, r.levels(c))) << c;
    EXPECT_EQ(pointsOf(back.record.curves[0]), (std::vector<int32_t>{0, 1, 3})) << c;
  }
}

TEST(TableReaderSpecial, SpecialTextsAndTheirMerge) {
  ReadGroup one("0;1\n1;#NAN\n2;1E+308\n3;-1E+308\n4;N/A\n5;2\n", ";");
  ASSERT_EQ(one.code, CSV_OK);
  EXPECT_EQ(one.levels(0), (std::vector<int32_t>{-1, WV_LEVEL_NOT_MEASURED, WV_LEVEL_OVERLOAD,
                                                 WV_LEVEL_UNDERLOAD, WV_LEVEL_NOT_MEASURED, 0}));
  ReadGroup three("0;1;2;3\n1;1;#NAN;3\n2;1E+308;2;-1E+308\n3;1;-1E+308;3\n", ";");
  ASSERT_EQ(three.code, CSV_OK);
  for (int c = 0; c < 3; ++c) {
    const std::vector<int32_t> levels = three.levels(c);
    EXPECT_EQ(levels[1], WV_LEVEL_NOT_MEASURED) << c;
    EXPECT_EQ(levels[3], WV_LEVEL_UNDERLOAD) << c;
  }
  EXPECT_EQ(three.levels(0)[2], WV_LEVEL_OVERLOAD);
  EXPECT_EQ(three.levels(1)[2], WV_LEVEL_OVERLOAD);
  EXPECT_EQ(three.levels(2)[2], WV_LEVEL_UNDERLOAD);  // underload stays where it is
}

// The program keeps each sample's written digits: it is told the first
// curve's text of every ordinary sample, with "." as its point, and none
// for a special one; a group of several curves tells its first alone.
TEST(TableReaderSpecial, EachOrdinarySampleOfTheFirstCurveIsToldItsText) {
  struct Told {
    std::vector<std::string> texts;
    static void tell(void* context, int32_t sample, const char* text, int32_t length) {
      auto& self = *static_cast<Told*>(context);
      if (sample >= static_cast<int32_t>(self.texts.size()))
        self.texts.resize(static_cast<std::size_t>(sample) + 1);
      self.texts[static_cast<std::size_t>(sample)] =
          text == nullptr ? "(none)" : std::string(text, std::size_t(length));
    }
  };
  const std::vector<std::string> expected{"1.50", "(none)", "230.0", "(none)", "+1.2345E-03", "(none)"};
  for (const char* table : {"0;1,50\n1;#NAN\n2; 230,0 \n3;1E+308\n4;+1.2345E-03\n5;9.91E+37\n",
                            "0;1,50;7\n1;#NAN;8\n2; 230,0 ;9\n3;1E+308;1\n4;+1.2345E-03;2\n5;2;#NAN\n"}) {
    SCOPED_TRACE(table);
    Told told;
    CsvSetSampleTexts(&Told::tell, &told);
    const ReadGroup g(table, ";");
    CsvSetSampleTexts(nullptr, nullptr);
    // Levels that reach from 1.2345E-03 to 230.0 cannot hold its last digit,
    // one below the step they are shown at: the read tells no rounding, and
    // the texts told keep that digit.
    ASSERT_EQ(g.code, CSV_OK);
    EXPECT_EQ(told.texts, expected);
  }
}

struct FailureCase {
  const char* name;
  std::string table;
  const char* separator;
  int16_t code;
  int16_t column = 1;
};

// Unusable tables give their status and leave every output as it was.
TEST(TableReaderFailures, StatusAndNothingChanged) {
  const std::string manyColumns = "0" + [] {
    std::string s;
    for (int i = 0; i < 10000; ++i) s += ",1";
    return s;
  }() + "\n";
  const FailureCase cases[] = {
      {"empty file", "", ",", CSV_ERR_END_OF_FILE},
      {"only empty lines", "\n\r\n\r", ",", CSV_ERR_END_OF_FILE},
      {"one line without a line end", "0,1", ",", CSV_ERR_END_OF_FILE},
      {"four value columns", "0,1,2,3,4\n1,1,2,3,4\n", ",", CSV_ERR_LINE},
      {"ten thousand columns", manyColumns, ",", CSV_ERR_LINE},
      {"X blank", "0,1\n ,2\n", ",", CSV_ERR_VALUE_STEP},
      {"X decreasing", "0,1\n2,1\n1,1\n", ",", CSV_ERR_LINE},
      {"X repeated", "0,1\n0,2\n", ",", CSV_ERR_LINE},
      {"X not a number", "0,1\n1,1\n#,1\n", ",", CSV_ERR_LINE},
      {"X text", "0,1\nabc,1\n", ",", CSV_ERR_LINE},
      {"X far beyond the doubles", "0,1\n1e308,2\n", ",", CSV_ERR_VALUE_STEP},
      {"Y values too far apart", "0,-9e307\n1,9e307\n", ",", CSV_ERR_VALUE_STEP},
      {"X step below the doubles", "0." + std::string(400, '0') + ",1\n1,2\n", ",", CSV_ERR_VALUE_STEP},
      {"Y step a denormal", "0,1." + std::string(320, '0') + "\n1,2\n", ",", CSV_ERR_VALUE_STEP},
      {"two lines of words above the numbers", "Run 4\nTime,Volt\n0,1\n1,2\n", ",", CSV_ERR_HEADER,
       CSV_COLUMN_MISSING},
      {"no such group", "0,1\n1,2\n", ",", CSV_ERR_LINE, CSV_COLUMN_MISSING},
      {"line too long", "0,1\n1," + std::string(32766, '1') + "\n", ",", CSV_ERR_LINE},
      {"field too long", "0,1\n1,1" + std::string(8190, '0') + "\n", ",", CSV_ERR_MEMORY},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t group = std::string(c.name) == "no such group" ? 2 : 1;
    ReadGroup r(c.table, c.separator, group);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.column, c.column == 1 ? group : c.column);
    EXPECT_TRUE(r.untouched());
    EXPECT_EQ(textOf(r.record.yUnit), "V");
    EXPECT_EQ(r.record.xStepExp, 0x7FFF);
  }
}

// A UTF-8 byte-order mark before the first line is an encoding mark, never
// text, and CR CR LF is a line end as CR LF is: every table reads marked
// and with each line end as it reads unmarked with LF, plain tables of
// every form and the program's own layout, whose texts, marked as UTF-8,
// come back in the records' code page; the long table's line ends fall on
// the stream's buffer edges too.
TEST(TableReaderMarks, AByteOrderMarkAndEveryLineEndReadAlike) {
  std::string longTable;
  for (int i = 0; i < 5000; ++i) longTable += std::to_string(i) + "e-05;" + std::to_string(i % 97) + ".25\n";
  const struct {
    const char* name;
    std::string table;
    const char* separator;
  } cases[] = {
      {"plain", "0.0;0.0\n2e-05;0.125\n4e-05;0.25\n", ";"},
      {"plain, its first cell quoted", "\"0\",\"1\"\n\"1\",\"2\"\n", ","},
      {"a data frame's index", "0;0.0;0.0\n1;2e-05;0.125\n2;4e-05;0.25\n", ";"},
      {"a header line", "Time;Voltage\n0.0;0.0\n2e-05;0.125\n", ";"},
      {"an index and a header line", ";Time;Voltage\n0;0.0;0.0\n1;2e-05;0.125\n", ";"},
      {"tab, decimal comma", "0\t1,5\n1\t2,5\n", "\t"},
      {"long", longTable, ";"},
      {"the own layout, its title in the code page",
       "\"Title        \";\"Pr\xFC"
       "fung \xB0\"\n\"ID           \";1\n\"Type         \";\"Waveform\"\n"
       "\"Date         \";01/05/01\n\"Time         \";13:37:35\n\"X Scale      \";1.0E-03\n"
       "\"X At 0%      \";0.0E+00\n\"X Resolution \";1.0E+04\n\"X Size       \";2\n"
       "\"X Unit       \";\"s\"\n\"X Label      \";\"Time\"\n\"Y Scale      \";1.0E+00\n"
       "\"Y At 50%     \";0.0E+00\n\"Y Resolution \";1.0E+01\n\"Y Size       \";255\n"
       "\"Y Unit       \";\"V\"\n\"Y Label      \";\"Volt\"\n\n0.0E+00;1.0E-01\n1.0E-04;2.0E-01\n",
       ";"},
  };
  const auto asUtf8 = [](const std::string& text) {
    std::string utf8;
    for (const char ch : text) {
      const auto b = static_cast<unsigned char>(ch);
      if (b < 0x80) {
        utf8 += ch;
      } else {
        utf8 += static_cast<char>(0xC0 | b >> 6);
        utf8 += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    return utf8;
  };
  const auto withLineEnds = [](const std::string& text, const std::string& end) {
    std::string out;
    for (const char ch : text) out += ch == '\n' ? end : std::string(1, ch);
    return out;
  };
  for (const auto& c : cases) {
    OpenTable plainFile(c.table);
    int16_t plainSeparator = 0;
    ASSERT_EQ(CsvGetSep(plainFile.handle(), &plainSeparator, ";"), CSV_OK);
    EXPECT_EQ(plainSeparator, c.separator[0]) << c.name;
    int16_t plainColumn = 1;
    const int32_t plainSamples = CsvWvSmps(plainFile.handle(), &plainColumn, c.separator);
    const CurveRead plain(plainFile.handle(), 1, c.separator);
    ASSERT_EQ(plain.code, CSV_OK) << c.name;
    for (const bool marked : {false, true}) {
      for (const std::string end : {"\n", "\r\n", "\r", "\r\r\n"}) {
        SCOPED_TRACE(std::string(c.name) + (marked ? ", marked" : "") + ", line end " +
                     std::to_string(end.size()) + (end[0] == '\r' ? " from CR" : " LF"));
        OpenTable ended(withLineEnds(marked ? "\xEF\xBB\xBF" + asUtf8(c.table) : c.table, end));
        int16_t separator = 0;
        ASSERT_EQ(CsvGetSep(ended.handle(), &separator, ";"), CSV_OK);
        EXPECT_EQ(separator, plainSeparator);
        int16_t column = 1;
        EXPECT_EQ(CsvWvSmps(ended.handle(), &column, c.separator), plainSamples);
        const CurveRead read(ended.handle(), 1, c.separator);
        EXPECT_EQ(read.code, plain.code);
        EXPECT_EQ(read.record.points, plain.record.points);
        EXPECT_EQ(read.record.xStart, plain.record.xStart);
        EXPECT_EQ(read.record.xPerPoint, plain.record.xPerPoint);
        EXPECT_EQ(read.record.yPerLevel, plain.record.yPerLevel);
        EXPECT_EQ(read.record.yOffset, plain.record.yOffset);
        for (int k = 0; k < CSV_MAX_CURVES; ++k) EXPECT_EQ(read.levels(k), plain.levels(k)) << "curve " << k;
        EXPECT_EQ(textOf(read.record.name), textOf(plain.record.name));
        EXPECT_EQ(textOf(read.record.yUnit), textOf(plain.record.yUnit));
      }
    }
  }
}
// A data frame's time series, or a logger's times of day: the first column
// reads as the seconds from its first stamp, which dates the group; the
// parts of a stamp are never values, whatever separates the columns, and
// the group is one of readings (the widest Y Size), as the program writes
// its own trends. A column whose stamps break off is refused.
TEST(TableReaderTimes, AColumnOfTimeStampsReadsAsSecondsFromTheFirst) {
  const struct {
    const char* name;
    std::string table;
    int16_t separator;
    std::vector<double> x;  // of the points, from the first stamp's whole second
    std::vector<int32_t> levels;
    const char* date;  // empty: the date the caller gave
    const char* time;
  } cases[] = {
      {"a data frame's series with its header line",
       "Time;Voltage\n2026-12-17 10:00:00;0.0\n2026-12-17 10:00:01;0.156\n2026-12-17 10:00:02;0.309\n",
       ';',
       {0, 1, 2},
       {-155, 1, 154},
       "2026-12-17",
       "10:00:00"},
      {"without the header line, ','",
       "2026-12-17 10:00:00,0.0\n2026-12-17 10:00:01,0.156\n2026-12-17 10:00:02,0.309\n",
       ',',
       {0, 1, 2},
       {-155, 1, 154},
       "2026-12-17",
       "10:00:00"},
      {"'T' and milliseconds, tab",
       "2026-12-17T23:59:59.750\t1\n2026-12-17T23:59:59.875\t2\n2026-12-18T00:00:00.000\t3\n",
       '\t',
       {0.75, 0.875, 1.0},
       {-1, 0, 1},
       "2026-12-17",
       "23:59:59"},
      {"quoted, year/month/day",
       "\"2026/1/5 08:30:00\";5\n\"2026/1/5 08:31:00\";6\n",
       ';',
       {0, 60},
       {-1, 0},
       "2026-01-05",
       "08:30:00"},
      {"times of day alone past midnight",
       "23:59:58;1.5\n23:59:59;2.5\n00:00:00;3.5\n00:00:01;4.5\n",
       ';',
       {0, 1, 2, 3},
       {-15, -5, 5, 15},
       "",
       "23:59:58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTable file(c.table);
    int16_t separator = 0;
    ASSERT_EQ(CsvGetSep(file.handle(), &separator, ";"), CSV_OK);
    EXPECT_EQ(separator, c.separator);
    const char sep[2] = {static_cast<char>(separator), 0};
    int16_t column = 1;
    EXPECT_EQ(CsvWvSmps(file.handle(), &column, sep), static_cast<int32_t>(c.x.size()));
    const CurveRead r(file.handle(), 1, sep);
    ASSERT_EQ(r.code, CSV_OK);
    ASSERT_EQ(r.record.points, static_cast<int32_t>(c.x.size()));
    const std::vector<int32_t> points = pointsOf(r.record.curves[0]);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      const double p = points.empty() ? static_cast<double>(i) : points[i];
      EXPECT_NEAR(r.record.xStart + p * r.record.xPerPoint, c.x[i], 1e-9) << "point " << i;
    }
    EXPECT_EQ(r.levels(0), c.levels);
    EXPECT_EQ(r.record.curves[1].count, 0);
    EXPECT_EQ(r.record.fullScale, INT32_MAX);
    EXPECT_EQ(textOf(r.labels.labels.text[CSV_ROW_DATE]), *c.date != '\0' ? c.date : "2001-01-05");
    EXPECT_EQ(textOf(r.labels.labels.text[CSV_ROW_TIME]), c.time);
  }
  // Stamps that break off, or change their kind, are no time.
  for (const char* table :
       {"2026-12-17 10:00:00;1\n2026-12-17 10:00:01;2\n10.5;3\n", "2026-12-17 10:00:00;1\n10:00:01;2\n",
        "10:00:00;1\n2026-12-17 10:00:01;2\n", "2026-12-17 10:00:00;1\n2026-12-32 10:00:01;2\n",
        "2026-12-17 10:00:00;1\n2026-12-17 10:60:01;2\n"}) {
    SCOPED_TRACE(table);
    OpenTable file(table);
    const CurveRead r(file.handle(), 1, ";");
    EXPECT_NE(r.code, CSV_OK);
    EXPECT_TRUE(r.untouched());
  }
}

// The value level `level` of a read record stands for.
double valueOf(const WvRecord& r, int32_t level) { return level * r.yPerLevel + r.yOffset; }

// Curves of a plain table share one record where its one step takes no
// digit from any of them that it would keep alone; curves too far apart
// for that (a 20 mA current beside a 325 V voltage) are told apart and
// read one by one, each at its own step. Over tables of one to three
// curves from a fixed seed, magnitudes from 1e-12 to 1e9 and 1 to 17
// digits: a curve is read at the step it is read at alone, and each of its
// values within half of it.
TEST(TableReaderPlain, CurvesTooFarApartForOneStepAreReadOneByOne) {
  {
    std::string table;
    for (int i = 0; i < 50; ++i) {
      char row[96];
      const double t = i * 8e-05;
      std::snprintf(row, sizeof row, "%.6g;%.6g;%.6g\n", t, 0.02 * std::sin(314.159 * t - 0.5),
                    325 * std::sin(314.159 * t));
      table += row;
    }
    OpenTable file(table);
    {
      const CurveRead both(file.handle(), 1, ";");
      EXPECT_EQ(both.code, CSV_CURVES_APART);
      EXPECT_EQ(CsvCurvesApart(), 2);
      EXPECT_TRUE(both.untouched());
    }
    CsvSetCurveChoice(3);
    const CurveRead none(file.handle(), 1, ";");
    EXPECT_EQ(none.code, CSV_ERR_LINE);
    EXPECT_EQ(CsvCurvesApart(), 0);
    CsvSetCurveChoice(0);
  }
  std::mt19937 random(2);
  int apart = 0;
  for (int round = 0; round < 300; ++round) {
    const int curves = 1 + static_cast<int>(random() % 3);
    const int rows = 2 + static_cast<int>(random() % 40);
    std::vector<double> magnitude(static_cast<std::size_t>(curves));
    std::vector<int> digits(static_cast<std::size_t>(curves));
    for (int j = 0; j < curves; ++j) {
      magnitude[static_cast<std::size_t>(j)] =
          std::pow(10.0, -12.0 + static_cast<double>(random() % 2200) / 100.0);
      digits[static_cast<std::size_t>(j)] = 1 + static_cast<int>(random() % 17);
    }
    std::vector<std::vector<double>> cells(static_cast<std::size_t>(curves));
    std::string table;
    for (int i = 0; i < rows; ++i) {
      table += std::to_string(i);
      for (int j = 0; j < curves; ++j) {
        char cell[64];
        const double v = magnitude[static_cast<std::size_t>(j)] * std::sin(0.7 * i + j);
        std::snprintf(cell, sizeof cell, "%.*g", digits[static_cast<std::size_t>(j)], v);
        cells[static_cast<std::size_t>(j)].push_back(std::strtod(cell, nullptr));
        table += std::string(";") + cell;
      }
      table += "\n";
    }
    const std::string name = "round " + std::to_string(round) + ":\n" + table.substr(0, 300);
    OpenTable file(table);
    // Each curve alone: its step, and its values held within half of it.
    std::vector<int16_t> own(static_cast<std::size_t>(curves));
    for (int j = 0; j < curves; ++j) {
      CsvSetCurveChoice(static_cast<int16_t>(j + 1));
      const CurveRead one(file.handle(), 1, ";");
      CsvSetCurveChoice(0);
      ASSERT_LE(one.code, CSV_OK) << name << "curve " << j + 1;
      ASSERT_EQ(one.record.curves[1].count, 0) << name;
      own[static_cast<std::size_t>(j)] = one.record.yStepExp;
      const std::vector<int32_t> levels = one.levels(0);
      ASSERT_EQ(levels.size(), cells[static_cast<std::size_t>(j)].size()) << name;
      for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_LE(std::fabs(valueOf(one.record, levels[i]) - cells[static_cast<std::size_t>(j)][i]),
                  0.5 * one.record.yPerLevel * (1 + 1e-6) +
                      1e-15 * std::fabs(cells[static_cast<std::size_t>(j)][i]))
            << name << "curve " << j + 1 << " row " << i;
    }
    const CurveRead all(file.handle(), 1, ";");
    if (all.code == CSV_CURVES_APART) {
      ++apart;
      EXPECT_EQ(CsvCurvesApart(), curves) << name;
      EXPECT_GT(curves, 1) << name;
      continue;
    }
    ASSERT_LE(all.code, CSV_OK) << name;
    for (int j = 0; j < curves; ++j) {
      EXPECT_LE(all.record.yStepExp, own[static_cast<std::size_t>(j)]) << name << "curve " << j + 1;
      const std::vector<int32_t> levels = all.levels(j);
      for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_LE(std::fabs(valueOf(all.record, levels[i]) - cells[static_cast<std::size_t>(j)][i]),
                  0.5 * all.record.yPerLevel * (1 + 1e-6) +
                      1e-15 * std::fabs(cells[static_cast<std::size_t>(j)][i]))
            << name << "curve " << j + 1 << " row " << i;
    }
  }
  EXPECT_GT(apart, 50);
}
}  // namespace
