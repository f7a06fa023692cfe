// Tables written by the library and read back: every separator and decimal
// character, waveform and spectrum groups; then the written table spoiled
// row by row and cut at every byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "table_documents.h"
#include "table_fixtures.h"
#include "temp_dir.h"
#include "zktest/spreadsheet_numbers.h"

using namespace zktabletest;

namespace {

const double kDay = CDTTD(5, 1, 2001, 13, 37, 35);
constexpr int kSamples = 50;

// Window 1: a trace of three curves and a trace of one indexed curve, two
// description lines; window 2: a spectrum.
void buildDocuments(Documents& docs) {
  docs.waveformWindow(1, 1, {1, 2});
  docs.describe(1, {"First line", ""});
  WvTrace& t1 = docs.traces[0];
  t1.shownSlot = 3;
  setText(&t1.title, "Three");
  setText(&t1.xTitle, "Time (\xB5s)");
  setText(&t1.yTitle, "Voltage (mV)");
  t1.xPerDiv = 1e-4;
  t1.yPerDiv = 0.5;
  t1.yCentre = 0.5;
  WvRecord& r1 = docs.records[3];
  setText(&r1.xUnit, "s");
  setText(&r1.yUnit, "V");
  r1.date = kDay;
  r1.fullScale = 65535;
  r1.xPerPoint = 2e-6;
  r1.xStepExp = -6;
  r1.xStart = -1e-4;
  r1.yPerLevel = 0.0025;
  r1.yStepExp = -4;
  r1.yOffset = 0.5;
  r1.points = kSamples;
  for (int c = 0; c < 3; ++c) {
    std::vector<int32_t> levels(kSamples);
    for (int i = 0; i < kSamples; ++i)
      levels[i] = static_cast<int32_t>(std::lround(30000 * std::sin(i * 0.3 + c)));
    levels[10] = WV_LEVEL_NOT_MEASURED;
    levels[11] = WV_LEVEL_OVERLOAD;
    levels[12] = WV_LEVEL_UNDERLOAD;
    setCurve(r1, c, levels);
  }

  WvTrace& t2 = docs.traces[1];
  t2.shownSlot = 7;
  setText(&t2.title, "Indexed");
  t2.xPerDiv = 1e-2;
  t2.yPerDiv = 10;
  WvRecord& r2 = docs.records[7];
  setText(&r2.xUnit, "s");
  setText(&r2.yUnit, "A");
  r2.date = kDay;
  r2.fullScale = 255;
  r2.xPerPoint = 1e-3;
  r2.xStepExp = -3;
  r2.yPerLevel = 1;
  r2.yStepExp = 0;
  r2.points = 7;
  setCurve(r2, 0, {1, -2, 3, 100}, {0, 1, 5, 6});

  docs.spectrumWindow(2, 1);
  docs.spectrum(1, 1, {1, 0, 1, -3, 0, 0, 0, 0}, {0, 2, 1, 0, -1, 0, 0, 0}, 5, kDay).record.xPerPoint = 1e-4;
}

struct Format {
  const char* separator;
  const char* decimal;
};

void PrintTo(const Format& f, std::ostream* os) {
  *os << "separator " << int(f.separator[0]) << " decimal " << f.decimal;
}

class RoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(RoundTrip, ReadsBackTheSameLevelsAndScaling) {
  const Format f = GetParam();
  Documents docs;
  buildDocuments(docs);
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("round.csv");
  ASSERT_EQ(docs.write(path, {1, 2}, captions, f.separator, f.decimal), CSV_OK);

  uint32_t stream = 0;
  ASSERT_EQ(CsvFileOpen(&stream, path.c_str()), CSV_OK);
  int16_t sep = 0;
  ASSERT_EQ(CsvGetSep(stream, &sep, ""), CSV_OK);
  EXPECT_EQ(sep, f.separator[0]);
  const std::string separator(1, static_cast<char>(sep));

  int16_t column = 1;
  EXPECT_EQ(CsvWvExist(stream, &column, "MinAvgMax", separator.c_str()), CSV_OK);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(CsvWvSmps(stream, &column, separator.c_str()), kSamples);
  column = 3;
  EXPECT_EQ(CsvWvExist(stream, &column, "Waveform", separator.c_str()), CSV_OK);
  EXPECT_EQ(column, CSV_COLUMN_OTHER_TYPE);
  column = 4;
  EXPECT_EQ(CsvWvExist(stream, &column, "Waveform", separator.c_str()), CSV_OK);
  EXPECT_EQ(column, CSV_COLUMN_NONE);

  // Group 1: three curves.
  {
    const CurveRead g(stream, 1, separator.c_str());
    ASSERT_EQ(g.code, CSV_OK);
    const WvRecord& r = g.record;
    const WvRecord& src = docs.records[3];
    EXPECT_EQ(textOf(r.name), "Three");
    EXPECT_EQ(textOf(r.xUnit), "s");
    EXPECT_EQ(textOf(r.yUnit), "V");
    EXPECT_EQ(textOf(g.trace.xTitle), "Time (\xB5s)");
    EXPECT_EQ(textOf(g.trace.yTitle), "Voltage (mV)");  // no micro sign was there
    EXPECT_EQ(textOf(g.labels.labels.text[CSV_ROW_TYPE]), "MinAvgMax");
    EXPECT_EQ(textOf(g.labels.labels.text[CSV_ROW_DATE]), "1/5/01");
    EXPECT_EQ(textOf(g.labels.labels.text[CSV_ROW_TIME]), "13:37:35");
    EXPECT_EQ(r.points, kSamples);
    EXPECT_EQ(r.fullScale, src.fullScale);
    EXPECT_DOUBLE_EQ(r.xPerPoint, src.xPerPoint);
    EXPECT_EQ(r.xStepExp, src.xStepExp);
    EXPECT_DOUBLE_EQ(r.xStart, src.xStart);
    EXPECT_DOUBLE_EQ(r.yPerLevel, src.yPerLevel);
    EXPECT_EQ(r.yStepExp, src.yStepExp);
    EXPECT_DOUBLE_EQ(r.yOffset, src.yOffset);
    EXPECT_DOUBLE_EQ(g.trace.xPerDiv, 1e-4);
    EXPECT_DOUBLE_EQ(g.trace.yPerDiv, 0.5);
    EXPECT_DOUBLE_EQ(g.trace.yCentre, 0.5);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(g.levels(c), levelsOf(src.curves[c])) << c;
      EXPECT_EQ(r.curves[c].indexArray, 0u);
    }
    EXPECT_EQ(g.window.description.lineCount, 2);
    EXPECT_EQ(g.window.description.shown, -1);
    EXPECT_EQ(textOf(g.window.description.lines[0]), "First line");
    EXPECT_EQ(textOf(g.window.description.lines[1]), "");
    EXPECT_EQ(g.progress, kSamples);
  }
  // Group 2: one curve at uneven points.
  {
    const CurveRead g(stream, 2, separator.c_str());
    ASSERT_EQ(g.code, CSV_OK);
    EXPECT_EQ(textOf(g.record.name), "Indexed");
    EXPECT_EQ(textOf(g.record.yUnit), "A");
    EXPECT_EQ(g.record.points, 4);  // the X Size of an indexed curve is its sample count
    EXPECT_DOUBLE_EQ(g.record.xPerPoint, 1e-3);
    EXPECT_EQ(g.record.xStepExp, -3);
    EXPECT_EQ(g.levels(0), (std::vector<int32_t>{1, -2, 3, 100}));
    EXPECT_EQ(pointsOf(g.record.curves[0]), (std::vector<int32_t>{0, 1, 5, 6}));
  }
  // Group 3: the spectrum's magnitude and phase columns, written with more
  // digits than the levels of its header hold: read, and said to be rounded.
  {
    const CurveRead g(stream, 3, separator.c_str());
    ASSERT_EQ(g.code, CSV_ROUNDED);
    EXPECT_EQ(textOf(g.record.name), "Mains");
    EXPECT_EQ(textOf(g.record.xUnit), "Hz");
    EXPECT_EQ(textOf(g.labels.labels.text[CSV_ROW_TYPE]), "Spectrum");
    EXPECT_EQ(g.record.points, 5);
    EXPECT_EQ(g.record.fullScale, 255);
    EXPECT_DOUBLE_EQ(g.record.yPerLevel, 0.01);
    EXPECT_DOUBLE_EQ(g.record.xPerPoint, 1e-4);
    EXPECT_EQ(g.levels(0), (std::vector<int32_t>{100, 200, 141, 300, 100}));
    EXPECT_EQ(g.levels(1), (std::vector<int32_t>{0, 9000, 4500, 18000, 27000}));
  }
  EXPECT_EQ(CsvFileClose(&stream, ""), CSV_OK);
}

INSTANTIATE_TEST_SUITE_P(Separators, RoundTrip,
                         ::testing::Values(Format{",", "."}, Format{",", ","}, Format{";", "."},
                                           Format{";", ","}, Format{"\t", "."}, Format{"\t", ","}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           const Format& f = info.param;
                           return std::string(f.separator[0] == '\t'  ? "Tab"
                                              : f.separator[0] == ',' ? "Comma"
                                                                      : "Semicolon") +
                                  (f.decimal[0] == '.' ? "Point" : "Comma");
                         });

// A process locale with a decimal comma changes neither the written bytes
// nor what is read.
TEST(TableLocale, CommaLocaleWritesAndReadsTheSame) {
  Documents docs;
  buildDocuments(docs);
  Captions captions;
  TempDir dir;
  ASSERT_EQ(docs.write(dir.path("c.csv"), {1, 2}, captions, ";", "."), CSV_OK);
  const std::vector<unsigned char> plain = TempDir::read(dir.path("c.csv"));
  if (!zk::test::useCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma";
  ASSERT_EQ(docs.write(dir.path("l.csv"), {1, 2}, captions, ";", "."), CSV_OK);
  EXPECT_EQ(TempDir::read(dir.path("l.csv")), plain);

  uint32_t stream = 0;
  ASSERT_EQ(CsvFileOpen(&stream, dir.path("l.csv").c_str()), CSV_OK);
  {
    const CurveRead g(stream, 1, ";");
    EXPECT_EQ(g.code, CSV_OK);
    EXPECT_DOUBLE_EQ(g.record.xPerPoint, 2e-6);
    EXPECT_EQ(g.levels(0), levelsOf(docs.records[3].curves[0]));
  }
  CsvFileClose(&stream, "");
  std::setlocale(LC_ALL, "C");
}

// ---- a written table, spoiled --------------------------------------------

std::string writtenTable(const std::vector<int16_t>& list) {
  Documents docs;
  buildDocuments(docs);
  Captions captions;
  TempDir dir;
  EXPECT_EQ(docs.write(dir.path("w.csv"), list, captions, ",", "."), CSV_OK);
  const std::vector<unsigned char> bytes = TempDir::read(dir.path("w.csv"));
  return std::string(bytes.begin(), bytes.end());
}

// The table with the value field of header row `row` (from 1) replaced.
std::string withHeaderValue(std::string table, int row, const std::string& value) {
  std::size_t start = 0;
  for (int i = 1; i < row; ++i) start = table.find("\r\n", start) + 2;
  const std::size_t field = table.find(',', start) + 1;
  const std::size_t end = table.find_first_of(",\r", field);
  return table.replace(field, end - field, value);
}

struct ReadResult {
  int16_t code;
  int16_t column;
  bool untouched;
  std::vector<int32_t> levels;
};

ReadResult readFirstGroup(const std::string& table, bool captions = false) {
  const OpenTable t(table);
  const CurveRead g(t.handle(), 1, ",", captions);
  return {g.code, g.column, g.untouched(), g.levels(0)};
}

TEST(TableReaderOwn, InvalidHeaderValues) {
  const std::string table = writtenTable({1});
  ASSERT_EQ(readFirstGroup(table).code, CSV_OK);
  const struct {
    int row;
    const char* value;
  } cases[] = {
      {6, "0"},      {6, "-1E-04"}, {6, "1E999"}, {7, "1E999"},   {8, "0"},    {8, "-5"},
      {8, "1E-320"}, {9, "-1"},     {9, "1E999"}, {13, "-1E999"}, {14, "0"},   {14, "1E-320"},
      {15, "0"},     {15, "3E+09"}, {15, "#NAN"}, {6, ""},        {6, "\"\""},
  };
  for (const auto& c : cases) {
    const ReadResult r = readFirstGroup(withHeaderValue(table, c.row, c.value));
    EXPECT_EQ(r.code, CSV_ERR_HEADER) << "row " << c.row << " " << c.value;
    EXPECT_TRUE(r.untouched) << "row " << c.row << " " << c.value;
  }
}

// A header cell longer than a field may be is damage in every row, the
// Title's too: never an empty text of a table read whole.
TEST(TableReaderOwn, AnOverLongHeaderCellIsRefused) {
  const std::string table = writtenTable({1});
  const std::string tooLong(CSV_MAX_FIELD + 1, 'x');
  for (const int row : {1, 3, 4, 6, 10, 11, 16, 17, 18}) {
    SCOPED_TRACE("row " + std::to_string(row));
    const ReadResult r = readFirstGroup(withHeaderValue(table, row, tooLong));
    EXPECT_EQ(r.code, CSV_ERR_MEMORY);
    EXPECT_TRUE(r.untouched);
  }
}

TEST(TableReaderOwn, HeaderValuesThatAreTakenAsTheyAre) {
  const std::string table = writtenTable({1});
  // A Y Scale typed over (0 becomes 1) gives levels the untouched values no
  // longer lie on (0.5 V/Div at 200 levels a division, 2.5 mV). They keep
  // their own where a whole fraction of the new step holds every one of
  // them within the Y Size; else they round to the new step, and are told.
  const ReadResult asWritten = readFirstGroup(table);
  ASSERT_EQ(asWritten.code, CSV_OK);
  const struct {
    const char* yScale;
    const char* ySize;
    int16_t code;
  } scales[] = {
      {"0", "65536", CSV_OK},           {"1", "65536", CSV_OK},       {"2", "65536", CSV_OK},
      {"5", "65536", CSV_OK},           {"10", "65536", CSV_ROUNDED},  // a step twenty times theirs
      {"1", "32768", CSV_ROUNDED},                                     // their levels would overrun the size
      {"7.5E-01", "65536", CSV_ROUNDED}  // no whole fraction of 3.75 mV is 2.5 mV
  };
  for (const auto& c : scales) {
    SCOPED_TRACE(std::string(c.yScale) + " at Y Size " + c.ySize);
    const ReadResult typed =
        readFirstGroup(withHeaderValue(withHeaderValue(table, 15, c.ySize), 12, c.yScale));
    EXPECT_EQ(typed.code, c.code);
    if (c.code == CSV_OK) {
      EXPECT_EQ(typed.levels, asWritten.levels);
    }
  }
  // A count larger than the rows present is refused before anything is
  // allocated for it.
  EXPECT_EQ(readFirstGroup(withHeaderValue(table, 9, "16777216")).code, CSV_ERR_END_OF_FILE);
  // Fewer samples than rows: only those are read.
  const ReadResult fewer = readFirstGroup(withHeaderValue(table, 9, "3"));
  EXPECT_EQ(fewer.code, CSV_OK);
  EXPECT_EQ(fewer.levels.size(), 3u);
}

// The widest Y Size marks a group of readings; a spreadsheet writes it as a
// narrow column shows it or with a converter's four digits, and it stays
// the mark. Any other size is taken as written.
TEST(TableReaderOwn, TheReadingsMarkSurvivesASpreadsheetsRounding) {
  const std::string table = writtenTable({1});
  const struct {
    const char* ySize;
    int32_t fullScale;
  } cases[] = {
      {"2147483648", 2147483647}, {"2.15E+09", 2147483647},
      {"2.147E+09", 2147483647},  {"2.1475E+09", 2147483647},
      {"2147483647", 2147483646}, {"2.14E+09", 2139999999},
      {"65536", 65535},           {"256", 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ySize);
    const OpenTable t(withHeaderValue(table, 15, c.ySize));
    const CurveRead g(t.handle(), 1, ",");
    ASSERT_EQ(g.code, CSV_OK);
    EXPECT_EQ(g.record.fullScale, c.fullScale);
  }
  EXPECT_EQ(readFirstGroup(withHeaderValue(table, 15, "2.2E+09")).code, CSV_ERR_HEADER);
}

TEST(TableReaderOwn, ValuesBeyondTheLevelsBecomeOverloadOrUnderload) {
  std::string table = writtenTable({1});
  const std::size_t samples = table.find("\r\n\r\n") + 4;
  const std::size_t secondRow = table.find("\r\n", samples) + 2;
  const std::size_t thirdRow = table.find("\r\n", secondRow) + 2;
  table.replace(samples, thirdRow - samples,
                "-1.00E-04,1E+300,1E+300,1E+300\r\n-0.98E-04,-1E+300,-1E+300,-1E+300\r\n");
  const ReadResult r = readFirstGroup(table);
  ASSERT_EQ(r.code, CSV_OK);
  EXPECT_EQ(r.levels[0], WV_LEVEL_OVERLOAD);
  EXPECT_EQ(r.levels[1], WV_LEVEL_UNDERLOAD);
}

// A written table cut anywhere reads to a status, never past its end, and a
// failed read changes nothing. Cuts fall on and around every line end and
// every few bytes between.
TEST(TableReaderOwn, CutAnywhere) {
  const std::string table = writtenTable({1, 2});
  std::vector<std::size_t> cuts;
  for (std::size_t n = 0; n < table.size(); ++n) {
    const std::size_t lineEnd = table.find('\n', n);
    if (n % 17 == 0 || lineEnd - n < 3 || (n > 0 && table[n - 1] == '\n')) cuts.push_back(n);
  }
  for (const std::size_t n : cuts) {
    const ReadResult r = readFirstGroup(table.substr(0, n));
    EXPECT_TRUE(r.code == CSV_OK || r.code == CSV_ERR_LINE || r.code == CSV_ERR_HEADER ||
                r.code == CSV_ERR_END_OF_FILE)
        << n << ": " << r.code;
    if (r.code != CSV_OK) {
      EXPECT_TRUE(r.untouched) << n;
    }
  }
}

}  // namespace

namespace {

// The longest curve a table gives back: the rows beyond it are left, and
// the result says the curve was cut.
TEST(TableReaderOwn, CurveCutAtTheSampleLimit) {
  std::string table = writtenTable({1});
  table = withHeaderValue(table, 9, "20000000");
  table.resize(table.find("\r\n\r\n") + 4);
  TempDir dir;
  const std::string path = dir.path("long.csv");
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(table.data(), 1, table.size(), f);
    // Two curves, whose X is read from the first row only: the shortest rows.
    const std::string row = "0,1,2\n";
    std::string block;
    for (int i = 0; i < 4096; ++i) block += row;
    for (int32_t rows = 0; rows < CSV_MAX_SAMPLES + 4096; rows += 4096)
      std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
  }
  uint32_t stream = 0;
  ASSERT_EQ(CsvFileOpen(&stream, path.c_str()), CSV_OK);
  {
    const CurveRead g(stream, 1, ",");
    EXPECT_EQ(g.code, CSV_CUT);
    EXPECT_EQ(g.record.points, CSV_MAX_SAMPLES);
    EXPECT_EQ(g.record.curves[1].count, CSV_MAX_SAMPLES);
    EXPECT_EQ(g.progress, CSV_MAX_SAMPLES);
  }
  CsvFileClose(&stream, "");
}

}  // namespace

namespace {

// ---- every value written reads back as itself ------------------------------

// The scaling of one trace as the program may hold it.
struct Scaling {
  const char* what;
  double xPerPoint;
  int16_t xStepExp;
  double xStart;
  double xPerDiv;
  double xLeft;
  double yPerLevel;
  int16_t yStepExp;
  double yOffset;
  double yPerDiv;
  double yCentre;
  int curves = 1;
  std::vector<int32_t> points = {};  // an indexed curve's point numbers
};

// Levels of every size and sign, and the special ones, which a sample of
// several curves holds in all of them.
std::vector<int32_t> levelsOfCurve(int c, std::size_t count) {
  const int32_t ordinary[] = {0, 1, -1, 7, -123, 4567, -29999, 30000, 12345, -2, 3, 99, -1000, 5};
  const int32_t special[] = {WV_LEVEL_NOT_MEASURED, WV_LEVEL_OVERLOAD, WV_LEVEL_UNDERLOAD};
  std::vector<int32_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = i % 7 == 6 ? special[(i / 7) % std::size(special)]
                        : ordinary[(i + 3 * static_cast<std::size_t>(c)) % std::size(ordinary)];
  }
  return out;
}

// Window 1, its one trace showing record slot 1.
void traceOf(Documents& docs, const Scaling& s) {
  docs.waveformWindow(1, 1, {1});
  WvTrace& t = docs.traces[0];
  t.shownSlot = 1;
  setText(&t.title, "Scaled");
  setText(&t.xTitle, "Time");
  setText(&t.yTitle, "Volt");
  t.xPerDiv = s.xPerDiv;
  t.xLeft = s.xLeft;
  t.yPerDiv = s.yPerDiv;
  t.yCentre = s.yCentre;
  WvRecord& r = docs.records[1];
  setText(&r.xUnit, "s");
  setText(&r.yUnit, "V");
  r.date = kDay;
  r.fullScale = 65535;
  r.xPerPoint = s.xPerPoint;
  r.xStepExp = s.xStepExp;
  r.xStart = s.xStart;
  r.yPerLevel = s.yPerLevel;
  r.yStepExp = s.yStepExp;
  r.yOffset = s.yOffset;
  const std::size_t samples = s.points.empty() ? 40 : s.points.size();
  r.points = s.points.empty() ? static_cast<int32_t>(samples) : s.points.back() + 1;
  for (int c = 0; c < s.curves; ++c) setCurve(r, c, levelsOfCurve(c, samples), s.points);
}

// The X and the Y of each sample of each curve, NaN for a special level.
std::vector<std::vector<double>> valuesOf(const WvRecord& r) {
  std::vector<std::vector<double>> out;
  for (const WvCurve& c : r.curves) {
    if (c.count == 0) continue;
    const std::vector<int32_t> points = pointsOf(c);
    const std::vector<int32_t> levels = levelsOf(c);
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      x.push_back((points.empty() ? static_cast<double>(i) : points[i]) * r.xPerPoint + r.xStart);
      y.push_back(WvLevelIsOrdinary(levels[i]) ? levels[i] * r.yPerLevel + r.yOffset : std::nan(""));
    }
    out.push_back(std::move(x));
    out.push_back(std::move(y));
  }
  return out;
}

// The same values, each within a billionth of its step (NaN for NaN).
void expectSameValues(const std::vector<std::vector<double>>& read,
                      const std::vector<std::vector<double>>& written, double xStep, double yStep) {
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t k = 0; k < read.size(); ++k) {
    ASSERT_EQ(read[k].size(), written[k].size()) << k;
    const double tolerance = 1e-9 * (k % 2 == 0 ? xStep : yStep);
    for (std::size_t i = 0; i < read[k].size(); ++i) {
      if (std::isnan(written[k][i])) {
        EXPECT_TRUE(std::isnan(read[k][i])) << k << " " << i;
      } else {
        EXPECT_NEAR(read[k][i], written[k][i], tolerance) << (k % 2 == 0 ? "X " : "Y ") << k / 2 << " " << i;
      }
    }
  }
}

// Records whose steps are finer or coarser than their values need, whose
// level 0 or centre lies between the step's multiples, whose division holds
// no whole number of steps: each is written with every digit its values
// have, read back to the same values, and written again byte for byte.
TEST(TableRoundTrip, EveryValueWrittenReadsBackAsItselfAndIsWrittenAgainTheSame) {
  const Scaling cases[] = {
      {"as an instrument gives it", 2e-6, -6, 0, 1e-3, 0, 0.025, -3, -2.5, 0.5, 0},
      {"a Y step coarser than the level", 2e-6, -6, 0, 1e-3, 0, 0.025, -1, -2.5, 0.5, 0},
      {"a Y step finer than the values need", 2e-6, -6, 0, 1e-3, 0, 0.5, -6, 10, 2, 10},
      {"level 0 between the Y step's multiples", 2e-6, -6, 0, 1e-3, 0, 0.001, -3, 0.0123, 0.5, 0.0123},
      {"a centre between the levels", 2e-6, -6, 0, 1e-3, 0, 0.001, -3, 0, 0.5, 0.0005},
      {"the first X between the X step's multiples", 2e-6, -6, 1.5e-6, 1e-3, 1.5e-6, 0.025, -3, 0, 0.5, 0},
      {"divisions of no whole number of steps", 6e-6, -6, 0, 5e-4, 0, 0.007, -3, 0, 0.3, 0},
      {"no steps set", 2e-6, 0x7FFF, 0, 1e-3, 0, 0.025, 0x7FFF, 0, 0.5, 0},
      {"an X step coarser than the X resolution, as a trend's", 0.4, 0, 0, 12, 0, 0.001, -3, 1.111, 0.2, 1.4},
      {"three curves, small levels far from 0", 1e-3, -3, -0.5, 0.1, -0.5, 1e-9, -9, 1000, 1e-6, 1000, 3},
      {"two curves", 2e-6, -6, 0, 1e-3, 0, 0.025, -3, -2.5, 0.5, 0, 2},
      {"an indexed curve", 1e-3, -3, 0.25, 1e-2, 0, 1, 0, 0, 10, 0, 1, {0, 1, 5, 6, 100, 101, 1000}},
  };
  Captions captions;
  TempDir dir;
  for (const Scaling& s : cases) {
    SCOPED_TRACE(s.what);
    Documents docs;
    traceOf(docs, s);
    const std::string first = dir.path("first.csv");
    ASSERT_EQ(docs.write(first, {1}, captions, ";", ","), CSV_OK);

    Documents again;
    again.waveformWindow(1, 1, {1});
    {
      const OpenTable t(readAll(first));
      CurveRead g(t.handle(), 1, ";");
      ASSERT_EQ(g.code, CSV_OK);
      expectSameValues(valuesOf(g.record), valuesOf(docs.records[1]), s.xPerPoint, s.yPerLevel);
      // The centre as the trace had it, finer than its labels or not.
      EXPECT_DOUBLE_EQ(g.trace.yCentre, s.yCentre);
      WvTrace& tr = again.traces[0];
      tr.shownSlot = 1;
      tr.xPerDiv = g.trace.xPerDiv;
      tr.xLeft = g.trace.xLeft;
      tr.yPerDiv = g.trace.yPerDiv;
      tr.yCentre = g.trace.yCentre;
      setText(&tr.xTitle, textOf(g.trace.xTitle));
      setText(&tr.yTitle, textOf(g.trace.yTitle));
      std::swap(again.records[1], g.record);
      again.records[1].date = kDay;
    }
    const std::string second = dir.path("second.csv");
    ASSERT_EQ(again.write(second, {1}, captions, ";", ","), CSV_OK);
    EXPECT_EQ(readAll(second), readAll(first));
  }
}

}  // namespace

namespace {

// ---- a written table as a spreadsheet writes it back ----------------------

std::string writtenWith(const std::vector<int16_t>& list, const char* separator) {
  Documents docs;
  buildDocuments(docs);
  Captions captions;
  TempDir dir;
  EXPECT_EQ(docs.write(dir.path("w.csv"), list, captions, separator, "."), CSV_OK);
  return readAll(dir.path("w.csv"));
}

// Every line of the table changed.
template <typename Change>
std::string eachLine(const std::string& table, Change change) {
  std::string out;
  for (std::size_t start = 0; start < table.size();) {
    const std::size_t end = table.find("\r\n", start);
    out += change(std::string_view(table).substr(start, end - start)) + "\r\n";
    start = end + 2;
  }
  return out;
}

void expectSameCurve(const CurveRead& read, const CurveRead& written) {
  EXPECT_EQ(read.code, CSV_OK);
  const WvRecord& a = read.record;
  const WvRecord& b = written.record;
  for (int c = 0; c < CSV_MAX_CURVES; ++c) {
    EXPECT_EQ(read.levels(c), written.levels(c)) << c;
    EXPECT_EQ(pointsOf(a.curves[c]), pointsOf(b.curves[c])) << c;
  }
  EXPECT_DOUBLE_EQ(a.xStart, b.xStart);
  EXPECT_DOUBLE_EQ(a.xPerPoint, b.xPerPoint);
  EXPECT_EQ(a.xStepExp, b.xStepExp);
  EXPECT_DOUBLE_EQ(a.yPerLevel, b.yPerLevel);
  EXPECT_DOUBLE_EQ(a.yOffset, b.yOffset);
  EXPECT_EQ(a.yStepExp, b.yStepExp);
  EXPECT_DOUBLE_EQ(read.trace.xPerDiv, written.trace.xPerDiv);
  EXPECT_DOUBLE_EQ(read.trace.yPerDiv, written.trace.yPerDiv);
}

// The line with its first `cell` replaced by `text` where it holds `mark`.
std::string withCellText(std::string_view l, std::string_view mark, std::string_view cell,
                         std::string_view text) {
  std::string line(l);
  if (line.find(mark) == std::string::npos || line.find(cell) == std::string::npos) return line;
  return line.replace(line.find(cell), cell.size(), text);
}

// The number cells of the scale rows as '%.20E' writes them
// (1.00000000000000002082E-03).
std::string twentyDecimalScales(std::string_view l) {
  constexpr std::string_view kRows[] = {"X Scale", "X At 0%",  "X Resolution",
                                        "Y Scale", "Y At 50%", "Y Resolution"};
  if (std::none_of(std::begin(kRows), std::end(kRows),
                   [l](std::string_view r) { return l.find(r) != l.npos; }))
    return std::string(l);
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = l.find(';', start);
    const std::string field(l.substr(start, end == l.npos ? l.npos : end - start));
    if (!field.empty() && field.front() != '"') {
      char text[64];
      std::snprintf(text, sizeof text, "%.20E", std::strtod(field.c_str(), nullptr));
      out += text;
    } else {
      out += field;
    }
    if (end == l.npos) return out;
    out += ';';
    start = end + 1;
  }
}

// The number cells of a table the library wrote, written back by a
// spreadsheet in each of its manners: no cell's format decides the steps,
// which come from the digits the scale and sample cells hold, and every
// group reads back with its levels, points and steps. A spreadsheet's
// General format writes 1.000E-03 as 0.001, 2.E-06 as 2E-06 and 5.000E-01
// as 0.5.
TEST(TableReaderOwn, StepsComeFromTheDigitsTheCellsHoldInEverySpreadsheetManner) {
  using zk::test::SheetNumbers;
  const std::string table = writtenWith({1}, ";");
  const struct {
    const char* what;
    std::function<std::string(std::string_view)> change;
  } cases[] = {
      {"General",
       [](std::string_view l) { return zk::test::sheetNumbersOfLine(l, ';', SheetNumbers::kGeneral); }},
      {"General, decimal comma",
       [](std::string_view l) { return zk::test::sheetNumbersOfLine(l, ';', SheetNumbers::kGeneral, ','); }},
      {"plain decimals",
       [](std::string_view l) { return zk::test::sheetNumbersOfLine(l, ';', SheetNumbers::kPlainDecimals); }},
      {"three-digit exponents, decimal comma",
       [](std::string_view l) {
         return zk::test::sheetNumbersOfLine(l, ';', SheetNumbers::kThreeDigitExponents, ',');
       }},
      {"the X Scale cell alone in General",
       [](std::string_view l) {
         return l.find("X Scale") != std::string_view::npos
                    ? zk::test::sheetNumbersOfLine(l, ';', SheetNumbers::kGeneral)
                    : std::string(l);
       }},
      {"the Y Scale cell alone with a digit less",
       [](std::string_view l) {
         std::string line(l);
         if (line.find("Y Scale") != std::string::npos) line.replace(line.find("5.000E-01"), 9, "5.00E-01");
         return line;
       }},
      // Past the 17 digits a double keeps: the double's binary rounding, or
      // digits it never held, are no step of the table.
      {"the scale cells with 20 decimals, as one converter writes every number", twentyDecimalScales},
      {"the X Scale cell with 30 digits",
       [](std::string_view l) {
         return withCellText(l, "X Scale", "1.00E-04", "1.00000000000000000000000000001E-04");
       }},
      {"a sample's X and Y cells with 30 digits",
       [](std::string_view l) {
         return withCellText(withCellText(l, "-9.6E-05;", "-9.6E-05", "-9.60000000000000000000000000001E-05"),
                             "4.28475E+01", "4.28475E+01", "4.28475000000000000000000000001E+01");
       }},
  };
  const OpenTable written(table);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string resaved = eachLine(table, c.change);
    ASSERT_NE(resaved, table);
    const OpenTable t(resaved);
    for (const int16_t group : {1, 2}) {
      SCOPED_TRACE(group);
      expectSameCurve(CurveRead(t.handle(), group, ";"), CurveRead(written.handle(), group, ";"));
    }
  }
}

// Values the points or levels of their group do not hold are read at the
// nearest and said to be rounded: of the first curve alone (whose texts
// the program is told and may keep), or of the X or another curve. More
// digits of the same value round nothing.
TEST(TableReaderOwn, ValuesBetweenThePointsOrLevelsAreSaidToBeRounded) {
  const std::string table = writtenWith({1}, ";");
  const std::size_t samples = table.find("\r\n\r\n") + 4;
  // The table with field `field` of sample row `row` (from 0) changed.
  const auto withCell = [&](int row, int field,
                            const std::function<std::string(const std::string&)>& change) {
    std::size_t start = samples;
    for (int i = 0; i < row; ++i) start = table.find("\r\n", start) + 2;
    std::size_t from = start;
    for (int f = 0; f < field; ++f) from = table.find(';', from) + 1;
    const std::size_t to = table.find_first_of(";\r", from);
    return std::string(table).replace(from, to - from, change(table.substr(from, to - from)));
  };
  // A digit more after the mantissa's last.
  const auto finer = [](const std::string& cell) {
    std::string out = cell;
    return out.insert(out.find('E'), "3");
  };
  const auto zero = [](const std::string& cell) {
    std::string out = cell;
    return out.insert(out.find('E'), "0");
  };
  const struct {
    const char* what;
    std::string table;
    int16_t group;
    int16_t code;
    int32_t rounded;
    // The sample of curve 1 typed over, -1 for none: every other keeps its level.
    int changed;
  } cases[] = {
      {"as written", table, 1, CSV_OK, 0, -1},
      {"a zero more in a value of the first curve", withCell(4, 1, zero), 1, CSV_OK, 0, -1},
      {"a value of the first curve between two levels", withCell(4, 1, finer), 1, CSV_FIRST_ROUNDED, 1, 4},
      {"the first value of the first curve between two levels", withCell(0, 1, finer), 1, CSV_FIRST_ROUNDED,
       1, 0},
      {"a value of the third curve between two levels", withCell(5, 3, finer), 1, CSV_ROUNDED, 1, -1},
      {"an X between two points", withCell(3, 0, finer), 1, CSV_ROUNDED, 1, -1},
      {"an X of the indexed curve between two points",
       withCell(2, 5, [](const std::string&) { return std::string("4.6E-03"); }), 2, CSV_ROUNDED, 1, -1},
      {"a value of the indexed curve between two levels",
       withCell(1, 6, [](const std::string&) { return std::string("-2.5E+00"); }), 2, CSV_FIRST_ROUNDED, 1,
       1},
  };
  const OpenTable written(table);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OpenTable t(c.table);
    const CurveRead g(t.handle(), c.group, ";");
    EXPECT_EQ(g.code, c.code);
    EXPECT_EQ(CsvRoundedValues(), c.rounded);
    ASSERT_GT(g.record.points, 0);
    // Nothing else moved: every other value keeps its level, the steps stay.
    const CurveRead before(written.handle(), c.group, ";");
    std::vector<int32_t> levels = g.levels(0);
    std::vector<int32_t> expected = before.levels(0);
    ASSERT_EQ(levels.size(), expected.size());
    if (c.changed >= 0) levels[c.changed] = expected[c.changed] = 0;
    EXPECT_EQ(levels, expected);
    for (int curve = 1; curve < CSV_MAX_CURVES; ++curve) EXPECT_EQ(g.levels(curve), before.levels(curve));
    EXPECT_DOUBLE_EQ(g.record.yOffset, before.record.yOffset);
    if (c.code == CSV_OK) {
      EXPECT_EQ(g.record.xStepExp, before.record.xStepExp);
      EXPECT_DOUBLE_EQ(g.record.xStart, before.record.xStart);
    }
    // A cell typed between two levels is read at one: its digits write no
    // other value with more.
    if (c.rounded > 0) {
      EXPECT_EQ(g.record.yStepExp, before.record.yStepExp);
    }
  }
  // Digits no double keeps beside the points' step (a first X typed as
  // 1E-320) give the step no digit and move no point: it reads as 0 does.
  const auto typed = [&](const char* text) {
    return withCell(0, 0, [&](const std::string&) { return text; });
  };
  const OpenTable atZero(typed("0")), tiny(typed("1E-320"));
  const CurveRead z(atZero.handle(), 1, ";");
  const int32_t zeroRounded = CsvRoundedValues();
  const CurveRead g(tiny.handle(), 1, ";");
  EXPECT_EQ(g.code, z.code);
  EXPECT_EQ(CsvRoundedValues(), zeroRounded);
  EXPECT_EQ(g.record.xStepExp, z.record.xStepExp);
  EXPECT_EQ(g.record.xStepExp, CurveRead(written.handle(), 1, ";").record.xStepExp);
  EXPECT_DOUBLE_EQ(g.record.xStart, z.record.xStart);
  EXPECT_EQ(g.levels(0), z.levels(0));
}

// Texts written as empty quoted texts (a trend trace has no title, a record
// may have no unit) are empty cells once a spreadsheet saved the table:
// empty texts again, every value as written.
TEST(TableReaderOwn, EmptiedTextCellsAreEmptyTexts) {
  Documents docs;
  buildDocuments(docs);
  for (void** text : {&docs.traces[0].title, &docs.traces[0].xTitle, &docs.traces[0].yTitle,
                      &docs.records[3].xUnit, &docs.records[3].yUnit})
    setText(text, "");
  Captions captions;
  TempDir dir;
  ASSERT_EQ(docs.write(dir.path("e.csv"), {1}, captions, ";", "."), CSV_OK);
  const std::string table = readAll(dir.path("e.csv"));
  std::string emptied = table;
  for (std::size_t at; (at = emptied.find("\"\"")) != std::string::npos;) emptied.erase(at, 2);
  ASSERT_NE(emptied, table);
  const OpenTable written(table);
  const OpenTable t(emptied);
  const CurveRead g(t.handle(), 1, ";");
  ASSERT_EQ(g.code, CSV_OK);
  expectSameCurve(g, CurveRead(written.handle(), 1, ";"));
  for (const void* text : {g.record.name, g.record.xUnit, g.record.yUnit, g.trace.xTitle, g.trace.yTitle})
    EXPECT_EQ(textOf(text), "");
  EXPECT_EQ(CurveRead(t.handle(), 2, ";").code, CSV_OK);
}

// Each header row holds its own caption: two neighbouring rows swapped, or
// a row given another row's caption, is a row out of its place, never read
// as the other. Type, Date and Time hold texts the caller reads and are
// checked by it.
TEST(TableReaderOwn, EachHeaderRowMustHoldItsOwnCaption) {
  const std::string table = writtenTable({1});
  std::vector<std::size_t> starts{0};
  for (int row = 1; row <= 17; ++row) starts.push_back(table.find("\r\n", starts.back()) + 2);
  const auto row = [&](int r) { return table.substr(starts[r], starts[r + 1] - starts[r]); };
  for (int r = 0; r + 1 < 17; ++r) {
    if (r == CSV_ROW_TYPE || r == CSV_ROW_DATE) continue;
    SCOPED_TRACE("rows " + std::to_string(r + 1) + " and " + std::to_string(r + 2) + " swapped");
    const std::string swapped =
        std::string(table).replace(starts[r], starts[r + 2] - starts[r], row(r + 1) + row(r));
    const ReadResult result = readFirstGroup(swapped, true);
    EXPECT_EQ(result.code, CSV_ERR_HEADER);
    EXPECT_TRUE(result.untouched);
  }
  for (int r = CSV_ROW_ID; r <= CSV_ROW_Y_LABEL; ++r) {
    if (r == CSV_ROW_TYPE || r == CSV_ROW_DATE || r == CSV_ROW_TIME) continue;
    SCOPED_TRACE("row " + std::to_string(r + 1) + " with the X Size caption");
    const std::string other = r == CSV_ROW_X_SIZE ? "\"X Unit       \"" : "\"X Size       \"";
    const std::string renamed =
        std::string(table).replace(starts[r], table.find(',', starts[r]) - starts[r], other);
    EXPECT_EQ(readFirstGroup(renamed, true).code, CSV_ERR_HEADER);
  }
}

// A window holds at most ten description lines: an eleventh Description
// row is a row out of its place.
TEST(TableReaderOwn, AnEleventhDescriptionRowIsARowOutOfItsPlace) {
  Documents docs;
  buildDocuments(docs);
  docs.describe(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  Captions captions;
  TempDir dir;
  ASSERT_EQ(docs.write(dir.path("d.csv"), {1}, captions, ",", "."), CSV_OK);
  const std::string table = readAll(dir.path("d.csv"));
  ASSERT_EQ(readFirstGroup(table).code, CSV_OK);
  const std::size_t tenth = table.find("\"10\"");
  const std::size_t start = table.rfind("\r\n", tenth) + 2;
  const std::size_t end = table.find("\r\n", tenth) + 2;
  std::string eleven = table;
  eleven.insert(end, table.substr(start, end - start));
  const ReadResult r = readFirstGroup(eleven);
  EXPECT_EQ(r.code, CSV_ERR_HEADER);
  EXPECT_TRUE(r.untouched);
}

}  // namespace
