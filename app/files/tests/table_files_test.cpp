// Waveform windows written as tables and tables imported as waveform
// windows: the program's own layout and plain numeric tables of other
// programs, the user's separators and decimal character, and what a save
// and a copy leave marked.
#include <QFile>
#include <QRegularExpression>
#include <cmath>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/table/table_export.h"
#include "files/tests/files_fixture.h"
#include "services/core/locale/locale_values.h"
#include "services/core/texts/lang.h"

namespace zk::testing {
namespace {

class TableFilesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    saved_ = localeValues();
  }
  void TearDown() override {
    setLocaleValues(saved_);
    FilesTest::TearDown();
  }
  void useSeparators(QChar list, QChar decimal) {
    LocaleValues v = saved_;
    v.listSep = list;
    v.decimalSep = decimal;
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
  };
  for (const Case& c : cases) {
    write(pathOf(c.name), c.text);
    const std::vector<int16_t> before = windowsOfKind(kKindWaveform);
    EXPECT_EQ(FileOpenByExt(pathOf(c.name), true), -1) << c.name;
    const std::vector<int16_t> made = newWindows(before);
    ASSERT_EQ(made.size(), 1u) << c.name;
    expectNear(valuesOf(WavWindowActiveTrace(made[0])), c.values);
  }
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

}  // namespace
}  // namespace zk::testing
