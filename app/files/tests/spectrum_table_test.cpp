// A spectrum window written as a table beside a waveform window: its group
// carries the bar count + 1 and "Hz" while the window keeps its own record.
#include <QFile>
#include <QRegularExpression>

#include "files/table/table_export.h"
#include "files/tests/files_fixture.h"
#include "services/core/locale/locale_values.h"
#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/spectrum_file_face.h"

namespace zk::testing {
namespace {

using spectrum::SpDataOf;
using spectrum::SpSettingsOf;

class SpectrumTableTest : public FilesTest {
 protected:
  // The list separator and decimal point are pinned here, whatever the machine's locale, because
  // the test splits rows at ";" and reads numbers with a point.
  void SetUp() override {
    FilesTest::SetUp();
    spectrum::SpStoreReset();
    KindRegister(std::make_shared<spectrum::SpectrumFilingKind>());
    saved_ = localeValues();
    LocaleValues v = saved_;
    v.listSep = u';';
    v.decimalSep = u'.';
    setLocaleValues(v);
  }
  void TearDown() override {
    // Put back even when an assertion ended the test early, so the pinned separators don't reach
    // later tests.
    setLocaleValues(saved_);
    closeAll();
    spectrum::SpStoreReset();
    FilesTest::TearDown();
  }
  // A file that can't be opened gives an empty list, which the row count check in the test then
  // catches. A final line end adds one empty row.
  static QStringList rowsOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QRegularExpression("\r?\n"));
  }
  // Quotes inside the text are not doubled, so this matches only cells without any.
  static QString quoted(const QString& s) { return u'"' + s + u'"'; }

 private:
  LocaleValues saved_;
};

TEST_F(SpectrumTableTest, ASpectrumGroupHasTheBarCountPlusOneAndHertz) {
  const int16_t w = waveformWindow({rampTrace(1000)});
  const int16_t s = spectrum::FftNewWindow(w);
  ASSERT_NE(s, 0);
  // A reference to the window's live data, while the points and unit below are copies taken before
  // the export; comparing them at the end shows whether the export changed the record.
  const SpData& data = *SpDataOf(s);
  const int32_t points = data.record.points;
  const QString unit = WvText(data.record.xUnit);
  const int32_t bars = spectrum::FftScaleBarCount(*SpSettingsOf(s), data);
  ASSERT_GT(bars, 0);
  // If the record already held these values, the checks of rows 9 and 10 would pass even with the
  // record written unconverted.
  ASSERT_NE(bars + 1, points);
  ASSERT_NE(unit, "Hz");

  ASSERT_TRUE(CsvSaveCsv(pathOf("both.csv"), listOf({w, s})));
  const QStringList rows = rowsOf(pathOf("both.csv"));
  // Room for the 17 heading rows checked below and bars + 1 rows after them.
  ASSERT_GT(rows.size(), 17 + bars);
  const QStringList titles = rows[0].split(u';');
  // The spectrum takes its source trace's title, so its group is the last one.
  const auto at = titles.lastIndexOf(quoted(WvText(SpSettingsOf(s)->title)));
  // A missing title gives -1, which must not be used as a column.
  ASSERT_GE(at, 3) << rows[0].toStdString();

  struct Expected {
    int row;
    int offset;
    QString value;
  };
  // Rows count from 1 and offsets from the title's column: {16, 1} is rows[15], field at + 1.
  const Expected expected[] = {
      {3, 0, quoted(LangText(11021))},  {9, 0, QString::number(bars + 1)}, {10, 0, quoted("Hz")},
      {11, 0, quoted(LangText(11025))}, {16, 1, quoted(LangText(11028))},  {17, 0, quoted(LangText(11026))},
      {17, 1, quoted(LangText(11027))},
  };
  for (const Expected& e : expected) {
    const QStringList fields = rows[e.row - 1].split(u';');
    ASSERT_GT(fields.size(), at + e.offset) << e.row;
    EXPECT_EQ(fields[at + e.offset], e.value) << "row " << e.row;
  }
  bool number = false;
  // A failed conversion also returns 0.0, so only the flag tells a written zero from an empty or
  // missing cell.
  EXPECT_EQ(rows[6].split(u';').value(at).toDouble(&number), 0.0);
  EXPECT_TRUE(number) << rows[6].toStdString();
  // The waveform's group stays first and keeps its own unit.
  EXPECT_EQ(rows[9].split(u';').value(1),
            quoted(WvText(WavTraceShownRecord(WavWindowActiveTrace(w))->xUnit)));

  EXPECT_EQ(data.record.points, points);
  EXPECT_EQ(WvText(data.record.xUnit), unit);
  EXPECT_FALSE(WindowIsModified(s));
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
}  // namespace zk::testing
