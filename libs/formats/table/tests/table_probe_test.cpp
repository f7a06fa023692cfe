// Opening tables, finding the separator, the groups and their sample counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "table_fixtures.h"

using zktabletest::OpenTable;

namespace {

// A failed open or create gives CSV_ERR_OPEN. The handle starts at 77 so that the 0 after the
// first failure shows the library cleared it. With the handle at 0, the later close has nothing to
// do and still returns CSV_OK.
TEST(TableFiles, OpenCreateAndCloseReportTheirFailures) {
  uint32_t handle = 77;
  EXPECT_EQ(CsvFileOpen(&handle, "/nonexistent/zk/table.csv"), CSV_ERR_OPEN);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(CsvFileCreate(&handle, "/nonexistent/zk/table.csv"), CSV_ERR_OPEN);
  EXPECT_EQ(CsvFileOpen(&handle, ""), CSV_ERR_OPEN);
  EXPECT_EQ(CsvFileClose(&handle, ""), CSV_OK);  // nothing open: nothing to do

  TempDir dir;
  const std::string path = dir.path("new.txt");
  ASSERT_EQ(CsvFileCreate(&handle, path.c_str()), CSV_OK);
  EXPECT_NE(handle, 0u);
  // No table was written into it, so it takes no file's place.
  EXPECT_EQ(CsvFileClose(&handle, ""), CSV_ERR_WRITE);
  EXPECT_EQ(handle, 0u);
  // The refused close also leaves nothing behind at the target path.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Each handle keeps its own table: the second open must not disturb the first, so both are open
// before either is asked for its separator. The empty default means that the answers can only come
// from the tables.
TEST(TableFiles, SeveralTablesOpenAtOnce) {
  OpenTable a("1;2\n");
  OpenTable b("1,2\n");
  int16_t sa = 0, sb = 0;
  EXPECT_EQ(CsvGetSep(a.handle(), &sa, ""), CSV_OK);
  EXPECT_EQ(CsvGetSep(b.handle(), &sb, ""), CSV_OK);
  EXPECT_EQ(sa, ';');
  EXPECT_EQ(sb, ',');
  int16_t s = 0;
  EXPECT_EQ(CsvGetSep(0, &s, ","), CSV_ERR_SEPARATOR);  // no such table
}

// CSV_OK does not mean that a separator was found: a table of one column also succeeds, with 0 as
// the separator. The default differs from the expected answer in most rows, so returning it unseen
// would fail. The last row checks that a byte above 0x7F comes back unsigned, 0xB5 as 181 and not
// as -75.
TEST(TableSeparator, Detection) {
  const struct {
    const char* table;
    const char* fallback;
    int16_t separator;
  } cases[] = {
      {"1,5;2,3\n", ",", ';'},
      {"1.5,2.3\n", ";", ','},
      {"1.5, 2.3\n", ";", ','},
      {"0.001\t2.5\r\n", ",", '\t'},
      {"1;0,25\n", ",", ';'},  // sample numbers beside decimal commas
      {"1\t-0,25\n", ";", '\t'},
      {"1,2,3\n", ";", ','},
      {"\n\nTime;Volt\n1,5;2,3\n", ",", ';'},  // a header line is passed over
      {"\"Title        \";\"Sine\"\n", ",", ';'},
      {"\"Title        \" ,\"Sine\"\n", ";", ','},
      {"\"Title\"\n", ";", 0},        // no further quote
      {"\"Title\"1\"x\"\n", ";", 0},  // a digit is no separator
      {"1.5\n", ";", 0},              // one column: none
      {"\"Title\";1\n", ";", ';'},    // none found, the line holds the default
      {"1.5\n2.5\n", "", 0},
      {"\xB5 1\n", ",", static_cast<int16_t>(0xB5)},
  };
  for (const auto& c : cases) {
    OpenTable t(c.table);
    // No case expects -7, so a call that succeeds without storing a result is caught.
    int16_t sep = -7;
    EXPECT_EQ(CsvGetSep(t.handle(), &sep, c.fallback), CSV_OK) << c.table;
    EXPECT_EQ(sep, c.separator) << c.table;
  }
}

// Without a complete line of data there is nothing to judge by: the call fails and leaves the
// caller's variable alone, here still -7. The last table has a clear separator but no line end,
// and the same text with "\n" is accepted in the Detection test.
TEST(TableSeparator, UnreadableTables) {
  for (const char* table : {"", "\n\n", "Time;Volt\n", "Time;Volt\n\n", "1,5;2,3"}) {
    OpenTable t(table);
    int16_t sep = -7;
    EXPECT_EQ(CsvGetSep(t.handle(), &sep, ","), CSV_ERR_SEPARATOR) << table;
    EXPECT_EQ(sep, -7);
  }
}

TEST(TableLines, EveryLineEndEndsALine) {
  for (const char* table : {"1;2\n3;4\n5;6\n", "1;2\r3;4\r5;6\r", "1;2\r\n3;4\r\n5;6\r\n",
                            "1;2\r\n3;4\r5;6\n", "1;2\n3;4\n5;6"}) {
    OpenTable t(table);
    // The column is passed by address and the count can overwrite it, as the missing field in
    // PlainTableGroupsAndCounts shows, so every table starts from a fresh 1.
    int16_t column = 1;
    EXPECT_EQ(CsvWvSmps(t.handle(), &column, ";"), 3) << table;
  }
}

// The limit counts the bytes of a line without its line end: 2 for "1;" and 32765 digits make
// 32767, which is still read.
TEST(TableLines, LongestLineAndOneMore) {
  const std::string longest = "1;" + std::string(32765, '2');
  ASSERT_EQ(longest.size(), 32767u);
  {
    OpenTable t(longest + "\n1;2\n");
    int16_t column = 1;
    EXPECT_EQ(CsvWvSmps(t.handle(), &column, ";"), 2);
  }
  {
    // One more digit makes 32768 bytes, and the whole count fails although the first row is good.
    OpenTable t("1;2\n" + longest + "2\n");
    int16_t column = 1;
    EXPECT_EQ(CsvWvSmps(t.handle(), &column, ";"), CSV_ERR_LINE);
  }
}

// The first three rows of a written table, enough to tell groups and types.
const char kOwnHeader[] =
    "\"Title        \",\"Sine\",,\"Title        \",\"Mains\"\r\n"
    "\"ID           \",1,,\"ID           \",1, \r\n"
    "\"Type         \",\"Waveform\",,\"Type         \",\"Spectrum\", \r\n"
    "\"Date         \",1/5/01,,\"Date         \",1/5/01, \r\n"
    "\"Time         \",13:37:35,,\"Time         \",13:37:35, \r\n"
    "\"X Scale      \",1.00E-03,,\"X Scale      \",5.000000E+01, \r\n"
    "\"X At 0%      \",0.00E-03,,\"X At 0%      \",0.000000E+00, \r\n"
    "\"X Resolution \",1.000000E+01,,\"X Resolution \",5.000000E+00, \r\n"
    "\"X Size       \",1000,,\"X Size       \",64, \r\n";

// The status is CSV_OK in every case, so the answer lies in the column: unchanged when the type
// matches, otherwise replaced by a code for another type or for no such group. Column 0 simply
// stays 0.
TEST(TableGroups, ExistenceAndTypeOfOwnGroups) {
  OpenTable t(kOwnHeader);
  const struct {
    int16_t column;
    const char* type;
    int16_t after;
  } cases[] = {
      {1, "Waveform", 1},
      {1, "Envelope", CSV_COLUMN_OTHER_TYPE},
      {2, "Spectrum", 2},
      {2, "Waveform", CSV_COLUMN_OTHER_TYPE},
      {3, "Waveform", CSV_COLUMN_NONE},
      {0, "Waveform", 0},
  };
  for (const auto& c : cases) {
    int16_t column = c.column;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, c.type, ","), CSV_OK) << c.column << c.type;
    EXPECT_EQ(column, c.after) << c.column << c.type;
  }
  // The header has no sample rows below it, so 1000 and 64 can only come from the X Size row. A
  // group that does not exist counts 0 here and is no error.
  int16_t column = 1;
  EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), 1000);
  column = 2;
  EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), 64);
  column = 3;
  EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), 0);
}

// A note typed into the empty field between two groups, on a few rows:
// every group stays where the header rows put it. The same note on most
// rows runs the two groups together into one that no curve fills.
TEST(TableGroups, ANoteInTheGapBetweenGroupsMovesNone) {
  // Puts the note between the two commas of the gap, turning ",," into ",note,", then moves to the
  // line end so that each pass changes one row.
  const auto noted = [](int rows) {
    std::string table = kOwnHeader;
    std::size_t at = 0;
    for (int row = 0; row < rows; ++row) {
      at = table.find(",,", at);
      table.insert(at + 1, "note");
      at = table.find('\n', at);
    }
    return table;
  };
  for (const int rows : {1, 4}) {
    OpenTable t(noted(rows));
    int16_t column = 2;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, "Spectrum", ","), CSV_OK);
    EXPECT_EQ(column, 2) << rows;
    EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), 64) << rows;
    // Still no third group: the note has not become a group of its own.
    column = 3;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_OK);
    EXPECT_EQ(column, CSV_COLUMN_NONE) << rows;
  }
  // Five of the nine header rows now hold the note, one more than the four tolerated above, so
  // only one group is left and group 2 is gone.
  OpenTable t(noted(5));
  int16_t column = 2;
  EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_OK);
  EXPECT_EQ(column, CSV_COLUMN_NONE);
}

// The type stands in the third row. A table that ends before it gives the end-of-file status,
// while a third row with a caption but no value for the group is a header error.
TEST(TableGroups, TypeRowMissing) {
  {
    OpenTable t("\"Title\",\"Sine\"\n\"ID\",1\n");
    int16_t column = 1;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_ERR_END_OF_FILE);
  }
  {
    OpenTable t("\"Title\",\"Sine\"\n\"ID\",1\n\"Type\"\n");
    int16_t column = 1;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_ERR_HEADER);
  }
  for (const char* table : {"", "\n\n"}) {
    OpenTable t(table);
    int16_t column = 1;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_ERR_END_OF_FILE);
    EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), CSV_ERR_END_OF_FILE);
  }
}

// A size that is negative or no number counts as 0, one too large is cut to CSV_MAX_SAMPLES, and a
// fraction is dropped, so 12.9 gives 12.
TEST(TableGroups, OwnSampleCountsOutOfRange) {
  const struct {
    const char* size;
    int32_t count;
  } cases[] = {
      {"-1", 0}, {"#NAN", 0}, {"1E30", CSV_MAX_SAMPLES}, {"20000000", CSV_MAX_SAMPLES}, {"12.9", 12}};
  for (const auto& c : cases) {
    std::string table;
    // Eight filler rows put X Size in the ninth row, where the program's own layout has it.
    for (int row = 1; row < 9; ++row) table += "\"Row\",1\n";
    table += std::string("\"X Size\",") + c.size + "\n";
    OpenTable t(table);
    int16_t column = 1;
    EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), c.count) << c.size;
  }
}

TEST(TableGroups, PlainTableGroupsAndCounts) {
  OpenTable t("0,1,2,,0,5\n1,1,2,,1,6\n2,1,2,,\n\n7,7,7\n");
  for (int16_t g : {1, 2}) {
    int16_t column = g;
    EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_OK);
    EXPECT_EQ(column, g);  // plain groups are always of a loadable type
  }
  int16_t column = 3;
  EXPECT_EQ(CsvWvExist(t.handle(), &column, "Waveform", ","), CSV_OK);
  EXPECT_EQ(column, CSV_COLUMN_NONE);
  column = 1;
  EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), 4);  // the empty line ends nothing
  // In the third row, "2,1,2,,", the second group has an empty X and no Y field at all. That is an
  // error, not an end of the samples, and the column is overwritten to say so.
  column = 2;
  EXPECT_EQ(CsvWvSmps(t.handle(), &column, ","), CSV_ERR_LINE);  // ends in a missing field
  EXPECT_EQ(column, CSV_COLUMN_MISSING);
}

// Here the third row has both its fields and only its X is blank, so the count stops without an
// error at 2. The numeric row after it is not counted.
TEST(TableGroups, PlainCountEndsAtABlankX) {
  OpenTable t("0;1\n1;2\n ;3\n4;5\n");
  int16_t column = 1;
  EXPECT_EQ(CsvWvSmps(t.handle(), &column, ";"), 2);
}

}  // namespace
