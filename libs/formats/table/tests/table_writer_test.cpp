// The written table, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>

#include "table_documents.h"
#include "table_fixtures.h"
#include "temp_dir.h"

using namespace zktabletest;

namespace {

// Builds small sets of windows, traces and records in memory, has them written as a delimited text
// table, and compares the file with expected text, in full for the golden cases and by fragment
// for others. oneCurveWindow and mixedWindows fill the fixtures; a test then alters the fields its
// case turns on before docs.write takes a list of window numbers to a file. Some tests near the
// end drive CsvFileCreate, CsvSvCurves and CsvFileClose themselves, to see what becomes of a file
// already at the path when writing fails or never starts. Expected rows each end in a carriage
// return and line feed.
std::string lines(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + "\r\n";
  return out;
}

// Both goldens depend on this moment, which they show as 1/5/01 in the date row and 13:37:35 in
// the time row.
const double kDay = CDTTD(5, 1, 2001, 13, 37, 35);

// One trace of one curve: 0.001 s and 0.01 V steps.
void oneCurveWindow(Documents& docs) {
  docs.waveformWindow(1, 1, {1});
  // Traces are numbered from 1 but stored from 0, so trace 1 of the window is traces[0].
  WvTrace& t = docs.traces[0];
  // Ties the trace to its record by plain index: slot 0 is records[0], and in mixedWindows slot 4
  // is records[4].
  t.shownSlot = 0;
  setText(&t.title, "Sine");
  setText(&t.xTitle, "Time (\xB5s)");
  setText(&t.yTitle, "Voltage");
  // Scale divided by step gives the resolution rows: 0.002 / 0.001 = 2 for X and 0.5 / 0.01 = 50
  // for Y.
  t.xPerDiv = 0.002;
  t.yPerDiv = 0.5;
  WvRecord& r = docs.records[0];
  setText(&r.name, "Record name");
  setText(&r.xUnit, "s");
  setText(&r.yUnit, "V");
  r.date = kDay;
  // The Y Size row is one more than this, 256.
  r.fullScale = 255;
  r.yPerLevel = 0.01;
  // The step exponents set the last digit written. With -2, level 100 times 0.01 is written
  // 1.00E+00 and level -50 is -5.0E-01, both ending at the hundredths.
  r.yStepExp = -2;
  r.xPerPoint = 0.001;
  r.xStepExp = -3;
  r.points = 3;
  setCurve(r, 0, {0, 100, -50});
}

TEST(TableWriter, OneCurveGolden) {
  Documents docs;
  oneCurveWindow(docs);
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("one.csv");
  int32_t progress = 0;
  ASSERT_EQ(docs.write(path, {1}, captions, ",", ".", &progress), CSV_OK);
  EXPECT_EQ(readAll(path), lines({
                               "\"Title        \",\"Sine\"",
                               "\"ID           \",1",
                               "\"Type         \",\"Waveform\"",
                               "\"Date         \",1/5/01",
                               "\"Time         \",13:37:35",
                               "\"X Scale      \",2.E-03",
                               "\"X At 0%      \",0.E-03",
                               "\"X Resolution \",2.000000E+00",
                               "\"X Size       \",3",
                               "\"X Unit       \",\"s\"",
                               "\"X Label      \",\"Time (us)\"",
                               "\"Y Scale      \",5.0E-01",
                               "\"Y At 50%     \",0.E-02",
                               "\"Y Resolution \",5.000000E+01",
                               "\"Y Size       \",256",
                               "\"Y Unit       \",\"V\"",
                               "\"Y Label      \",\"Voltage\"",
                               "",
                               "0.E-03,0.E-02",
                               "1.E-03,1.00E+00",
                               "2.E-03,-5.0E-01",
                           }));
  // Progress ends at the number of sample rows, without the 17 header rows and the blank line
  // above them.
  EXPECT_EQ(progress, 3);
}

// Two waveform traces (three curves with special levels, and one curve of
// one sample) in a described window, and a spectrum window.
void mixedWindows(Documents& docs) {
  // The order of this list sets the order of the columns: trace 4 is written to the left of trace
  // 2.
  docs.waveformWindow(1, 1, {4, 2});
  docs.describe(1, {"Line one", "Quote \"x\""});
  for (int16_t id : {4, 2}) {
    WvTrace& t = docs.traces[id - 1];
    t.shownSlot = id;
    setText(&t.xTitle, "Time (\xB5s)");
    setText(&t.yTitle, "Voltage");
    t.xPerDiv = 1;
    t.yPerDiv = 10;
    WvRecord& r = docs.records[id];
    setText(&r.xUnit, "s");
    setText(&r.yUnit, "V");
    r.date = kDay;
    r.fullScale = 255;
    r.yPerLevel = 1;
    r.xPerPoint = 1;
  }
  setText(&docs.records[4].name, "Sine");  // the first trace shows its record's name
  docs.records[4].points = 2;
  // Special levels bypass the scaling: in the second sample row overload becomes 1E+308, not
  // measured #NAN and underload -1E+308.
  setCurve(docs.records[4], 0, {10, WV_LEVEL_OVERLOAD});
  setCurve(docs.records[4], 1, {20, WV_LEVEL_NOT_MEASURED});
  setCurve(docs.records[4], 2, {30, WV_LEVEL_UNDERLOAD});
  // A trace's own title wins over its record's name, so "Other", set next, must not show up in the
  // table.
  setText(&docs.traces[1].title, "Sine");
  setText(&docs.records[2].name, "Other");
  // One sample fewer than the group on its left, so this group's second sample row holds blank
  // cells.
  docs.records[2].points = 1;
  setCurve(docs.records[2], 0, {5});

  docs.spectrumWindow(3, 2);
  // The two lists act as the real and imaginary parts of the bins. Bin 1 is (0, 2), written as RMS
  // 2 and phase 90 at 50 Hz. The X step of 0.001 feeds only the resolution row here: 50 / 0.001 =
  // 5,000000E+04.
  docs.spectrum(2, 1, {1, 0, 0, 0}, {0, 2, 0, 0}, 2, kDay).record.xPerPoint = 0.001;
}

// An empty cell parts two groups, while a cell holding one space fills a column that has nothing
// to say in that row. The spectrum has no description, so its three cells are blank there, and
// double quotes inside a text come out as single ones.
TEST(TableWriter, GroupsSideBySideGolden) {
  Documents docs;
  mixedWindows(docs);
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("mixed.csv");
  int32_t progress = 0;
  ASSERT_EQ(docs.write(path, {1, 3}, captions, ";", ",", &progress), CSV_OK);
  // clang-format off
  EXPECT_EQ(readAll(path), lines({
      R"~("Title        ";"Sine"; ; ;;"Title        ";"Sine";;"Title        ";"Mains"; )~",
      R"~("ID           ";1; ; ;;"ID           ";2;;"ID           ";1; )~",
      R"~("Type         ";"MinAvgMax"; ; ;;"Type         ";"Waveform";;"Type         ";"Spectrum"; )~",
      R"~("Date         ";1/5/01; ; ;;"Date         ";1/5/01;;"Date         ";1/5/01; )~",
      R"~("Time         ";13:37:35; ; ;;"Time         ";13:37:35;;"Time         ";13:37:35; )~",
      R"~("X Scale      ";1,E+00; ; ;;"X Scale      ";1,E+00;;"X Scale      ";5,000000E+01; )~",
      R"~("X At 0%      ";0,E+00; ; ;;"X At 0%      ";0,E+00;;"X At 0%      ";0,000000E+00; )~",
      R"~("X Resolution ";1,000000E+00; ; ;;"X Resolution ";1,000000E+00;;"X Resolution ";5,000000E+04; )~",
      R"~("X Size       ";2; ; ;;"X Size       ";1;;"X Size       ";2; )~",
      R"~("X Unit       ";"s"; ; ;;"X Unit       ";"s";;"X Unit       ";"Hz"; )~",
      R"~("X Label      ";"Time (us)"; ; ;;"X Label      ";"Time (us)";;"X Label      ";"Frequency"; )~",
      R"~("Y Scale      ";1,0E+01; ; ;;"Y Scale      ";1,0E+01;;"Y Scale      ";5,000000E-01;2,250000E+01)~",
      R"~("Y At 50%     ";0,E+00; ; ;;"Y At 50%     ";0,E+00;;"Y At 50%     ";0,000000E+00;0,000000E+00)~",
      R"~("Y Resolution ";1,000000E+01; ; ;;"Y Resolution ";1,000000E+01;;"Y Resolution ";5,000000E+01;2,250000E+03)~",
      R"~("Y Size       ";256; ; ;;"Y Size       ";256;;"Y Size       ";256; )~",
      R"~("Y Unit       ";"V"; ; ;;"Y Unit       ";"V";;"Y Unit       ";"V";"Degrees")~",
      R"~("Y Label      ";"Voltage"; ; ;;"Y Label      ";"Voltage";;"Y Label      ";"RMS";"Phase")~",
      R"~("Description  ";"Line one"; ; ;;"Description  ";"Line one";; ; ; )~",
      R"~("Description  ";"Quote 'x'"; ; ;;"Description  ";"Quote 'x'";; ; ; )~",
      R"~()~",
      R"~(0,E+00;1,0E+01;2,0E+01;3,0E+01;;0,E+00;5,E+00;;0,000000E+00;1,000000E+00;0,000000E+00)~",
      R"~(1,E+00;1E+308;#NAN;-1E+308;; ; ;;5,000000E+01;2,000000E+00;9,000000E+01)~",
  }));
  // clang-format on
  EXPECT_EQ(progress, 2);
}

TEST(TableWriter, OnlyHarmonicsStepThroughTheBins) {
  Documents docs;
  mixedWindows(docs);
  // With this bar type the rows step by whole harmonics, each lying periods bins after the last.
  // Row 1 is bin 2, at 2 * 25 = 50 Hz, and row 2 is bin 4, at 100 Hz, whose value cells stay
  // blank.
  docs.spSettings[1].barType = 1;
  docs.spData[1].periods = 2;
  docs.spData[1].binSpacing = 25;
  docs.spData[1].record.points = 3;  // bins 0, 2, 4: the last lies beyond the arrays
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("harmonics.txt");
  ASSERT_EQ(docs.write(path, {3}, captions, "\t", "."), CSV_OK);
  const std::string table = readAll(path);
  // The first blank line ends the header; the 4 steps over its two line ends to the first sample
  // row.
  const std::string samples = table.substr(table.find("\r\n\r\n") + 4);
  EXPECT_EQ(samples, lines({"0.000000E+00\t1.000000E+00\t0.000000E+00",
                            "5.000000E+01\t0.000000E+00\t0.000000E+00", "1.000000E+02\t \t "}));
}

TEST(TableWriter, DecimalCharacterEqualToTheSeparatorIsReplaced) {
  Documents docs;
  oneCurveWindow(docs);
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("same.csv");
  // The comma stays the separator and the decimal character falls back to a point; otherwise a
  // number could not be told from two cells.
  ASSERT_EQ(docs.write(path, {1}, captions, ",", ","), CSV_OK);
  const std::string table = readAll(path);
  EXPECT_NE(table.find("\r\n1.E-03,1.00E+00\r\n"), std::string::npos) << table;
}

TEST(TableWriter, IndexedCurveAndBrokenReferences) {
  Documents docs;
  oneCurveWindow(docs);
  WvRecord& r = docs.records[0];
  // Drops the samples oneCurveWindow stored, so that both curves are set afresh, the first now
  // with an index array.
  WvSmpsFree(&r);
  setCurve(r, 0, {1, 2}, {0, 5});
  setCurve(r, 1, {7, 8});
  docs.traces[0].nextTrace = 1;    // a chain closing on itself ends there
  docs.waveformWindow(2, 14, {});  // a view without traces
  docs.windows[2].kind = WINDOW_KIND_SPECTRUM;
  docs.windows[2].kindIndex = 99;  // outside the spectrum arrays
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("indexed.csv");
  // Windows 2 and 3 exist but lead to nothing, and 0, 89 and -4 lie outside the numbers 1 to 88.
  // The call must skip them all and still succeed; the type row below shows that only the two
  // groups of window 1 came out.
  ASSERT_EQ(docs.write(path, {1, 2, 3, 0, 89, -4}, captions, ",", "."), CSV_OK);
  const std::string table = readAll(path);
  // The indexed curve at the points of its index array; the other curve,
  // whose X it does not share, in a group of its own beside it.
  EXPECT_NE(table.find("\"Type         \",\"Waveform\",,\"Type         \",\"Waveform\"\r\n"),
            std::string::npos)
      << table;
  // X is the index times the X step: index 5 gives 5.E-03 beside level 2 as 2.E-02. The curve
  // without indexes counts 0, 1 instead, so its second X is 1.E-03.
  EXPECT_NE(table.find("\r\n\r\n0.E-03,1.E-02,,0.E-03,7.E-02\r\n5.E-03,2.E-02,,1.E-03,8.E-02\r\n"),
            std::string::npos)
      << table;
}

TEST(TableWriter, EveryIndexedCurveIsWrittenInAGroupOfItsOwn) {
  Documents docs;
  oneCurveWindow(docs);
  WvRecord& r = docs.records[0];
  WvSmpsFree(&r);
  // All three index arrays are equal, and still no X column is shared. Curve 2 holds levels 2 and
  // 12, written as 2.E-02 and 1.2E-01.
  for (int c = 0; c < 3; ++c) setCurve(r, c, {c, c + 10}, {0, 5});
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("indexed3.csv");
  ASSERT_EQ(docs.write(path, {1}, captions, ",", "."), CSV_OK);
  const std::string table = readAll(path);
  EXPECT_NE(table.find("\r\n\r\n0.E-03,0.E-02,,0.E-03,1.E-02,,0.E-03,2.E-02\r\n"
                       "5.E-03,1.0E-01,,5.E-03,1.1E-01,,5.E-03,1.2E-01\r\n"),
            std::string::npos)
      << table;
}

TEST(TableWriter, ShorterCurveIsPaddedWithNotMeasured) {
  Documents docs;
  oneCurveWindow(docs);
  // Two samples in a record of three points. Without an index array the curve shares the first
  // one's X column, so its missing third value must be filled in.
  setCurve(docs.records[0], 1, {1, 2});
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("short.csv");
  ASSERT_EQ(docs.write(path, {1}, captions, ",", "."), CSV_OK);
  const std::string table = readAll(path);
  EXPECT_NE(table.find("\r\n\r\n0.E-03,0.E-02,1.E-02\r\n1.E-03,1.00E+00,2.E-02\r\n2.E-03,-5.0E-01,#NAN\r\n"),
            std::string::npos)
      << table;
}

// The values the program keeps as written belong to a record's first curve:
// the curves beside it are written from their own levels.
TEST(TableWriter, WrittenValuesAreTheFirstCurvesAlone) {
  Documents docs;
  oneCurveWindow(docs);
  setCurve(docs.records[0], 1, {5, -7, 9});
  // Returning 1 makes the writer take the value given, and lastDigit -3 keeps three decimals:
  // sample 1 is written 2.234E+00 in place of its level's 1.00E+00.
  CsvSetPointValues([](const WvRecord*, int32_t sample, double* value, int16_t* lastDigit) -> int16_t {
    *value = 1.234 + sample;
    *lastDigit = -3;
    return 1;
  });
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("kept.csv");
  const int16_t code = docs.write(path, {1}, captions, ",", ".");
  // The callback is global, so it is removed before the assertion: a failing ASSERT leaves the
  // test at once and would leave the callback set for the tests that follow.
  CsvSetPointValues(nullptr);
  ASSERT_EQ(code, CSV_OK);
  const std::string table = readAll(path);
  EXPECT_NE(table.find("\r\n\r\n0.E-03,1.234E+00,5.E-02\r\n1.E-03,2.234E+00,-7.E-02\r\n"
                       "2.E-03,3.234E+00,9.E-02\r\n"),
            std::string::npos)
      << table;
}

// The program tells the Y At 50% at the digit its labels show; a centre
// with finer digits (a trace moved by hand) is written with all of them,
// so that it reads back where it stood.
TEST(TableWriter, ACentreFinerThanItsLabelsIsWrittenWhole) {
  Documents docs;
  oneCurveWindow(docs);
  CsvSetPointValues([](const WvRecord*, int32_t sample, double* value, int16_t* lastDigit) -> int16_t {
    // Returning 0 leaves the writer to its own value, so only the centre is replaced.
    if (sample != CSV_SAMPLE_Y_AT_50) return 0;
    *value = 0.0125;
    *lastDigit = -1;
    return 1;
  });
  Captions captions;
  TempDir dir;
  const std::string path = dir.path("centre.csv");
  const int16_t code = docs.write(path, {1}, captions, ",", ".");
  CsvSetPointValues(nullptr);
  ASSERT_EQ(code, CSV_OK);
  // Reads the table back with the reader, since the promise is about the value that returns and
  // not about its spelling.
  const OpenTable t(readAll(path));
  const CurveRead g(t.handle(), 1, ",");
  ASSERT_LE(g.code, CSV_OK);
  EXPECT_DOUBLE_EQ(g.trace.yCentre, 0.0125);
}

TEST(TableWriter, WriteFailureIsReported) {
  Documents docs;
  oneCurveWindow(docs);
  docs.records[0].points = 2000;  // more rows than the limit lets through
  Captions captions;
  TempDir dir;
  // Larger than the limit set below, so it has to be on disk before that limit applies.
  const std::vector<unsigned char> old(5000, 'x');
  const std::string path = dir.write("full.csv", old);
  uint32_t stream = 0;
  ASSERT_EQ(CsvFileCreate(&stream, path.c_str()), CSV_OK);
  int16_t code;
  int32_t progress = 0;
  {
    // The limit covers the table alone. That is why CsvSvCurves is called directly, between
    // creating and closing the file, and why the limit ends with this block.
    FileSizeLimit limit(1000);
    const int16_t list[] = {1};
    code =
        CsvSvCurves(stream, list, 1, docs.windows.data(), 88, docs.spSettings.data(), 15, docs.spData.data(),
                    15, docs.wvWindows.data(), 15, docs.traces.data(), 100, docs.records.data(), 20,
                    &progress, ",", ".", &captions.labels, docs.spLabels.data(), &captions.types);
  }
  // The limit is gone by now, yet closing must still report the earlier failure and not put the
  // partial table in place.
  EXPECT_EQ(CsvFileClose(&stream, ""), CSV_ERR_WRITE);
  EXPECT_EQ(code, CSV_ERR_WRITE);
  // Writing stops at the failure and does not run through the remaining rows.
  EXPECT_LT(progress, 2000);
  // The old table stays as it was, and nothing else is left beside it.
  EXPECT_EQ(TempDir::read(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), {}), 1);
}

TEST(TableWriter, ATableIsReplacedOnlyWhenWrittenWhole) {
  Documents docs;
  oneCurveWindow(docs);
  Captions captions;
  TempDir dir;
  const std::vector<unsigned char> old = {'o', 'l', 'd'};
  const std::string path = dir.write("t.csv", old);
  // Created and closed without a table written: the old file stays.
  uint32_t stream = 0;
  // Creating the stream must not touch the file at the path; only a close after a whole table may
  // replace it.
  ASSERT_EQ(CsvFileCreate(&stream, path.c_str()), CSV_OK);
  EXPECT_EQ(CsvFileClose(&stream, ""), CSV_ERR_WRITE);
  EXPECT_EQ(TempDir::read(path), old);
  // Written whole: the new table takes its place.
  ASSERT_EQ(docs.write(path, {1}, captions, ",", "."), CSV_OK);
  EXPECT_NE(TempDir::read(path), old);
  // One entry means that neither the abandoned attempt nor the successful one left a working file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), {}), 1);
}

TEST(TableWriter, RefusesWithoutSeparatorOrTable) {
  Documents docs;
  oneCurveWindow(docs);
  Captions captions;
  TempDir dir;
  // Without a separator the cells would run together, so the write is refused and no table text
  // may appear at the path.
  EXPECT_EQ(docs.write(dir.path("nosep.csv"), {1}, captions, "", "."), CSV_ERR_WRITE);
  EXPECT_TRUE(TempDir::read(dir.path("nosep.csv")).empty());
  const int16_t list[] = {1};
  int32_t progress = 0;
  // Stream 0 stands for no created file. The spectrum arrays are null with counts of 0, as the
  // list names only a waveform window.
  EXPECT_EQ(CsvSvCurves(0, list, 1, docs.windows.data(), 88, nullptr, 0, nullptr, 0, docs.wvWindows.data(),
                        15, docs.traces.data(), 100, docs.records.data(), 20, &progress, ",", ".",
                        &captions.labels, nullptr, &captions.types),
            CSV_ERR_WRITE);
}

}  // namespace
