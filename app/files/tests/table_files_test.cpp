// Waveform windows written as tables and tables imported as waveform
// windows: the program's own layout and plain numeric tables of other
// programs, the user's separators and decimal character, and what a save
// and a copy leave marked.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/paths/last_path.h"
#include "files/table/table_export.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/spreadsheet_resave.h"
#include "files/tests/workspace_fixture.h"
#include "files/texts/files_text_ids.h"
#include "services/core/locale/locale_values.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/texts/lang.h"
#include "waveform/data/curve_arrays.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"
#include "windows/description/descr_band.h"
#include "windows/switches/view_switches.h"
#include "zktest/fake_clock.h"
#include "zktest/test_child.h"

namespace zk::testing {
namespace {

class TableFilesTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    saved_ = localeValues();
  }
  void TearDown() override {
    setLocaleValues(saved_);
    WorkspaceTest::TearDown();
  }
  void useSeparators(QChar list, QChar decimal) {
    LocaleValues v = saved_;
    v.listSep = list;
    v.decimalSep = decimal;
    setLocaleValues(v);
  }
  // The user's conventions of the C locale and of a German one (day
  // first).
  void useLocale(bool german) {
    LocaleValues v = saved_;
    v.thousandSep = german ? u'.' : u',';
    v.decimalSep = german ? u',' : u'.';
    v.listSep = german ? u';' : u',';
    v.timeSep = u':';
    v.dateOrder = german ? 1 : 0;
    setLocaleValues(v);
  }
  static QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The Y values the trace's shown record stands for.
  static std::vector<double> valuesOf(int16_t t) {
    const WvRecord& rec = *WavTraceShownRecord(t);
    std::vector<double> out;
    for (const int32_t level : WavCurveRead(rec.curves[0]).levels)
      out.push_back(level * rec.yPerLevel + rec.yOffset);
    return out;
  }
  static void expectNear(const std::vector<double>& a, const std::vector<double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-9) << i;
  }
  // The lines typed into the window's description boxes, as a user types
  // them, the description switched on when there are any; the boxes are
  // never left.
  static void typeDescription(int16_t w, const std::vector<QString>& lines) {
    DescrSetLineCount(static_cast<int16_t>(lines.size()), w);
    WindowDescrSet(!lines.empty(), w);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      DescrBox* box = DescrBand::of(w)->box(static_cast<int>(i));
      box->setFocus();
      QTest::keyClicks(box, lines[i]);
    }
  }
  std::vector<int16_t> newWindows(const std::vector<int16_t>& before) const {
    std::vector<int16_t> out;
    for (const int16_t n : windowsOfKind(kKindWaveform)) {
      if (std::find(before.begin(), before.end(), n) == before.end()) out.push_back(n);
    }
    return out;
  }

 private:
  LocaleValues saved_;
};

TEST_F(TableFilesTest, ATabTableWithDecimalCommaOpensAsOneWindowPerTraceWithTheSameValues) {
  useSeparators(u';', u',');
  const int16_t w = waveformWindow({rampTrace(400), rampTrace(250, 10)});
  const int16_t first = WavWindow(w)->firstTrace;
  const int16_t second = WavTrace(first)->nextTrace;
  const QString path = pathOf("run.txt");
  QString target = path;
  ASSERT_TRUE(FileSaveByExt(target, kFileTypeTable, listOf({w}), false));
  ASSERT_EQ(target, path);
  EXPECT_TRUE(read(path).contains(u'\t'));

  const std::vector<int16_t> before = windowsOfKind(kKindWaveform);
  EXPECT_EQ(FileOpenByExt(path, true), -1);
  const std::vector<int16_t> made = newWindows(before);
  ASSERT_EQ(made.size(), 2u);
  expectNear(valuesOf(WavWindowActiveTrace(made[0])), valuesOf(first));
  expectNear(valuesOf(WavWindowActiveTrace(made[1])), valuesOf(second));
  EXPECT_EQ(WavTraceShownRecord(WavWindowActiveTrace(made[0]))->points, 400);
  for (const int16_t n : made) EXPECT_FALSE(WindowIsModified(n)) << "closing it would ask to save";
  EXPECT_TRUE(box.requests().empty());
}

TEST_F(TableFilesTest, ACsvSaveUsesTheUsersSeparatorsAndRefusesWhenTheyAreEqual) {
  const int16_t w = waveformWindow({rampTrace(20)});
  WavScaleSetYTitle("Probe %s", WavWindowActiveTrace(w), false);
  const QString shownY = WavScaleYTitle(WavWindowActiveTrace(w));
  WindowModifiedSet(true, w);

  useSeparators(u';', u',');
  ASSERT_TRUE(CsvSaveCsv(pathOf("a.csv"), listOf({w})));
  const QStringList rows = read(pathOf("a.csv")).split(QRegularExpression("\r?\n"));
  ASSERT_GT(rows.size(), 20);
  EXPECT_TRUE(rows[16].contains(shownY)) << rows[16].toStdString();
  EXPECT_EQ(WvText(WavTrace(WavWindowActiveTrace(w))->yTitle), "Probe %s");
  EXPECT_TRUE(rows.back().isEmpty() || rows.back().contains(u';'));
  EXPECT_TRUE(rows[19].contains(u';') && rows[19].contains(u',')) << rows[19].toStdString();
  EXPECT_FALSE(rows[19].contains(u'.')) << rows[19].toStdString();
  EXPECT_FALSE(WindowIsModified(w));

  useSeparators(u',', u',');
  WindowModifiedSet(true, w);
  EXPECT_FALSE(CsvSaveCsv(pathOf("b.csv"), listOf({w})));
  EXPECT_FALSE(QFile::exists(pathOf("b.csv")));
  ASSERT_EQ(box.requests().size(), 1u);
  EXPECT_EQ(box.requests().back().text, LangText(13770));
  EXPECT_TRUE(WindowIsModified(w));
}

TEST_F(TableFilesTest, ACopyForTheClipboardLeavesTheModifiedMarks) {
  const int16_t w = waveformWindow({rampTrace(20)});
  WindowModifiedSet(true, w);
  ASSERT_TRUE(CsvSaveTxt(pathOf("copy.txt"), listOf({w}), TableMode::kCopy));
  EXPECT_TRUE(WindowIsModified(w));
  EXPECT_FALSE(read(pathOf("copy.txt")).isEmpty());
}

// Plain numeric tables of other programs open with their values, also as
// a spreadsheet writes one back: an empty row before the samples written as
// separators only, trailing zeros dropped from some cells.
TEST_F(TableFilesTest, PlainNumericTablesOfOtherProgramsOpen) {
  useSeparators(u';', u',');
  struct Case {
    const char* name;
    QByteArray text;
    std::vector<double> values;
  };
  const std::vector<Case> cases{
      {"comma.csv", "0.0,1.5\r\n0.1,2.5\r\n0.2,-0.5\r\n", {1.5, 2.5, -0.5}},
      {"semicolon.csv", "0,0;1,25\n0,5;2,5\n1,0;3,75\n", {1.25, 2.5, 3.75}},
      {"tabs.txt", "1\t10\n2\t20\n3\t30\n4\t40\n", {10, 20, 30, 40}},
      {"empty_row.csv", ";;\r\n0,0;1,25\r\n0,5;2,5\r\n1,0;3,75\r\n", {1.25, 2.5, 3.75}},
      {"general.csv", "0;1,5\r\n0,5;2,25\r\n1;3\r\n", {1.5, 2.25, 3}},
  };
  for (const Case& c : cases) {
    write(pathOf(c.name), c.text);
    const std::vector<int16_t> before = windowsOfKind(kKindWaveform);
    EXPECT_EQ(FileOpenByExt(pathOf(c.name), true), -1) << c.name;
    const std::vector<int16_t> made = newWindows(before);
    ASSERT_EQ(made.size(), 1u) << c.name;
    expectNear(valuesOf(WavWindowActiveTrace(made[0])), c.values);
    EXPECT_FALSE(WindowIsModified(made[0])) << c.name;
  }
}

// Tables as numeric tools and spreadsheets write them: quoted cells, a line
// of column names, a data frame's row numbers, the typographic minus, 17
// digits and an X summed in steps of 0.1. Each opens whole, with its values,
// and nothing is told.
TEST_F(TableFilesTest, TablesOfNumericToolsOpenWholeWithTheirValues) {
  useSeparators(u';', u'.');
  const QByteArray minus = "\xE2\x88\x92";
  struct Case {
    const char* name;
    QByteArray text;
    std::vector<double> values;
  };
  const std::vector<Case> cases{
      {"quoted.csv", "\"0\";\"1.5\"\n\"0.5\";\"2.5\"\n\"1\";\"-0.5\"\n", {1.5, 2.5, -0.5}},
      {"names.csv", "Time;Voltage\n0;1.25\n1;2.5\n2;3.75\n", {1.25, 2.5, 3.75}},
      {"quoted-names.csv", "\"Time\";\"Voltage\"\n\"0\";\"1\"\n\"1\";\"2\"\n", {1, 2}},
      {"frame.csv", ";Time;Voltage\n0;0.0;0.5\n1;0.1;0.25\n2;0.2;0.0\n", {0.5, 0.25, 0}},
      {"minus.csv", "0;" + minus + "0.25\n1;0.5\n2;" + minus + "1.5E+00\n", {-0.25, 0.5, -1.5}},
      {"digits-17.csv",
       "0.0;0.0\n0.1;0.12533323356430426\n0.2;0.2486898871648548\n0.30000000000000004;0.368124552684678\n",
       {0, 0.12533323356430426, 0.2486898871648548, 0.368124552684678}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(pathOf(c.name), c.text);
    const std::size_t messages = box.requests().size();
    const std::vector<int16_t> before = windowsOfKind(kKindWaveform);
    FileOpenPaths({pathOf(c.name)});
    EXPECT_EQ(box.requests().size(), messages);
    const std::vector<int16_t> made = newWindows(before);
    ASSERT_EQ(made.size(), 1u);
    const std::vector<double> values = valuesOf(WavWindowActiveTrace(made[0]));
    ASSERT_EQ(values.size(), c.values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-8) << i;
    EXPECT_EQ(FileLastPath().name, QString(c.name)) << "read whole, Save As proposes it";
    closeAll();
  }
}

// A file that opens no window says why, and is not taken for read.
TEST_F(TableFilesTest, ATableOfNoGroupThatCanBeFoundSaysSo) {
  useSeparators(u';', u'.');
  write(pathOf("unnamed.csv"), ";1;2\n;3;4\n;5;6\n");
  const std::size_t messages = box.requests().size();
  FileOpenPaths({pathOf("unnamed.csv")});
  EXPECT_TRUE(windowsOfKind(kKindWaveform).empty());
  ASSERT_EQ(box.requests().size(), messages + 1);
  EXPECT_EQ(box.requests().back().text, LangText1(files_text::kTableNoCurve, QStringLiteral("unnamed.csv")));
  EXPECT_EQ(FileLastPath().name, QString());
}

// More groups than waveform windows: every window takes one group, none
// is overwritten by a later group of the same table, the user is told the
// first group that did not open, and the table is not read whole.
TEST_F(TableFilesTest, GroupsBeyondTheFreeWindowsAreToldAndOverwriteNone) {
  useSeparators(u';', u'.');
  closeAll();
  constexpr int kGroups = 30;
  QByteArray table;
  for (int row = 0; row < 4; ++row) {
    for (int g = 1; g <= kGroups; ++g) {
      if (g > 1) table += ";;";
      table += QByteArray::number(row) + ";" + QByteArray::number(g * 10 + row);
    }
    table += "\n";
  }
  write(pathOf("groups.csv"), table);
  const std::size_t messages = box.requests().size();
  FileOpenPaths({pathOf("groups.csv")});
  const std::vector<int16_t> windows = windowsOfKind(kKindWaveform);
  ASSERT_FALSE(windows.empty());
  ASSERT_LT(windows.size(), std::size_t{kGroups});
  // Window i shows group i, in the order they opened.
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const std::vector<double> values = valuesOf(WavWindowActiveTrace(windows[i]));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], (static_cast<double>(i) + 1) * 10, 1e-9) << "window " << windows[i];
  }
  ASSERT_EQ(box.requests().size(), messages + 1);
  EXPECT_EQ(box.requests().back().text,
            LangText2(files_text::kTableGroupsNotOpened, QStringLiteral("groups.csv"),
                      QString::number(windows.size() + 1)));
  EXPECT_EQ(FileLastPath().name, QString());
  closeAll();
}

TEST_F(TableFilesTest, DamagedTablesSayWhyAndLeaveTheOpenWindowsAlone) {
  const int16_t keep = waveformWindow({rampTrace(100)});
  useSeparators(u';', u'.');
  ASSERT_TRUE(CsvSaveCsv(pathOf("good.csv"), listOf({keep})));
  const QByteArray good = read(pathOf("good.csv")).toLatin1();
  const WaveformSnapshot kept = snapshotOf(keep);
  std::vector<QByteArray> damaged{"", "\"Title\"", "no numbers here\n", good.left(good.size() / 3),
                                  good.left(200)};
  QByteArray sizes = good;
  sizes.replace("100", "99999999");
  damaged.push_back(sizes);
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const QString path = pathOf(QString("bad%1.csv").arg(i));
    write(path, damaged[i]);
    const std::size_t messages = box.requests().size();
    const std::vector<int16_t> before = windowsOfKind(kKindWaveform);
    if (FileOpenByExt(path, true) != -1) {
      EXPECT_GT(box.requests().size(), messages) << i;
    }
    ASSERT_TRUE(WindowSlotUsed(keep));
    EXPECT_EQ(snapshotOf(keep), kept) << i;
    for (const int16_t n : newWindows(before)) WindowClose(n);
  }
}

// A table whose second group cannot be read: the window of the first
// stands, and the message names the second instead of saying the table
// cannot be read.
TEST_F(TableFilesTest, AGroupThatCannotBeReadIsNamedWhileTheWindowsBeforeItStand) {
  useSeparators(u';', u'.');
  const int16_t w = waveformWindow({rampTrace(100), rampTrace(100)});
  ASSERT_TRUE(CsvSaveCsv(pathOf("two.csv"), listOf({w})));
  QStringList lines = read(pathOf("two.csv")).split(QStringLiteral("\r\n"));
  QStringList fields = lines[lines.size() - 10].split(u';');
  ASSERT_GE(fields.size(), 5);
  // A time out of step with the samples before it.
  fields[3] = QStringLiteral("-1.0E+00");
  lines[lines.size() - 10] = fields.join(u';');
  write(pathOf("bad.csv"), lines.join(QStringLiteral("\r\n")).toLatin1());
  closeAll();
  const std::size_t messages = box.requests().size();

  EXPECT_EQ(FileOpenByExt(pathOf("bad.csv"), true), -1);
  EXPECT_EQ(windowsOfKind(kKindWaveform).size(), 1u);
  ASSERT_EQ(box.requests().size(), messages + 1);
  EXPECT_EQ(box.requests().back().helpId, files_text::kWindowNotRead);
}

// A table whose date cannot be read: its window opens dated now and the
// user is told, so the table was not read as it stands and Save As does
// not propose its name, which would replace it with the present time.
TEST_F(TableFilesTest, ATableWhoseDateCannotBeReadOpensDatedNowWithoutItsName) {
  test::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
  useSeparators(u';', u'.');
  const int16_t w = waveformWindow({rampTrace(100)});
  ASSERT_TRUE(CsvSaveCsv(pathOf("dated.csv"), listOf({w})));
  closeAll();
  QStringList lines = read(pathOf("dated.csv")).split(QStringLiteral("\r\n"));
  const qsizetype date = lines.indexOf(QRegularExpression(QStringLiteral("^\"Date\\s*\";.*")));
  ASSERT_GE(date, 0);
  lines[date].replace(QRegularExpression(QStringLiteral(";([^;]*)$")), QStringLiteral(";z\\1"));
  write(pathOf("undated.csv"), lines.join(QStringLiteral("\r\n")).toLatin1());
  const std::size_t messages = box.requests().size();

  FileOpenPaths({pathOf("undated.csv")});
  const std::vector<int16_t> made = windowsOfKind(kKindWaveform);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(WavTraceShownRecord(WavWindowActiveTrace(made[0]))->date, ClockDayNumber(ClockNow()));
  ASSERT_EQ(box.requests().size(), messages + 1);
  EXPECT_EQ(box.requests().back().helpId, files_text::kTableBadDate);
  EXPECT_EQ(FileLastPath().name, QString()) << "Save As would propose it";
}

// The Date and Time cells of a table, as the program wrote them or as a
// spreadsheet or a hand wrote them back, in the C locale (dates month first)
// and a German one (day first): a real date and time reads as that moment,
// in the table's own order or else in the user's; one that names no real
// date or time is told once, the window dated now, and the table is read
// only in part, so that Save As proposes no name.
TEST_F(TableFilesTest, ADateOrTimeThatNamesNoRealMomentIsToldAndNeverReadAsAnother) {
  test::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
  const auto at = [](int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
  };
  const QDateTime none;
  const struct {
    const char* date;
    const char* time;
    bool german;
    QDateTime read;  // null: no real moment
  } cases[] = {
      {"12/14/26", "10:20:30", false, at(2026, 12, 14, 10, 20, 30)},
      {"12/14/26", "10:20:30", true, at(2026, 12, 14, 10, 20, 30)},
      {"1/5/01", "9:05:07", false, at(2001, 1, 5, 9, 5, 7)},
      {"1/5/01", "9:05:07", true, at(2001, 1, 5, 9, 5, 7)},
      {"2/29/00", "0:00:00", false, at(2000, 2, 29, 0, 0, 0)},
      {"12/31/79", "23:59:59", false, at(2079, 12, 31, 23, 59, 59)},
      {"1/1/80", "13:40", false, at(1980, 1, 1, 13, 40, 0)},
      {"19/11/01", "13:40:58", true, at(2001, 11, 19, 13, 40, 58)},
      {"13/05/2001", "13:37:35", true, at(2001, 5, 13, 13, 37, 35)},
      {"2001-11-19", "13:40:58", false, at(2001, 11, 19, 13, 40, 58)},
      {"11/19/01", "01:40:58 PM", false, at(2001, 11, 19, 13, 40, 58)},
      {"11/19/01", "12:05:00 am", false, at(2001, 11, 19, 0, 5, 0)},
      {"13/45/01", "10:20:30", false, none},
      {"13/45/01", "10:20:30", true, none},
      {"02/30/01", "10:20:30", false, none},
      {"2/29/01", "10:20:30", false, none},
      {"00/00/00", "10:20:30", false, none},
      {"19/11/01", "13:40:58", false, none},
      {"11/19", "13:40:58", false, none},
      {"11/19/01/02", "13:40:58", false, none},
      {"11/19-01", "13:40:58", false, none},
      {"11/19/123", "13:40:58", false, none},
      {"", "13:40:58", false, none},
      {"12/14/26", "25:61:00", false, none},
      {"12/14/26", "abc", false, none},
      {"12/14/26", "1e-400", false, none},
      {"12/14/26", "24:00:00", false, none},
      {"12/14/26", "10:20:60", false, none},
      {"12/14/26", "13:40:58 PM", false, none},
      {"12/14/26", "10", false, none},
      {"12/14/26", "", false, none},
  };
  // The cells of a row given a new text: the value field of each group, the
  // one after its caption.
  const auto withCells = [](QStringList& lines, const char* caption, QChar sep, const QString& text) {
    const QRegularExpression captionField(QStringLiteral("^\"%1\\s*\"$").arg(caption));
    const qsizetype row =
        lines.indexOf(QRegularExpression(QStringLiteral("^\"%1\\s*\"").arg(caption) + sep + ".*"));
    ASSERT_GE(row, 0) << caption;
    QStringList fields = lines[row].split(sep);
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
      if (captionField.match(fields[i]).hasMatch()) fields[i + 1] = text;
    }
    lines[row] = fields.join(sep);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time + (c.german ? " German" : " C"));
    useLocale(c.german);
    const QChar sep = localeValues().listSep;
    const int16_t w = waveformWindow({rampTrace(100), rampTrace(60)});
    ASSERT_TRUE(CsvSaveCsv(pathOf("dated.csv"), listOf({w})));
    closeAll();
    QStringList lines = read(pathOf("dated.csv")).split(QStringLiteral("\r\n"));
    withCells(lines, "Date", sep, QString::fromLatin1(c.date));
    withCells(lines, "Time", sep, QString::fromLatin1(c.time));
    write(pathOf("cells.csv"), lines.join(QStringLiteral("\r\n")).toLatin1());
    const std::size_t messages = box.requests().size();

    FileOpenPaths({pathOf("cells.csv")});
    const std::vector<int16_t> made = windowsOfKind(kKindWaveform);
    ASSERT_EQ(made.size(), 2u);
    for (const int16_t n : made) {
      const double date = WavTraceShownRecord(WavWindowActiveTrace(n))->date;
      EXPECT_EQ(date, c.read.isNull() ? ClockDayNumber(ClockNow()) : ClockDayNumber(c.read));
    }
    if (c.read.isNull()) {
      EXPECT_EQ(box.requests().size(), messages + 1);
      if (box.requests().size() > messages) {
        EXPECT_EQ(box.requests().back().helpId, files_text::kTableBadDate);
      }
      EXPECT_EQ(FileLastPath().name, QString()) << "Save As would propose it";
    } else {
      EXPECT_EQ(box.requests().size(), messages);
      EXPECT_EQ(FileLastPath().name, QStringLiteral("cells.csv"));
    }
    closeAll();
  }
}

// A table of four traces the program wrote, with a note typed into the
// empty cell between two groups, as a spreadsheet lets one type it: every
// trace opens under its own title with its own points, nothing is said and
// the table was read whole. A note in one gap on most header rows runs two
// groups together: the windows before them stand, and the message names
// the first window that could not be read.
TEST_F(TableFilesTest, ANoteBetweenTwoGroupsPutsNoTitleOnAnotherCurveAndDropsNone) {
  const int16_t w = waveformWindow({rampTrace(600), rampTrace(500), rampTrace(400), rampTrace(300)});
  std::vector<ShownTexts> saved;
  WavForEachTrace(w, [&](int16_t t, const WvTrace&) { saved.push_back(drawnTraceTexts(t)); });
  ASSERT_EQ(saved.size(), 4u);
  constexpr int kFirstSampleRow = -1;
  constexpr int kEveryGap = -1;
  const struct {
    const char* what;
    int firstRow, lastRow;  // the lines given the note, from 0
    int gap;                // from 0
    std::size_t windows;    // all four: read whole
  } cases[] = {
      {"the title row's first gap", 0, 0, 0, 4},
      {"every gap of the title row", 0, 0, kEveryGap, 4},
      {"the date row's second gap", 3, 3, 1, 4},
      {"the first sample row's last gap", kFirstSampleRow, kFirstSampleRow, 2, 4},
      {"eight header rows' first gap", 0, 7, 0, 4},
      {"every header row's second gap", 0, 16, 1, 1},
  };
  // `note` typed into gap `gap` of the line: the empty field between two
  // groups.
  const auto noted = [](const QString& line, QChar sep, int gap) {
    QStringList fields = line.split(sep);
    int k = 0;
    for (QString& field : fields) {
      if (!field.isEmpty()) continue;
      if (gap == kEveryGap || k == gap) field = QStringLiteral("note");
      ++k;
    }
    return fields.join(sep);
  };
  useSeparators(u';', u'.');
  for (const char* name : {"four.csv", "four.txt"}) {
    QString path = pathOf(name);
    ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
  }
  WindowModifiedSet(false, w);
  closeAll();
  for (const char* name : {"four.csv", "four.txt"}) {
    const QChar sep = QString(name).endsWith(".txt") ? u'\t' : u';';
    const QStringList lines = read(pathOf(name)).split(QStringLiteral("\r\n"));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ", a note in " + c.what);
      QStringList edited = lines;
      const int firstSample = static_cast<int>(lines.indexOf(QString())) + 1;
      const int first = c.firstRow == kFirstSampleRow ? firstSample : c.firstRow;
      const int last = c.lastRow == kFirstSampleRow ? firstSample : c.lastRow;
      for (int row = first; row <= last; ++row) edited[row] = noted(lines[row], sep, c.gap);
      ASSERT_NE(edited, lines);
      const QString file = QStringLiteral("noted") + QString(name).right(4);
      write(pathOf(file), edited.join(QStringLiteral("\r\n")).toLatin1());
      const std::size_t messages = box.requests().size();

      FileOpenPaths({pathOf(file)});
      std::vector<ShownTexts> opened;
      for (const int16_t n : windowsOfKind(kKindWaveform))
        opened.push_back(drawnTraceTexts(WavWindowActiveTrace(n)));
      EXPECT_EQ(opened, std::vector<ShownTexts>(saved.begin(), saved.begin() + c.windows));
      if (c.windows == saved.size()) {
        EXPECT_EQ(box.requests().size(), messages);
        EXPECT_EQ(FileLastPath().name, file);
      } else {
        ASSERT_EQ(box.requests().size(), messages + 1);
        EXPECT_EQ(box.requests().back().text,
                  LangText2(files_text::kWindowNotRead, file, QString::number(c.windows + 1)));
        EXPECT_EQ(FileLastPath().name, QString()) << "Save As would propose it";
      }
      closeAll();
    }
  }
}

// A table with a group of several curves (a trace of two values a point),
// first and last, saved again by a spreadsheet that keeps no blank cell:
// every field that held only blanks is empty, and with some spreadsheets a
// row ends at its last cell holding text. It opens as the table the program
// wrote does: every trace under its own title with all its curves and
// points, nothing said, read whole.
TEST_F(TableFilesTest, ATableResavedWithoutBlankCellsOpensEveryCurveOfEveryGroup) {
  struct Shown {
    QString title;
    std::vector<std::vector<int64_t>> curves;  // the values of each, in millionths
    ShownTexts texts;
    bool operator==(const Shown&) const = default;
  };
  const auto shown = [](int16_t t) {
    Shown s{WvText(WavTrace(t)->title), {}, drawnTraceTexts(t)};
    const WvRecord& rec = *WavTraceShownRecord(t);
    for (const WvCurve& c : rec.curves) {
      if (c.count == 0) continue;
      std::vector<int64_t>& values = s.curves.emplace_back();
      for (const int32_t level : WavCurveRead(c).levels)
        values.push_back(std::llround((level * rec.yPerLevel + rec.yOffset) * 1e6));
    }
    return s;
  };
  sim::Trace severalCurves = rampTrace(0);
  severalCurves.format = 0xC1;  // signed, two values a point
  for (int i = 0; i < 2 * 500; ++i) severalCurves.values.push_back((i * 7) % 180 - 90);
  const auto unblanked = [](const QStringList& lines, QChar sep, bool endAtLastText) {
    QStringList out;
    for (const QString& line : lines) {
      QStringList fields = line.split(sep);
      for (QString& field : fields) {
        if (field.trimmed().isEmpty()) field.clear();
      }
      while (endAtLastText && fields.size() > 1 && fields.back().isEmpty()) fields.removeLast();
      out.push_back(fields.join(sep));
    }
    return out;
  };
  useSeparators(u';', u'.');
  for (const bool severalFirst : {true, false}) {
    const int16_t w = severalFirst ? waveformWindow({severalCurves, rampTrace(300)})
                                   : waveformWindow({rampTrace(600), rampTrace(300), severalCurves});
    std::vector<Shown> saved;
    WavForEachTrace(w, [&](int16_t t, const WvTrace&) { saved.push_back(shown(t)); });
    ASSERT_GE(saved[severalFirst ? 0 : 2].curves.size(), 2u);
    for (const char* name : {"curves.csv", "curves.txt"}) {
      QString path = pathOf(name);
      ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
    }
    WindowModifiedSet(false, w);
    closeAll();
    for (const char* name : {"curves.csv", "curves.txt"}) {
      const QChar sep = QString(name).endsWith(".txt") ? u'\t' : u';';
      const QStringList lines = read(pathOf(name)).split(QStringLiteral("\r\n"));
      QString lastName;  // the name Save As proposes after the open
      const auto open = [&](const QString& file) {
        FileOpenPaths({pathOf(file)});
        lastName = FileLastPath().name;
        std::vector<Shown> opened;
        for (const int16_t n : windowsOfKind(kKindWaveform)) opened.push_back(shown(WavWindowActiveTrace(n)));
        closeAll();
        return opened;
      };
      // The table as the program wrote it: every trace under its title with
      // all its curves.
      const std::vector<Shown> written = open(name);
      ASSERT_EQ(written.size(), saved.size());
      for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(written[i].title, saved[i].title);
        EXPECT_EQ(written[i].curves.size(), saved[i].curves.size());
      }
      for (const bool endAtLastText : {false, true}) {
        SCOPED_TRACE(std::string(name) + (severalFirst ? ", several curves first" : ", several curves last") +
                     (endAtLastText ? ", rows end at their last text" : ""));
        const QStringList edited = unblanked(lines, sep, endAtLastText);
        ASSERT_NE(edited, lines);
        const QString file = QStringLiteral("resaved") + QString(name).right(4);
        write(pathOf(file), edited.join(QStringLiteral("\r\n")).toLatin1());
        const std::size_t messages = box.requests().size();

        const std::vector<Shown> opened = open(file);
        ASSERT_EQ(opened.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
          EXPECT_EQ(opened[i].title, written[i].title) << i;
          EXPECT_EQ(opened[i].curves.size(), written[i].curves.size()) << i;
          EXPECT_TRUE(opened[i] == written[i]) << i;
        }
        for (std::size_t i = messages; i < box.requests().size(); ++i)
          ADD_FAILURE() << box.requests()[i].text.toStdString();
        EXPECT_EQ(lastName, file);
      }
    }
  }
}

// Written on one day and opened some days later, in the C locale and in a
// German one whose dates run day first: each trace opens as a window that
// shows what the trace showed, the day and time it was recorded included,
// a long-time record's too, and that of a record whose length (5.8 s) is
// no whole second, which the table's whole-second date must round to the
// nearer one. A window that shows records of other lengths at one X scale
// gives each its own time as well.
TEST_F(TableFilesTest, TablesTheProgramWroteOpenShowingWhatTheTracesShowed) {
  test::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
  // The day and time a trace's data block shows.
  const auto dayAndTime = [](int16_t t) {
    const ShownTexts texts = drawnTraceTexts(t);
    return ShownTexts(texts.begin() + 1, texts.begin() + 3);
  };
  for (const bool german : {false, true}) {
    for (const char* name : {"own.csv", "own.txt"}) {
      SCOPED_TRACE(std::string(name) + (german ? " German" : " C"));
      useLocale(german);
      // A long-time record of a second a point, which lasts 400 s and is
      // dated when it ends, as every instrument record is.
      sim::Trace longTime = rampTrace(400);
      longTime.xPerPoint = {1, 0};
      const int16_t w = waveformWindow({rampTrace(400), rampTrace(250, 10)});
      const int16_t alone = waveformWindow({longTime});
      sim::Trace fraction = rampTrace(290);
      fraction.xPerPoint = {5, -1};
      const int16_t uneven = waveformWindow({fraction});
      const int16_t mixed = waveformWindow({rampTrace(300), longTime});
      std::vector<ShownTexts> saved;
      for (const int16_t n : {w, alone, uneven})
        WavForEachTrace(n, [&](int16_t t, const WvTrace&) { saved.push_back(drawnTraceTexts(t)); });
      WavForEachTrace(mixed, [&](int16_t t, const WvTrace&) { saved.push_back(dayAndTime(t)); });
      QString path = pathOf(name);
      ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w, alone, uneven, mixed}), false));
      for (const int16_t n : {w, alone, uneven, mixed}) WindowModifiedSet(false, n);
      closeAll();
      clock.advance(int64_t{3} * 86400 * 1000);

      EXPECT_EQ(FileOpenByExt(pathOf(name), true), -1);
      std::vector<ShownTexts> opened;
      for (const int16_t n : windowsOfKind(kKindWaveform)) {
        const int16_t t = WavWindowActiveTrace(n);
        opened.push_back(opened.size() < 4 ? drawnTraceTexts(t) : dayAndTime(t));
      }
      EXPECT_EQ(opened, saved);
      for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
      for (const int16_t n : windowsOfKind(kKindWaveform)) WindowModifiedSet(false, n);
      closeAll();
    }
  }
}

// A table written today and opened later the same day, where the user's
// short date is M/d/yy as the table's own date is written: its date reads
// as today's, and the window shows the time the trace was recorded, not
// the time it was opened. The system locale is read once as the program
// starts, so the case runs in a child started in that locale.
TEST_F(TableFilesTest, ATableOfTodayOpensWithItsOwnTimeWhereShortDatesRunMonthFirst) {
  test::ExpectTestChildPassesIn(QStringLiteral("en_US.UTF-8"),
                                QStringLiteral("TableFilesTest.DISABLED_ChildOpensATableOfToday"));
}

TEST_F(TableFilesTest, DISABLED_ChildOpensATableOfToday) {
  ASSERT_EQ(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("M/d/yy"));
  useLocale(false);
  // Written before ten and after noon (the table's hours have no leading
  // zero and run to 23), opened a second, a minute and hours later.
  const std::vector<std::pair<QTime, int64_t>> cases{
      {QTime(9, 5, 7), 1}, {QTime(13, 37, 35), 60}, {QTime(0, 0, 1), 23 * 3600}};
  for (const auto& [written, later] : cases) {
    SCOPED_TRACE(written.toString().toStdString() + " opened " + std::to_string(later) + " s later");
    const QDateTime recorded(QDate(2026, 12, 14), written);
    test::FakeClock clock(recorded);
    // The instrument dates its traces.
    std::vector<sim::Trace> traces{rampTrace(400), rampTrace(250, 10)};
    for (sim::Trace& t : traces) t.stamp = recorded.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
    const int16_t w = waveformWindow(traces);
    std::vector<ShownTexts> saved;
    WavForEachTrace(w, [&](int16_t t, const WvTrace&) { saved.push_back(drawnTraceTexts(t)); });
    QString path = pathOf("today.csv");
    ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
    ASSERT_TRUE(read(path).contains(settings::IniFormatShortDate(ClockDayNumber(ClockNow()))));
    WindowModifiedSet(false, w);
    closeAll();
    clock.advance(later * 1000);

    EXPECT_EQ(FileOpenByExt(path, true), -1);
    std::vector<ShownTexts> opened;
    for (const int16_t n : windowsOfKind(kKindWaveform))
      opened.push_back(drawnTraceTexts(WavWindowActiveTrace(n)));
    EXPECT_EQ(opened, saved);
    for (const int16_t n : windowsOfKind(kKindWaveform)) WindowModifiedSet(false, n);
    closeAll();
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// Nothing of one table's reading is left for the next: a table whose unit
// cells a user emptied shows the same texts (its axis titles "Time (1
// ms/Div)" and "Probe (V)" as written) opened first after a start and
// opened after another table whose units are filled in, whose trace held
// "s" and "V" in the same trace slot.
TEST_F(TableFilesTest, ATableShowsTheSameTextsWhateverTableWasOpenedBeforeIt) {
  const int16_t w = waveformWindow({rampTrace(400)});
  // Titles that name their scale, which a table keeps as shown.
  WavScaleSetXTitle("Time (%s)", WavWindowActiveTrace(w), false);
  WavScaleSetYTitle("Probe (%s)", WavWindowActiveTrace(w), false);
  QString plain = pathOf("plain.csv");
  ASSERT_TRUE(FileSaveByExt(plain, kFileTypeTable, listOf({w}), false));
  QString table = read(plain);
  for (const char* row : {"\"X Unit       \"", "\"Y Unit       \""}) {
    const QRegularExpression filled(QStringLiteral("(") + QRegularExpression::escape(row) +
                                    QStringLiteral(".)\"[^\"]+\""));
    ASSERT_TRUE(table.contains(filled)) << row;
    table.replace(filled, QStringLiteral("\\1\"\""));
  }
  write(pathOf("emptied.csv"), table.toLatin1());
  WindowModifiedSet(false, w);
  closeAll();

  const auto opened = [&](const QString& path) {
    EXPECT_EQ(FileOpenByExt(path, true), -1);
    std::vector<ShownTexts> shown;
    for (const int16_t n : windowsOfKind(kKindWaveform)) shown.push_back(drawnTextsOf(n));
    closeAll();
    return shown;
  };
  WavStoreReset();
  const std::vector<ShownTexts> first = opened(pathOf("emptied.csv"));
  ASSERT_EQ(first.size(), 1u);
  opened(plain);
  EXPECT_EQ(opened(pathOf("emptied.csv")), first);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// Numeric tables of other programs, with either separator and decimal
// character, read in the C and in a German locale: the window shows the
// values with the table's digits, the whole trace inside the Y range shown,
// and today's date.
TEST_F(TableFilesTest, PlainTablesOfOtherProgramsShowTheirValuesWithTheirDigits) {
  test::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
  const std::vector<std::pair<const char*, const char*>> rows{{"0.00000", "1.3865"}, {"0.00025", "2.3830"},
                                                              {"0.00050", "0.5000"}, {"0.00075", "-1.2500"},
                                                              {"0.00100", "0.0000"}, {"0.00125", "1.1111"}};
  const auto table = [&](char list, char decimal) {
    QByteArray text;
    for (const auto& [x, y] : rows) text += QByteArray(x) + list + QByteArray(y) + "\r\n";
    if (decimal != '.') text.replace('.', decimal);
    return text;
  };
  struct Case {
    const char* name;
    bool german;
    QByteArray text;
  };
  const std::vector<Case> cases{
      {"point.csv", false, table(',', '.')},   {"comma.csv", false, table(';', ',')},
      {"point_de.csv", true, table(',', '.')}, {"comma_de.csv", true, table(';', ',')},
      {"tabs_de.txt", true, table('\t', ',')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useLocale(c.german);
    write(pathOf(c.name), c.text);
    EXPECT_EQ(FileOpenByExt(pathOf(c.name), true), -1);
    const std::vector<int16_t> made = windowsOfKind(kKindWaveform);
    ASSERT_EQ(made.size(), 1u);
    const int16_t t = WavWindowActiveTrace(made[0]);
    const QChar sep = localeValues().decimalSep;
    const auto local = [&](QString text) { return text.replace(u'.', sep); };

    std::vector<double> values;
    for (const auto& [x, y] : rows) values.push_back(QString(y).toDouble());
    expectNear(valuesOf(t), values);
    const WvTrace& tr = *WavTrace(t);
    const double half = WavWindowDivisions(made[0], false) / 2.0 * tr.yPerDiv;
    EXPECT_LE(tr.yCentre - half, -1.25);
    EXPECT_GE(tr.yCentre + half, 2.383);

    const ShownTexts shown = drawnTextsOf(made[0], true);
    const auto has = [&](const QString& text) {
      return std::find(shown.begin(), shown.end(), "drawn: " + text.toStdString()) != shown.end();
    };
    const QString today = settings::IniFormatShortDate(ClockDayNumber(ClockNow()));
    EXPECT_TRUE(has("Date = " + today));
    EXPECT_TRUE(has("Maximum = " + local("2.3830 V")));
    EXPECT_TRUE(has("Minimum = " + local("-1.2500 V")));
    // The labels beside the graph: the lines that are a number alone.
    std::set<std::string> labels;
    for (const std::string& text : shown) {
      const QString number = QString::fromStdString(text.substr(7));
      bool isNumber = false;
      QString(number).replace(sep, u'.').toDouble(&isNumber);
      if (!isNumber || number.contains(u' ')) continue;
      labels.insert(text);
      EXPECT_EQ(number.size() - number.indexOf(sep) - 1, 4) << text;
    }
    EXPECT_GT(labels.size(), 4u);
    for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
    WindowModifiedSet(false, made[0]);
    closeAll();
  }
}

// A plain table leaves both scales to the program: they take steps of 1, 2
// and 5, and the scale under the X axis is the one the data block shows.
TEST_F(TableFilesTest, PlainTablesOfOtherProgramsTakeScalesOfOneTwoOrFiveSteps) {
  struct Case {
    const char* name;
    bool german;
    bool time;  // else sample numbers
    char list;
    const char* yScale;
    const char* xScale;
  };
  const Case cases[] = {
      {"point.csv", false, true, ',', "1 V/Div", "5 ms/Div"},
      {"comma.csv", true, true, ';', "1 V/Div", "5 ms/Div"},
      {"count.csv", false, false, ',', "200 mV/Div", "10 s/Div"},
      {"count_de.txt", true, false, '\t', "200 mV/Div", "10 s/Div"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useLocale(c.german);
    QByteArray text;
    for (int i = 0; i < 200; ++i) {
      // 0.25 ms a sample with four decimals of 2.3 V, or three of 0.5 V.
      QByteArray x = c.time ? QByteArray::number(i * 0.00025, 'f', 5) : QByteArray::number(i + 1);
      QByteArray y = QByteArray::number((c.time ? 2.3 : 0.5) * std::sin(i / 30.0), 'f', c.time ? 4 : 3);
      if (c.german) {
        x.replace('.', ',');
        y.replace('.', ',');
      }
      text += x + c.list + y + "\r\n";
    }
    write(pathOf(c.name), text);
    EXPECT_EQ(FileOpenByExt(pathOf(c.name), true), -1);
    const std::vector<int16_t> made = windowsOfKind(kKindWaveform);
    ASSERT_EQ(made.size(), 1u);
    const int16_t t = WavWindowActiveTrace(made[0]);
    const DataBlockTexts block = WavDataBlockTexts(t, false, 1, true);
    const auto shown = [&](int r) { return (block.value[r] + u' ' + block.unit[r]).toStdString(); };
    EXPECT_EQ(shown(3), c.yScale);
    EXPECT_EQ(shown(5), c.xScale);
    EXPECT_EQ(WavScaleXTitle(t).toStdString(), c.xScale);
    const QString maximum = block.value[8];
    EXPECT_TRUE(maximum.startsWith(c.time ? u"2" : u"500")) << maximum.toStdString();
    for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
    WindowModifiedSet(false, made[0]);
    closeAll();
  }
}

}  // namespace
}  // namespace zk::testing

namespace zk::testing {
namespace {

// The description lines a user typed under a waveform window of two
// traces, as they are when it is saved as .CSV and .TXT and copied with
// Copy Data (the clipboard's text kept as a .TXT file), then opened: each
// window of the table shows the lines in its band, as they were typed,
// none, one or all ten of them. The lines are typed into the boxes and
// never left, as a user saves straight after typing.
TEST_F(TableFilesTest, TheDescriptionLinesTypedGoThroughEveryTableAndBack) {
  ScopedHooks<ClipboardHooks> copy{clipboardHooks()};
  copy->saveTable = [](const QString& path, int16_t w) {
    return CsvSaveTxt(path, listOf({w}), TableMode::kCopy);
  };
  const std::vector<std::vector<QString>> cases{
      {},
      {QStringLiteral("Probe A, 10:1; coupling DC")},
      {QStringLiteral("1"), QStringLiteral("second line"), QString(), QStringLiteral("after an empty one"),
       QStringLiteral("-1.5E+00"), QStringLiteral("a;b,c"), QStringLiteral("   indented"), QString(72, u'x'),
       QStringLiteral("Description"), QStringLiteral("last")},
  };
  const auto boxTexts = [](int16_t n) {
    std::vector<QString> texts;
    DescrBand* band = DescrBand::of(n);
    if (band == nullptr) return texts;
    for (int16_t i = 0; i < WindowDescrLineCount(n); ++i) texts.push_back(band->box(i)->text());
    return texts;
  };
  const auto writeFile = [this](const QString& path, const QString& text) { write(path, text.toLatin1()); };
  useSeparators(u';', u',');
  for (const std::vector<QString>& lines : cases) {
    for (const char* route : {"table.csv", "table.txt", "copy.txt"}) {
      SCOPED_TRACE(std::to_string(lines.size()) + " lines, " + route);
      const int16_t w = waveformWindow({rampTrace(60), rampTrace(40, 5)});
      typeDescription(w, lines);
      ASSERT_EQ(boxTexts(w), lines);
      const QString path = pathOf(route);
      if (QString(route).startsWith("copy")) {
        ASSERT_TRUE(ClipCopyData(w));
        writeFile(path, QGuiApplication::clipboard()->text());
      } else {
        QString target = path;
        ASSERT_TRUE(FileSaveByExt(target, kFileTypeTable, listOf({w}), false));
      }
      WindowModifiedSet(false, w);
      closeAll();
      const std::size_t messages = box.requests().size();

      FileOpenPaths({path});
      const std::vector<int16_t> made = windowsOfKind(kKindWaveform);
      ASSERT_EQ(made.size(), 2u);
      const bool anyText =
          std::any_of(lines.begin(), lines.end(), [](const QString& l) { return !l.isEmpty(); });
      for (const int16_t n : made) {
        std::vector<QString> entry;
        for (int16_t line = 1; line <= WindowDescrLineCount(n); ++line)
          entry.push_back(WindowDescrLine(n, line));
        EXPECT_EQ(entry, lines) << "window " << n;
        EXPECT_EQ(boxTexts(n), lines) << "window " << n;
        EXPECT_EQ(WindowDescrShown(n), anyText) << "window " << n;
        EXPECT_EQ(DescrHeight(n) > 0, anyText) << "window " << n;
      }
      for (std::size_t i = messages; i < box.requests().size(); ++i)
        ADD_FAILURE() << box.requests()[i].text.toStdString();
      EXPECT_EQ(FileLastPath().name, route);
      closeAll();
    }
  }
}

// A table the program wrote, saved back by a spreadsheet with its default
// settings: cells holding only blanks emptied, quotes only around a text
// that holds the separator, rows ended at their last text or not, and the
// empty row before the samples written as separators only. The groups'
// Description cells and the titles of a trend's traces that held an empty
// text ("") are empty cells then. Its numbers come back in each of the
// spreadsheet's manners: General (1.000E-03 as 0.001, 2.E-06 as 2E-06,
// trailing zeros dropped), plain decimals, three-digit exponents, with a
// point or a decimal comma. Windows of one, two and three traces, an
// Envelope among them, with no description line, the one empty line a new
// window has, and lines typed; a trend; and several windows in one table,
// waveforms, a spectrum and a trend after them: every trace opens in a
// window of its own with its X, curves, values, texts and description,
// nothing is said that the table as written did not say, and Save As
// proposes the name of a table read whole. Saved again by the program and
// opened, every window shows the same values and texts once more.
TEST_F(TableFilesTest, ATableASpreadsheetSavedBackOpensEveryCurveItHolds) {
  sim::Trace envelope = rampTrace(0);
  envelope.format = 0xC1;  // signed, two values a point
  for (int i = 0; i < 2 * 300; ++i) envelope.values.push_back((i * 7) % 180 - 90);
  struct Opened {
    std::vector<std::vector<int64_t>> curves;  // the X, then the Y of each curve, in millionths
    ShownTexts texts;
    std::vector<QString> description;
    bool operator==(const Opened&) const = default;
  };
  const auto openedOf = [](int16_t n) {
    const int16_t t = WavWindowActiveTrace(n);
    Opened o{{}, drawnTraceTexts(t), {}};
    const WvRecord& rec = *WavTraceShownRecord(t);
    for (const WvCurve& c : rec.curves) {
      if (c.count == 0) continue;
      const CurveSamples samples = WavCurveRead(c);
      if (o.curves.empty()) {
        std::vector<int64_t>& x = o.curves.emplace_back();
        for (int32_t k = 0; k < samples.size(); ++k)
          x.push_back(std::llround((samples.point(k) * rec.xPerPoint + rec.xStart) * 1e9));
      }
      std::vector<int64_t>& values = o.curves.emplace_back();
      for (const int32_t level : samples.levels) {
        values.push_back(WvLevelIsOrdinary(level) ? std::llround((level * rec.yPerLevel + rec.yOffset) * 1e6)
                                                  : int64_t{level} - (int64_t{1} << 40));
      }
    }
    for (int16_t line = 1; line <= WindowDescrLineCount(n); ++line)
      o.description.push_back(WindowDescrLine(n, line));
    return o;
  };
  const auto split = sheet_detail::fieldsOf;
  struct Manner {
    bool endAtLastText;
    bool emptyRowAsSeparators;
    std::optional<SheetManner> numbers = std::nullopt;
  };
  const auto resaved = [&](const QStringList& lines, QChar sep, const Manner& m) {
    QStringList out;
    qsizetype width = 0;
    for (const QString& line : lines) width = std::max(width, split(line, sep).size());
    for (const QString& line : lines) {
      if (line.isEmpty() && m.emptyRowAsSeparators) {
        out.append(QString(width - 1, sep));
        continue;
      }
      QStringList fields = split(line, sep);
      for (QString& field : fields) {
        if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"') && !field.contains(sep))
          field = field.mid(1, field.size() - 2);
        if (field.trimmed().isEmpty()) field.clear();
      }
      while (m.endAtLastText && fields.size() > 1 && fields.back().isEmpty()) fields.removeLast();
      out.append(fields.join(sep));
    }
    return m.numbers ? resavedAsSheet(out.join(QStringLiteral("\r\n")), sep, *m.numbers)
                     : out.join(QStringLiteral("\r\n"));
  };
  struct Read {
    std::vector<Opened> windows;
    std::vector<QString> messages;
    QString lastName;  // the name Save As proposes
  };
  // The table opened: its windows, what was said, the name proposed.
  const auto open = [&](const QString& file) {
    const std::size_t messages = box.requests().size();
    FileOpenPaths({pathOf(file)});
    Read r;
    for (const int16_t n : windowsOfKind(kKindWaveform)) r.windows.push_back(openedOf(n));
    for (std::size_t i = messages; i < box.requests().size(); ++i)
      r.messages.push_back(box.requests()[i].text);
    r.lastName = FileLastPath().name;
    return r;
  };
  const auto expectOpenedAlike = [](const Read& opened, const Read& written) {
    ASSERT_EQ(opened.windows.size(), written.windows.size());
    for (std::size_t i = 0; i < written.windows.size(); ++i) {
      EXPECT_EQ(opened.windows[i].curves.size(), written.windows[i].curves.size()) << i;
      EXPECT_TRUE(opened.windows[i].curves == written.windows[i].curves) << "the values of window " << i;
      EXPECT_EQ(opened.windows[i].description, written.windows[i].description) << i;
      EXPECT_EQ(opened.windows[i].texts, written.windows[i].texts) << i;
    }
  };
  const std::vector<Manner> textManners{{false, false}, {true, false}, {false, true}, {true, true}};
  // The numbers' manners, each with both files between them.
  const std::vector<std::pair<const char*, Manner>> numberManners{
      {"sheet.csv", {true, true, SheetManner::kGeneral}},
      {"sheet.csv", {false, true, SheetManner::kPlainDecimals}},
      {"sheet.txt", {true, false, SheetManner::kGeneral}},
      {"sheet.txt", {false, true, SheetManner::kThreeDigitExponents}},
      {"sheet.txt", {false, false, SheetManner::kDecimalComma}},
  };
  const auto several = [&] {
    const int16_t first = waveformWindow({rampTrace(800), rampTrace(600, 10)});
    const int16_t second = waveformWindow({envelope});
    const int16_t spectrum = spectrumOf(first);
    return std::vector<int16_t>{first, second, spectrum, trendWindow()};
  };
  const struct {
    const char* what;
    std::function<std::vector<int16_t>()> make;
    std::vector<QString> description;  // none: the one empty line of a new window
    bool typed;
    bool numbers;        // through the numbers' manners, else the texts'
    std::size_t traces;  // the windows the table opens as
  } windows[] = {
      {"one trace, the empty line of a new window",
       [&] { return std::vector{waveformWindow({rampTrace(100)})}; },
       {},
       false,
       false,
       1},
      {"an Envelope last, no description",
       [&] {
         return std::vector{waveformWindow({rampTrace(200), rampTrace(150, 3), envelope})};
       },
       {},
       true,
       false,
       3},
      {"an Envelope last, the empty line",
       [&] {
         return std::vector{waveformWindow({rampTrace(200), rampTrace(150, 3), envelope})};
       },
       {},
       false,
       false,
       3},
      {"an Envelope first, lines typed",
       [&] {
         return std::vector{waveformWindow({envelope, rampTrace(120)})};
       },
       {QStringLiteral("Probe A"), QString(), QStringLiteral("a;b")},
       true,
       true,
       2},
      {"a trend", [&] { return std::vector{trendWindow()}; }, {}, false, true, 2},
      {"several windows, a spectrum and a trend after the waveforms", several, {}, false, true, 5},
  };
  for (const auto& c : windows) {
    // A spreadsheet's manners start from numbers with a point.
    useSeparators(u';', c.numbers ? u'.' : u',');
    const std::vector<int16_t> made = c.make();
    if (c.typed) typeDescription(made.front(), c.description);
    for (const char* name : {"sheet.csv", "sheet.txt"}) {
      QString path = pathOf(name);
      ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf(made), false));
    }
    for (const int16_t n : made) WindowModifiedSet(false, n);
    closeAll();
    resetMeter();
    std::vector<std::pair<const char*, Manner>> cases;
    for (const char* name : {"sheet.csv", "sheet.txt"}) {
      for (const Manner& m : textManners) cases.push_back({name, m});
    }
    if (c.numbers) cases = numberManners;
    // Each table as the program wrote it, opened once.
    std::map<std::string, Read> asWritten;
    for (const char* name : {"sheet.csv", "sheet.txt"}) {
      asWritten[name] = open(name);
      closeAll();
      ASSERT_EQ(asWritten[name].windows.size(), c.traces) << c.what << ", " << name;
    }
    for (const auto& [name, m] : cases) {
      const QChar sep = QString(name).endsWith(".txt") ? u'\t' : u';';
      const QStringList lines = read(pathOf(name)).split(QStringLiteral("\r\n"));
      const Read& written = asWritten[name];
      SCOPED_TRACE(std::string(c.what) + ", " + name +
                   (m.endAtLastText ? ", rows end at their last text" : "") +
                   (m.emptyRowAsSeparators ? ", the empty row as separators" : "") +
                   (m.numbers ? std::string(", numbers in ") + nameOf(*m.numbers) : std::string()));
      const QString file = QStringLiteral("resaved") + QString(name).right(4);
      write(pathOf(file), resaved(lines, sep, m).toLatin1());
      const Read opened = open(file);
      expectOpenedAlike(opened, written);
      EXPECT_EQ(opened.messages.size(), written.messages.size());
      EXPECT_EQ(opened.lastName, written.lastName == QString(name) ? file : QString());
      if (!m.numbers) {
        closeAll();
        continue;
      }
      // The program's own table of the windows opened: the same again.
      const QString again = QStringLiteral("again") + QString(name).right(4);
      QString againPath = pathOf(again);
      const std::vector<int16_t> shown = windowsOfKind(kKindWaveform);
      ASSERT_TRUE(FileSaveByExt(againPath, kFileTypeTable, listOf(shown), false));
      for (const int16_t n : shown) WindowModifiedSet(false, n);
      closeAll();
      const Read reopened = open(again);
      expectOpenedAlike(reopened, opened);
      for (const QString& text : reopened.messages) ADD_FAILURE() << text.toStdString();
      closeAll();
    }
  }
}

// A value that lies between the levels or points of its curve (a cell
// typed over with a digit more than the curve's step holds) cannot be shown
// or written again as it is: it is read at the nearest, the user is told
// once, and the table counts as read in part, so that Save As proposes no
// name and nothing rounded replaces it unasked. A zero more rounds nothing.
TEST_F(TableFilesTest, ValuesBetweenTheStepsOfTheirCurvesAreToldOnce) {
  sim::Trace envelope = rampTrace(0);
  envelope.format = 0xC1;  // signed, two values a point
  for (int i = 0; i < 2 * 100; ++i) envelope.values.push_back((i * 7) % 180 - 90);
  useSeparators(u';', u'.');
  const int16_t w = waveformWindow({rampTrace(100), envelope});
  QString path = pathOf("steps.csv");
  ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
  WindowModifiedSet(false, w);
  closeAll();
  const QStringList lines = read(path).split(QStringLiteral("\r\n"));
  const qsizetype firstSample = lines.indexOf(QString()) + 1;
  // Field `field` of sample row `row` given a digit more before its
  // exponent. The first group holds fields 0 and 1, the Envelope 3 to 5.
  const auto withDigit = [&](QStringList table, int row, int field, QChar digit) {
    QStringList fields = table[firstSample + row].split(u';');
    fields[field].insert(fields[field].indexOf(u'E'), digit);
    table[firstSample + row] = fields.join(u';');
    return table;
  };
  const struct {
    const char* what;
    QStringList table;
    int told;  // values said to be rounded
  } cases[] = {
      {"as written", lines, 0},
      {"a zero more in a value of the Envelope's second curve", withDigit(lines, 4, 5, u'0'), 0},
      {"a value of the Envelope's second curve between two levels", withDigit(lines, 4, 5, u'3'), 1},
      {"an X between two points", withDigit(lines, 7, 0, u'3'), 1},
      {"both", withDigit(withDigit(lines, 4, 5, u'3'), 7, 0, u'3'), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(pathOf("edited.csv"), c.table.join(QStringLiteral("\r\n")).toLatin1());
    const std::size_t messages = box.requests().size();
    FileOpenPaths({pathOf("edited.csv")});
    EXPECT_EQ(windowsOfKind(kKindWaveform).size(), 2u);
    if (c.told > 0) {
      ASSERT_EQ(box.requests().size(), messages + 1);
      // Worded by its count: one value, or how many.
      EXPECT_EQ(box.requests().back().text,
                c.told == 1 ? LangText1(files_text::kTableRoundedOne, QStringLiteral("edited.csv"))
                            : LangText2(files_text::kTableRounded, QStringLiteral("edited.csv"),
                                        QString::number(c.told)));
      EXPECT_EQ(FileLastPath().name, QString()) << "Save As would propose it";
    } else {
      EXPECT_EQ(box.requests().size(), messages);
      EXPECT_EQ(FileLastPath().name, QStringLiteral("edited.csv"));
    }
    closeAll();
  }
}

// A first curve's value typed with a digit more than its step holds is
// shown and written again to a table as typed; a container keeps levels
// only, so saving one stores it at the nearest step: that is told, with how
// many values (worded by their count), and the container opened again
// shows those values at their steps, as the box said.
TEST_F(TableFilesTest, AContainerSaveTellsTheValuesItKeepsAtTheirSteps) {
  useSeparators(u';', u'.');
  const int16_t w = waveformWindow({rampTrace(100)});
  QString path = pathOf("steps.csv");
  ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
  WindowModifiedSet(false, w);
  closeAll();
  const QStringList lines = read(path).split(QStringLiteral("\r\n"));
  const qsizetype firstSample = lines.indexOf(QString()) + 1;
  for (const int typed : {0, 1, 2, 7}) {
    SCOPED_TRACE(typed);
    // Rows 3, 10, 17, ... of the first curve given a digit 3 more.
    QStringList table = lines;
    for (int i = 0; i < typed; ++i) {
      QStringList fields = table[firstSample + 3 + 7 * i].split(u';');
      fields[1].insert(fields[1].indexOf(u'E'), u'3');
      table[firstSample + 3 + 7 * i] = fields.join(u';');
    }
    write(pathOf("typed.csv"), table.join(QStringLiteral("\r\n")).toLatin1());
    const std::size_t messages = box.requests().size();
    FileOpenPaths({pathOf("typed.csv")});
    const std::vector<int16_t> opened = windowsOfKind(kKindWaveform);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(box.requests().size(), messages) << "a first curve's value is kept as typed";
    QString saved = pathOf("typed.zkf");
    ASSERT_TRUE(FileSaveByExt(saved, 0, listOf(opened), false));
    if (typed == 0) {
      EXPECT_EQ(box.requests().size(), messages);
    } else {
      ASSERT_EQ(box.requests().size(), messages + 1);
      EXPECT_EQ(box.requests().back().text,
                typed == 1 ? LangText1(files_text::kSavedAtStepsOne, QStringLiteral("typed.zkf"))
                           : LangText2(files_text::kSavedAtSteps, QStringLiteral("typed.zkf"),
                                       QString::number(typed)));
    }
    // Opened again, the container shows each typed value at its step: the
    // samples of the tables the two windows write differ in those rows
    // only.
    QString shown = pathOf("shown.csv");
    ASSERT_TRUE(FileSaveByExt(shown, kFileTypeTable, listOf(opened), false));
    WindowModifiedSet(false, 0);
    closeAll();
    FileOpenPaths({saved});
    const std::vector<int16_t> reopened = windowsOfKind(kKindWaveform);
    ASSERT_EQ(reopened.size(), 1u);
    QString stored = pathOf("stored.csv");
    ASSERT_TRUE(FileSaveByExt(stored, kFileTypeTable, listOf(reopened), false));
    const QStringList a = read(shown).split(QStringLiteral("\r\n"));
    const QStringList b = read(stored).split(QStringLiteral("\r\n"));
    ASSERT_EQ(a.size(), b.size());
    QStringList differ;
    for (qsizetype k = a.indexOf(QString()) + 1; k < a.size(); ++k) {
      if (a[k] != b[k]) differ << a[k] + QStringLiteral(" -> ") + b[k];
    }
    EXPECT_EQ(differ.size(), typed) << differ.join(u'\n').toStdString();
    WindowModifiedSet(false, 0);
    closeAll();
  }
}

// A table a spreadsheet saved back, its trailing zeros dropped (-4.9 for
// -4.900E+00), with one value typed with more digits than its curve's
// step: the typed value keeps its digits, and every other cell is written
// again as the program wrote it, however fine the typed digits are. The
// program's own table, its zeros shown, keeps the same.
TEST_F(TableFilesTest, AValueTypedWithMoreDigitsKeepsThemAndMovesNoOtherCell) {
  useSeparators(u';', u'.');
  const int16_t w = waveformWindow({rampTrace(400)});
  QString path = pathOf("own.csv");
  ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
  WindowModifiedSet(false, w);
  closeAll();
  const QString own = read(path);
  const QStringList lines = own.split(QStringLiteral("\r\n"));
  const qsizetype firstSample = lines.indexOf(QString()) + 1;
  const int row = 9;
  ASSERT_EQ(lines[firstSample + row].split(u';').value(1), QStringLiteral("-4.775E+00"));
  const struct {
    const char* what;
    bool resaved;
    const char* typed;
    const char* saved;  // the typed cell as the program writes it again
  } cases[] = {
      {"a spreadsheet's, a digit more", true, "-4.7762", "-4.7762E+00"},
      {"a spreadsheet's, two digits more", true, "-4.77621", "-4.77621E+00"},
      {"the program's own, a digit more", false, "-4.7762E+00", "-4.7762E+00"},
      {"the program's own, two digits more", false, "-4.77621E+00", "-4.77621E+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList table =
        (c.resaved ? resavedAsSheet(own, u';', SheetManner::kGeneral) : own).split(QStringLiteral("\r\n"));
    QStringList fields = table[firstSample + row].split(u';');
    fields[1] = QString::fromLatin1(c.typed);
    table[firstSample + row] = fields.join(u';');
    write(pathOf("typed.csv"), table.join(QStringLiteral("\r\n")).toLatin1());
    const std::size_t messages = box.requests().size();
    FileOpenPaths({pathOf("typed.csv")});
    const std::vector<int16_t> opened = windowsOfKind(kKindWaveform);
    ASSERT_EQ(opened.size(), 1u);
    for (std::size_t i = messages; i < box.requests().size(); ++i)
      ADD_FAILURE() << box.requests()[i].text.toStdString();
    QString again = pathOf("again.csv");
    ASSERT_TRUE(FileSaveByExt(again, kFileTypeTable, listOf(opened), false));
    WindowModifiedSet(false, opened.front());
    closeAll();
    const QStringList saved = read(again).split(QStringLiteral("\r\n"));
    ASSERT_EQ(saved.size(), lines.size());
    ASSERT_EQ(saved.indexOf(QString()) + 1, firstSample);
    int moved = 0;
    for (qsizetype k = firstSample; k < lines.size(); ++k) {
      QStringList expected = lines[k].split(u';');
      if (k == firstSample + row) expected[1] = QString::fromLatin1(c.saved);
      if (saved[k] == expected.join(u';')) continue;
      if (moved++ == 0) ADD_FAILURE() << "sample row " << k - firstSample << ": " << saved[k].toStdString();
    }
    EXPECT_EQ(moved, 0) << "rows written otherwise";
  }
}

// A table the program wrote whose header rows are no longer where the
// layout has them: a line end added inside a row (a lone CR or LF, as a
// damaged copy holds) moves every row after it, one lost joins two rows,
// a row given twice moves the description and the samples, two rows
// swapped or a row under another caption hold other rows' captions, and a
// window has no eleventh description line. No window opens with a field read from another row:
// the table holds no curve that can be read, the message names the file,
// and Save As proposes no name.
TEST_F(TableFilesTest, AHeaderRowOutOfItsPlaceIsNeverReadAsAnother) {
  const int16_t w = waveformWindow({rampTrace(40), rampTrace(30, 3)});
  typeDescription(w, {QStringLiteral("first"), QStringLiteral("second")});
  useSeparators(u';', u'.');
  QString path = pathOf("good.csv");
  ASSERT_TRUE(FileSaveByExt(path, kFileTypeTable, listOf({w}), false));
  WindowModifiedSet(false, w);
  closeAll();
  const QByteArray good = read(path).toLatin1();
  // The row that starts with `caption`, from its first byte.
  const auto rowAt = [&good](const char* caption) {
    return good.indexOf(QByteArray("\r\n\"") + caption) + 2;
  };
  // The first group's row `caption` under another caption.
  const auto renamed = [&](const char* caption, const char* other) {
    const QByteArray padded = '"' + QByteArray(other).leftJustified(13) + '"';
    return QByteArray(good).replace(rowAt(caption), padded.size(), padded);
  };
  // The row from `first` and the row after it, which starts at `second`,
  // in each other's place.
  const auto swapped = [&good](qsizetype first, qsizetype second) {
    const qsizetype end = good.indexOf("\r\n", second) + 2;
    return QByteArray(good).replace(first, end - first,
                                    good.mid(second, end - second) + good.mid(first, second - first));
  };
  const struct {
    const char* what;
    std::function<QByteArray()> damage;
  } cases[] = {
      {"a lone CR inside the X Resolution caption",
       [&] { return QByteArray(good).insert(rowAt("X Resolution") + 5, '\r'); }},
      {"a lone CR after the first X Resolution value",
       [&] {
         const qsizetype row = rowAt("X Resolution");
         return QByteArray(good).insert(good.indexOf(";;", row), '\r');
       }},
      {"a lone LF inside the Date row", [&] { return QByteArray(good).insert(rowAt("Date") + 20, '\n'); }},
      {"a lone CR inside the ID row", [&] { return QByteArray(good).insert(rowAt("ID") + 17, '\r'); }},
      {"the line end after the ID row lost", [&] { return QByteArray(good).remove(rowAt("Type") - 2, 2); }},
      {"the line end after the Y Scale row lost",
       [&] { return QByteArray(good).remove(rowAt("Y At 50%") - 2, 2); }},
      {"the X Resolution row twice, a lone CR before a piece of other rows",
       [&] {
         const qsizetype row = rowAt("X Resolution");
         const QByteArray resolution = good.mid(row, good.indexOf("\r\n", row) - row);
         return QByteArray(good).insert(row, resolution + "\rjunk;\"X Size\";0.E+00;;\"X At 0%\";0.E+00\r\n");
       }},
      {"a copy whose rows a lone CR in the X Resolution row moved, as found",
       [] {
         return QByteArray(
             "\"Title        \";\"\";;\"Title     \xFF"
             "   \";\"\"\r\n"
             "\"ID           \";1;;\"ID           \";2\r\n"
             "\"Type         \";\"Waveform\";;\"Type         \";\"Waveform\"\r\n"
             "\"Date         \";12/16/26;;\"Date         \";12/16/26\r\n"
             "\"Time         \";18:05:18;;\"Time         \";18:05:18\r\n"
             "\"X Scale      \";3.0E+01;;\"X Scale      \";3.0E+01\r\n"
             "\"X At 0%      Ming(for ISO10646)\";0.E+00;;\"X At 0%      \";0.E+00\r\n"
             "\"X Resolution \";3.000000E+01;;\"X Resolution \";3.000000E+01\rwaveform.singleCurv;\"X Size   "
             " At 0%      \";0.E+00;;\"X At 0%      \";0.E+00\r\n"
             "\"X Resolution \";3.000000E+01;;\"X Resolution \";3.000000E+01\r\n"
             "\"X Size       \";7;;\"X Size       \";7\r\n"
             "\"X Unit       \";\"s\";;\"X Unit       \";\"s\"\r\n"
             "\"X Label      \";\"30 s/Div\";;\"X Label      \";\"30 s/Div\"\r\n"
             "\"Y Scale      \";2.00E-01;;\"Y Scale      \";1.00  \";1.400E+00;;\"Y At 50%     "
             "\";8.00E-01\r\n"
             "\"Y Resolution \";2.000000E+02;;\"Y Resolution \";1.000000E+02\r\n"
             "\"Y Sz    e i  \";1024;;\"Y Size       \";512\r\n"
             "\"Y Unit       \";\"V\";;\"Y Unit       \";\"A\"\r\n"
             "\"Y Label      \";\"V\";;\"Y Label      \";\"A\"\r\n"
             "\r\n"
             "0.E+00;1.000E+00;;0.E+00;.E+00;7.00E-01\r\n"
             "5.E+00;1.555E+00;E-01\r\n"
             "\"Y At 50%     \";1.400E+00;;\"Y At 50%     \";8.00E-01\r\n"
             "\"Y Resolution \";2.000000E+02;;\"Y Resolution \";1.000000E+02\r\n"
             "\"Y Size       \";1024;;\"Y Size       \";512\r\n"
             "\"Y Unit       \";\"V\";;\"Y Unit       \";\"A\"\r\n"
             "\"Y Label      \";\"V\";;\"Y Label      \";\"A\"\r\n"
             "\r\n"
             "0.E+00;1.000E+00;;0.E+00;1.000E+00\r\n"
             "1.E+00;1.111E+00;;1.E+00;8.50E-01\r\n"
             "2.E+00;1.222E+00;;2.E+00;8.00E\x00"
             "01\r\n"
             "3.E+00;1.333E+00;;3.E+00;7.50E-01\r\n"
             "4.E+00;1.444E+00;;4.E+00;7.00E-01\r\n"
             "5.E+00;1.555E+00;;5.E+00;6.50E-01\r\n"
             "6.E+00;1.666E+00;;6.E+00;6.00E-01\r\n",
             1514);
       }},
      {"the Y Label row twice",
       [&] {
         const qsizetype row = rowAt("Y Label");
         return QByteArray(good).insert(row, good.mid(row, good.indexOf("\r\n", row) + 2 - row));
       }},
      {"a lone CR after the first description line's text",
       [&] { return QByteArray(good).insert(good.indexOf("\"first\"") + 7, '\r'); }},
      {"a lone CR inside the last header row of the second group",
       [&] { return QByteArray(good).insert(good.indexOf("\r\n", rowAt("Y Label")) - 2, '\r'); }},
      {"the Title and ID rows swapped", [&] { return swapped(0, rowAt("ID")); }},
      {"the ID row under the X Size caption", [&] { return renamed("ID", "X Size"); }},
      {"the X Unit row under the X Label caption", [&] { return renamed("X Unit", "X Label"); }},
      {"the X Unit and X Label rows swapped", [&] { return swapped(rowAt("X Unit"), rowAt("X Label")); }},
      {"the Y Unit and Y Label rows swapped", [&] { return swapped(rowAt("Y Unit"), rowAt("Y Label")); }},
      {"an eleventh Description row",
       [&] {
         const qsizetype second = good.indexOf("\"second\"");
         const qsizetype start = good.lastIndexOf("\r\n", second) + 2;
         const QByteArray row = good.mid(start, good.indexOf("\r\n", second) + 2 - start);
         return QByteArray(good).insert(start, row.repeated(9));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray damaged = c.damage();
    ASSERT_NE(damaged, good);
    write(pathOf("shifted.csv"), damaged);
    const std::size_t messages = box.requests().size();

    FileOpenPaths({pathOf("shifted.csv")});
    EXPECT_TRUE(windowsOfKind(kKindWaveform).empty());
    ASSERT_EQ(box.requests().size(), messages + 1);
    EXPECT_EQ(box.requests().back().text,
              LangText1(files_text::kTableNoCurve, QStringLiteral("shifted.csv")));
    EXPECT_EQ(FileLastPath().name, QString()) << "Save As would propose it";
    closeAll();
  }
  // The table as written opens whole.
  const std::size_t messages = box.requests().size();
  FileOpenPaths({path});
  EXPECT_EQ(windowsOfKind(kKindWaveform).size(), 2u);
  EXPECT_EQ(box.requests().size(), messages);
}

}  // namespace
}  // namespace zk::testing
