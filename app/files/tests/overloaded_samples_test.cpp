// Waveforms whose every sample is overloaded, opened from a table of another
// program and built from the instrument's reply: no value gives a scale, so
// each window shows the default scale in the record's unit, none of its
// texts shows an infinity, an unknown prefix or digits finer than the
// record's resolution, and Copy Data writes the special values.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>

#include "files/dispatch/open_by_ext.h"
#include "files/table/table_export.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/files_fixture.h"
#include "services/core/locale/locale_values.h"
#include "services/core/strings/value_text.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"

namespace zk::testing {
namespace {

class OverloadedSamplesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    saved_ = localeValues();
  }
  void TearDown() override {
    setLocaleValues(saved_);
    FilesTest::TearDown();
  }
  void useDecimalComma(bool comma) {
    LocaleValues v = saved_;
    v.decimalSep = comma ? u',' : u'.';
    v.listSep = comma ? u';' : u',';
    v.thousandSep = comma ? u'.' : u',';
    setLocaleValues(v);
  }

  // The window's texts as drawn, each checked for what no scale may
  // produce, and its Y values (the labels beside the graph, the data
  // block's Y rows) for digits beyond the shown record's resolution.
  static ShownTexts checkedTexts(int16_t w) {
    const ShownTexts shown = drawnTextsOf(w, true);
    EXPECT_GT(shown.size(), 20u);
    const int16_t t = WavWindowActiveTrace(w);
    const WvRecord& rec = *WavTraceShownRecord(t);
    const QString unit = WvText(rec.yUnit);
    const QString labelUnit = WavScaleYTitle(t);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "drawn: " + labelUnit.toStdString()) != shown.end())
        << "the Y title " << labelUnit.toStdString();
    int labels = 0;
    for (const std::string& line : shown) {
      const QString text = QString::fromStdString(line);
      EXPECT_FALSE(text.contains(u"inf", Qt::CaseInsensitive)) << line;
      EXPECT_FALSE(text.contains(u"nan", Qt::CaseInsensitive)) << line;
      EXPECT_FALSE(text.contains(u'?')) << line;
      const QString drawn = text.mid(7);
      if (isNumber(drawn)) {
        ++labels;
        expectDigits(drawn, labelUnit, unit, rec.yStepExp, line);
      }
      if (drawn.startsWith(u"Y ") && drawn.contains(QStringLiteral(" = "))) {
        const QString value = drawn.section(QStringLiteral(" = "), 1);
        expectDigits(value.section(u' ', 0, 0), value.section(u' ', 1), unit, rec.yStepExp, line);
      }
    }
    EXPECT_GT(labels, 4) << "the labels beside the graph";
    return shown;
  }

  // A label beside the graph: a number alone, in the user's manner.
  static bool isNumber(const QString& text) {
    QString plain = text;
    plain.replace(localeValues().decimalSep, u'.');
    bool ok = false;
    plain.toDouble(&ok);
    return ok && !text.contains(u' ');
  }

  static void expectDigits(const QString& number, const QString& shownUnit, const QString& unit,
                           int16_t stepExp, const std::string& line) {
    const qsizetype point = number.indexOf(localeValues().decimalSep);
    const qsizetype decimals = point < 0 ? 0 : number.size() - point - 1;
    const int prefix = shownUnit.startsWith(unit) ? 0 : StringsPrefixExponent(shownUnit);
    EXPECT_LE(decimals, std::max(0, prefix - stepExp)) << line;
  }

  static std::string row(const ShownTexts& shown, const std::string& start) {
    for (const std::string& line : shown) {
      if (line.rfind(start, 0) == 0) return line;
    }
    return "(no " + start + ")";
  }

 private:
  LocaleValues saved_;
};

// 1000 rows of overloads, as other programs write them, or of the marks the
// instrument's readings give for overload and underload.
TEST_F(OverloadedSamplesTest, ATableOfOverloadsShowsTheDefaultScaleInVolts) {
  ScopedHooks<ClipboardHooks> clip{clipboardHooks()};
  clip->saveTable = [](const QString& path, int16_t window) {
    WindowList list;
    list.append(window);
    return CsvSaveTxt(path, list, TableMode::kCopy);
  };
  struct Case {
    const char* name;
    bool comma;
    const char* overload;
    const char* level;   // the text of the special level
    const char* copied;  // the value Copy Data writes for it
  };
  const Case cases[] = {
      {"point.csv", false, "1E308", "Overload", "1E+308"},
      {"comma.csv", true, "1E+308", "Overload", "1E+308"},
      {"tabs.txt", true, "1e308", "Overload", "1E+308"},
      {"marks.csv", false, "9.9E+37", "Overload", "1E+308"},
      {"negative marks.csv", true, "-9,9E+37", "Underload", "-1E+308"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useDecimalComma(c.comma);
    const char list = c.comma ? ';' : ',';
    QByteArray text;
    for (int i = 0; i < 1000; ++i) {
      QByteArray x = QByteArray::number(i * 1e-6, 'f', 6);
      if (c.comma) x.replace('.', ',');
      text += x + (QByteArray(c.name).endsWith(".txt") ? '\t' : list) + c.overload + "\r\n";
    }
    QFile file(pathOf(c.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    EXPECT_EQ(FileOpenByExt(pathOf(c.name), true), -1);
    const std::vector<int16_t> made = windowsOfKind(kKindWaveform);
    ASSERT_EQ(made.size(), 1u);
    const ShownTexts shown = checkedTexts(made[0]);
    const std::string level = c.level;
    EXPECT_EQ(row(shown, "drawn: Y Scale"), "drawn: Y Scale = 50 V/Div");
    EXPECT_EQ(row(shown, "drawn: Y At 50%"), "drawn: Y At 50% = 0 V");
    EXPECT_EQ(row(shown, "drawn: Maximum"), "drawn: Maximum = " + level);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "drawn: V") != shown.end()) << "the Y title";
    EXPECT_EQ(row(shown, "drawn: 200"), "drawn: 200") << "the top label";
    EXPECT_EQ(row(shown, "drawn: Y 1"), "drawn: Y 1 : " + level);

    // Edit > Copy Data writes the table's own special values.
    ClipCmdCopyData(made[0]);
    const QStringList rows =
        QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GT(rows.size(), 1000);
    EXPECT_EQ(rows[rows.size() - 1000].section(u'\t', 1), QString::fromLatin1(c.copied));
    EXPECT_EQ(rows.last().section(u'\t', 1), QString::fromLatin1(c.copied));
    for (const QString& r : rows) EXPECT_FALSE(r.contains(u'?')) << r.toStdString();
    for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
    WindowModifiedSet(false, made[0]);
    closeAll();
  }
}

// Records of the instrument's reply whose every sample is its overload code.
TEST_F(OverloadedSamplesTest, AnInstrumentRecordOfOverloadsShowsTheDefaultScale) {
  struct Case {
    const char* name;
    InstrumentModel model;
    bool wide;  // two bytes a sample
    const char* yScale;
  };
  const Case cases[] = {
      {"P59C, one byte", InstrumentModel::kP59C, false, "drawn: Y Scale = 500 mV/Div"},
      {"P59C, two bytes", InstrumentModel::kP59C, true, "drawn: Y Scale = 500 mV/Div"},
      {"M41, one byte", InstrumentModel::kM41, false, "drawn: Y Scale = 625 mV/Div"},
      {"M43, two bytes", InstrumentModel::kM43, true, "drawn: Y Scale = 80 V/Div"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Trace trace = rampTrace(300);
    if (c.wide) {
      trace.format = 0x82;
      trace.over = 32767;
      trace.under = -32768;
      trace.notMeasured = -32767;
    }
    for (int32_t& v : trace.values) v = trace.over;
    const int16_t w = waveformWindow({trace}, 1, c.model);
    ASSERT_NE(w, 0);

    const ShownTexts shown = checkedTexts(w);
    EXPECT_EQ(row(shown, "drawn: Y Scale"), c.yScale);
    EXPECT_EQ(row(shown, "drawn: Minimum"), "drawn: Minimum = Overload");
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "drawn: V") != shown.end()) << "the Y title";
    WindowModifiedSet(false, w);
    closeAll();
  }
}

}  // namespace
}  // namespace zk::testing
