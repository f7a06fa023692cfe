// Tables written by the library and read back: every separator and decimal
// character, waveform and spectrum groups; then the written table spoiled
// row by row and cut at every byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "table_documents.h"
#include "table_fixtures.h"
#include "temp_dir.h"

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
  // Group 3: the spectrum's magnitude and phase columns.
  {
    const CurveRead g(stream, 3, separator.c_str());
    ASSERT_EQ(g.code, CSV_OK);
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

ReadResult readFirstGroup(const std::string& table) {
  const OpenTable t(table);
  const CurveRead g(t.handle(), 1, ",");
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

TEST(TableReaderOwn, HeaderValuesThatAreTakenAsTheyAre) {
  const std::string table = writtenTable({1});
  // A Y Scale of 0 becomes 1; levels then follow the new resolution.
  const ReadResult zeroScale = readFirstGroup(withHeaderValue(table, 12, "0"));
  EXPECT_EQ(zeroScale.code, CSV_OK);
  // A count larger than the rows present is refused before anything is
  // allocated for it.
  EXPECT_EQ(readFirstGroup(withHeaderValue(table, 9, "16777216")).code, CSV_ERR_END_OF_FILE);
  // Fewer samples than rows: only those are read.
  const ReadResult fewer = readFirstGroup(withHeaderValue(table, 9, "3"));
  EXPECT_EQ(fewer.code, CSV_OK);
  EXPECT_EQ(fewer.levels.size(), 3u);
}

TEST(TableReaderOwn, ValuesBeyondTheLevelsBecomeOverloadOrUnderload) {
  std::string table = writtenTable({1});
  const std::size_t samples = table.find("\r\n\r\n") + 4;
  const std::size_t secondRow = table.find("\r\n", samples) + 2;
  table.replace(samples, secondRow - samples, "-1.00E-04,1E+300,1E+300,1E+300\r\n");
  table.replace(table.find("\r\n", samples) + 2, 0, "-0.98E-04,-1E+300,-1E+300,-1E+300\r\n");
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
