// Each kind of window saved alone as a file of its own type and opened in
// a fresh start of the program: waveform, trend and spectrum windows as
// curve files and containers, screens and setups as sheet files, a screen
// and a trend window as BMP and as PCX with a description trailer, waveform
// and trend windows as CSV and TXT tables. What opens equals what was saved:
// the same windows, the same picture, the same values as printed, and the
// same texts on screen (caption, data block, axis labels and titles, cursor
// readouts); a trend through every type Save As offers it, its data block's
// time (that of its first level) included, and through tables, which keep
// it as an instrument record's date, also begun past the middle of a second.
// A trend's table copied with Copy Data is the table of its .TXT file, and
// opens as one showing the window's times; a trend opened from a table or
// a container tells at its cursors the times of day of its readings.
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <functional>

#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/table/table_export.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/pcx_trailer_bytes.h"
#include "files/tests/workspace_fixture.h"
#include "meter/data/value_normalize.h"
#include "meter/restore/log_restore.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/texts/ansi_text.h"
#include "waveform/views/cursor_box.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"
#include "windows/titles/window_titles.h"

namespace zk::testing {
namespace {

constexpr int16_t kCurveFile = 1;
constexpr int16_t kSheetFile = 2;
// The table prints its numbers with fewer digits than a double holds.
constexpr int kTableDigits = 9;

// What a file gives back, so far as its type keeps it.
struct Reopened {
  WorkspaceSnapshot windows;
  QImage picture;
  std::vector<QString> description;
  std::vector<std::vector<QString>> values;  // per trace
  // What each window shows as text (per trace for a table).
  std::vector<ShownTexts> shown;
  bool operator==(const Reopened&) const = default;
};

Reopened asWindows(const std::vector<int16_t>& windows) {
  Reopened r{workspaceOf(windows), {}, {}, {}, {}};
  for (const int16_t n : windows) r.shown.push_back(drawnTextsOf(n));
  return r;
}

QImage copyPicture(int16_t n) {
  PictureBox box;
  WindowRenderForCopy(n, box, false);
  return box.picture().convertToFormat(QImage::Format_RGB32);
}

Reopened pictureOf(int16_t n) { return {{}, copyPicture(n), {}, {}, {}}; }
// A trailer's lines go into the description, and the picture gets an edge
// in the colour inside its corner.
Reopened pictureAndLinesOf(int16_t n) { return {{}, withPcxEdge(copyPicture(n)), descriptionOf(n), {}, {}}; }

Reopened openedPicture(const std::vector<int16_t>& windows) {
  if (windows.size() != 1 || ScrType(windows[0]) != SCR_TYPE_PICTURE) return {};
  const int16_t n = windows[0];
  return {{},
          ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32),
          descriptionOf(n),
          {},
          {}};
}

std::vector<QString> printedValues(int16_t t) {
  const WvRecord& rec = *WavTraceShownRecord(t);
  std::vector<QString> out;
  for (const int32_t level : WavCurveRead(rec.curves[0]).levels)
    out.push_back(QString::number(level * rec.yPerLevel + rec.yOffset, 'g', kTableDigits));
  return out;
}

Reopened tableOf(int16_t w) {
  Reopened r;
  // Each trace's texts are read from its column of the data block, which
  // the window a table's traces open in shows.
  WindowDataBlockSet(true, w);
  WavForEachTrace(w, [&](int16_t t, const WvTrace&) {
    r.values.push_back(printedValues(t));
    r.shown.push_back(drawnTraceTexts(t));
  });
  return r;
}

// One window per trace of the table.
Reopened openedTable(const std::vector<int16_t>& windows) {
  Reopened r;
  for (const int16_t n : windows) {
    r.values.push_back(printedValues(WavWindowActiveTrace(n)));
    r.shown.push_back(drawnTraceTexts(WavWindowActiveTrace(n)));
  }
  return r;
}

class WindowRoundTripTest : public WorkspaceTest {
 public:
  // A table keeps a record's time to the second: the windows are made on
  // a whole second, so that the time their data block shows survives it.
  WindowRoundTripTest() {
    clock_->now = [] {
      const QDateTime now = QDateTime::currentDateTime();
      return now.addMSecs(-now.time().msec());
    };
  }
  ScopedHooks<ClockHooks> clock_{clockHooks()};

  // The window makers of the cases.
  int16_t waveform() { return cursorWindow(); }
  int16_t spectrumAlone() { return spectrumOfActive(cursorWindow()); }
  int16_t unnamedSetup() {
    const int16_t n = describedSetup();
    SetRecord(n).name.clear();
    return n;
  }
  int16_t trend() { return trendWindow(); }
  // A trend begun past the middle of a second: the time of its first level
  // is shown rounded up, and a table keeps whole seconds only.
  int16_t trendPastHalfSecond() {
    const std::function<QDateTime()> whole = clock_->now;
    clock_->now = [whole] { return whole().addMSecs(550); };
    const int16_t n = trendWindow();
    clock_->now = whole;
    return n;
  }
  int16_t screen() { return describedPagesScreen(); }
  int16_t narrowP5x() { return p5xScreen(false); }
  int16_t wideP5x() { return p5xScreen(true); }
  // A wide screen whose side the user dragged to a width that its
  // proportions round to another one (199 pixels are 152 lines high, which
  // are 199.5 pixels wide): it keeps the width the user left it at.
  int16_t narrowedWideP5x() {
    const int16_t n = p5xScreen(true);
    if (n == 0) return 0;
    QMdiSubWindow* frame = WindowFrame(n);
    frame->resize(frame->width() - WindowGraphWidth(n) + 199, frame->height());
    EXPECT_EQ(WindowGraphWidth(n), 199);
    return n;
  }
  int16_t hpgl() { return screens(waveformWindow({rampTrace(50)}))[1]; }
  int16_t setup() { return describedSetup(); }
};

TEST_F(WindowRoundTripTest, EachWindowSavedAloneAsItsOwnTypeOpensEqual) {
  struct Case {
    const char* file;
    int16_t (WindowRoundTripTest::*make)();
    bool (*save)(const QString& path, int16_t n);
    Reopened (*saved)(int16_t n);
    Reopened (*opened)(const std::vector<int16_t>& windows);
  };
  const auto curveFile = [](const QString& path, int16_t n) {
    ZkFileObject file(kCurveFile);
    return CurSaveWindows(file.get(), path, listOf({n}));
  };
  const auto sheetFile = [](const QString& path, int16_t n) {
    ZkFileObject file(kSheetFile);
    return ZksSave(file.get(), path, listOf({n}));
  };
  const auto picture = [](const QString& path, int16_t n) { return saveAs(path, n, kFileTypePicture); };
  const auto pcxWithLines = [](const QString& path, int16_t n) {
    if (!saveAs(path, n, kFileTypePicture)) return false;
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(pcxTrailer(descriptionOf(n))) > 0;
  };
  const auto table = [](const QString& path, int16_t n) { return saveAs(path, n, kFileTypeTable); };
  const auto container = [](const QString& path, int16_t n) { return saveAs(path, n, 0); };
  const auto windows = [](int16_t n) { return asWindows({n}); };
  // A spectrum's source trace that is not in the file is not found again.
  const auto withoutSource = [](int16_t n) {
    Reopened r = asWindows({n});
    for (SpectrumSnapshot& s : r.windows.spectra) s.sourceWindow = s.sourceTrace = -1;
    return r;
  };
  const std::vector<Case> cases{
      {"waveform.cur", &WindowRoundTripTest::waveform, curveFile, windows, asWindows},
      {"trend.cur", &WindowRoundTripTest::trend, curveFile, windows, asWindows},
      {"spectrum.cur", &WindowRoundTripTest::spectrumAlone, curveFile, withoutSource, asWindows},
      {"waveform.zkf", &WindowRoundTripTest::waveform, container, windows, asWindows},
      {"trend.zkf", &WindowRoundTripTest::trend, container, windows, asWindows},
      {"spectrum.zkf", &WindowRoundTripTest::spectrumAlone, container, withoutSource, asWindows},
      {"screen.zks", &WindowRoundTripTest::screen, sheetFile, windows, asWindows},
      {"narrow.zks", &WindowRoundTripTest::narrowP5x, sheetFile, windows, asWindows},
      {"wide.zks", &WindowRoundTripTest::wideP5x, sheetFile, windows, asWindows},
      {"narrowed.zks", &WindowRoundTripTest::narrowedWideP5x, sheetFile, windows, asWindows},
      {"narrowed.zkf", &WindowRoundTripTest::narrowedWideP5x, container, windows, asWindows},
      {"hpgl.zks", &WindowRoundTripTest::hpgl, sheetFile, windows, asWindows},
      {"setup.zks", &WindowRoundTripTest::setup, sheetFile, windows, asWindows},
      {"unnamed.zks", &WindowRoundTripTest::unnamedSetup, sheetFile, windows, asWindows},
      {"screen.bmp", &WindowRoundTripTest::screen, picture, pictureOf, openedPicture},
      {"screen.pcx", &WindowRoundTripTest::screen, pcxWithLines, pictureAndLinesOf, openedPicture},
      {"waveform.csv", &WindowRoundTripTest::waveform, table, tableOf, openedTable},
      {"waveform.txt", &WindowRoundTripTest::waveform, table, tableOf, openedTable},
      {"trend.csv", &WindowRoundTripTest::trend, table, tableOf, openedTable},
      {"trend.txt", &WindowRoundTripTest::trend, table, tableOf, openedTable},
      {"late-trend.csv", &WindowRoundTripTest::trendPastHalfSecond, table, tableOf, openedTable},
      {"late-trend.txt", &WindowRoundTripTest::trendPastHalfSecond, table, tableOf, openedTable},
      {"trend.bmp", &WindowRoundTripTest::trend, picture, pictureOf, openedPicture},
      {"trend.pcx", &WindowRoundTripTest::trend, pcxWithLines, pictureAndLinesOf, openedPicture},
  };
  std::size_t messages = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int16_t n = (this->*c.make)();
    ASSERT_NE(n, 0);
    ASSERT_TRUE(c.save(pathOf(c.file), n));
    const Reopened saved = c.saved(n);
    // Windows the case made beside the saved one go without asking.
    for (const int16_t w : openWindows()) WindowModifiedSet(false, w);
    freshStart();
    EXPECT_EQ(FileOpenByExt(pathOf(c.file), true), -1);
    const std::vector<int16_t> made = openWindows();
    ASSERT_FALSE(made.empty());
    const Reopened opened = c.opened(made);
    ASSERT_EQ(opened.shown.size(), saved.shown.size());
    for (std::size_t i = 0; i < saved.shown.size(); ++i)
      EXPECT_TRUE(textsDifference(saved.shown[i], opened.shown[i]).empty())
          << "window " << i + 1 << ", texts differ (- saved, + opened):\n"
          << textsDifference(saved.shown[i], opened.shown[i]);
    EXPECT_EQ(opened.values, saved.values);
    EXPECT_EQ(opened.description, saved.description);
    EXPECT_TRUE(opened.picture == saved.picture);
    EXPECT_EQ(opened.windows.placements, saved.windows.placements);
    EXPECT_TRUE(opened.windows == saved.windows);
    for (std::size_t i = messages; i < box.requests().size(); ++i)
      ADD_FAILURE() << box.requests()[i].text.toStdString();
    closeAll();
    resetMeter();
    messages = box.requests().size();
  }
}

// Edit > Copy Data of a trend writes the table Save As writes as .TXT,
// byte for byte, its Time row in the one convention of the tables; kept as
// a .TXT file and opened, each trace's window shows the time its data block
// and title showed. So for the window that a restore of its reading log
// makes, later.
TEST_F(WindowRoundTripTest, TheCopiedTableOfATrendIsItsTxtTableAndOpensWithItsTimes) {
  ScopedHooks<ClipboardHooks> copy{clipboardHooks()};
  copy->saveTable = [](const QString& path, int16_t w) {
    return CsvSaveTxt(path, listOf({w}), TableMode::kCopy);
  };
  // Each trace's time as its data block shows it.
  const auto shownTimes = [](const std::vector<int16_t>& traces) {
    std::vector<QString> times;
    for (const int16_t t : traces) times.push_back(WavDataBlockTexts(t, false, 1, true).text[2]);
    return times;
  };
  const auto expectCopyAsSaved = [&](int16_t w) {
    std::vector<int16_t> traces;
    WavForEachTrace(w, [&](int16_t t, const WvTrace&) { traces.push_back(t); });
    ASSERT_EQ(traces.size(), 2u);
    const std::vector<QString> shown = shownTimes(traces);
    const QString activeTime = shownTimes({WavWindowActiveTrace(w)}).front().mid(2);
    EXPECT_TRUE(WindowTitleText(w).endsWith(activeTime)) << WindowTitleText(w).toStdString();
    ASSERT_TRUE(ClipCopyData(w));
    const QString copied = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(saveAs(pathOf("saved.txt"), w, kFileTypeTable));
    QFile saved(pathOf("saved.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied, fromAnsi(saved.readAll().toStdString()));
    QFile kept(pathOf("copied.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(QByteArray::fromStdString(toAnsi(copied)));
    kept.close();

    const std::vector<int16_t> before = openWindows();
    EXPECT_EQ(FileOpenByExt(pathOf("copied.txt"), true), -1);
    std::vector<int16_t> opened;
    for (const int16_t n : openWindows()) {
      if (std::find(before.begin(), before.end(), n) == before.end()) opened.push_back(n);
    }
    std::vector<int16_t> openedTraces;
    for (const int16_t n : opened) openedTraces.push_back(WavWindowActiveTrace(n));
    EXPECT_EQ(shownTimes(openedTraces), shown);
    for (const int16_t n : opened) WindowClose(n);
  };
  const int16_t n = trendWindow(true);
  ASSERT_NE(n, 0);
  expectCopyAsSaved(n);
  clock_->now = [now = clock_->now] { return now().addSecs(3600); };
  ASSERT_EQ(ZkrRestoreLog(MetRecorderFileName()), -1);
  const int16_t restored = openWindows().back();
  ASSERT_NE(restored, n);
  expectCopyAsSaved(restored);
}

// A trend opened from a table or a container shows at each cursor the time
// of day of the reading under it: its first reading's at the time its data
// block shows, which is the time it showed before it was saved, and each
// later one its X after that. A table and a container date it as the
// logging did, when its first reading was taken, to the whole second the
// data block shows; the short trend (4 points) and the long one (31) end
// between whole seconds.
TEST_F(WindowRoundTripTest, ATrendsCursorsTellTheTimeOfDayOfTheReadingsUnderThem) {
  const auto seconds = [](const QString& time) {
    const QStringList parts = time.split(u':');
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
  };
  const auto shownStart = [&](int16_t t) {
    return seconds(WavDataBlockTexts(t, false, 1, true).text[2].mid(2));
  };
  const struct {
    const char* name;
    int16_t type;
    int updates;
  } cases[] = {{"run.csv", kFileTypeTable, 30},
               {"run.txt", kFileTypeTable, 30},
               {"run.zkf", 0, 30},
               {"short.csv", kFileTypeTable, 3}};
  for (const auto& [name, type, updates] : cases) {
    SCOPED_TRACE(name);
    const int16_t n = trendWindow(false, updates);
    ASSERT_NE(n, 0);
    // Each trace against its own: the traces of a window made here are
    // dated as each was made, a second apart when a second ends between.
    std::vector<int> started;
    WavForEachTrace(n, [&](int16_t t, const WvTrace&) { started.push_back(shownStart(t)); });
    ASSERT_EQ(started.size(), 2U);
    ASSERT_TRUE(saveAs(pathOf(name), n, type));
    WindowModifiedSet(false, n);
    freshStart();
    EXPECT_EQ(FileOpenByExt(pathOf(name), true), -1);
    std::vector<int16_t> traces;
    for (const int16_t w : openWindows()) {
      WindowCursorsSet(true, w);
      WavForEachTrace(w, [&](int16_t t, const WvTrace&) { traces.push_back(t); });
    }
    ASSERT_EQ(traces.size(), started.size());
    for (std::size_t i = 0; i < traces.size(); ++i) {
      const int16_t t = traces[i];
      const WvRecord& rec = *WavTraceShownRecord(t);
      ASSERT_GE(rec.points, updates);
      EXPECT_EQ(shownStart(t), started[i]) << "trace " << i;
      for (const int32_t point : {0, std::min(7, rec.points - 1), rec.points - 1}) {
        const double x = libzksignal::WvPntXval(point, &rec);
        QString unit;
        const QString text = WavCursorXText(t, rec, x, unit);
        const qsizetype open = text.indexOf(u'(');
        ASSERT_GT(open, 0) << text.toStdString();
        const int clock = seconds(text.mid(open + 1, text.size() - open - 2));
        EXPECT_EQ(clock, (started[i] + static_cast<int>(std::lround(x - rec.xStart))) % 86400)
            << "trace " << i << ", point " << point << ": " << text.toStdString();
      }
    }
    closeAll();
    resetMeter();
  }
}

// A trend of readings that came with different digits (an auto-ranging
// meter) writes each reading with the digits it came with, in Copy Data
// and in the .CSV and .TXT it saves: none padded to the finest of them,
// none rounded to the coarsest.
TEST_F(WindowRoundTripTest, ATrendsTablesWriteEachReadingWithTheDigitsItCameWith) {
  ScopedHooks<ClipboardHooks> copy{clipboardHooks()};
  copy->saveTable = [](const QString& path, int16_t w) {
    return CsvSaveTxt(path, listOf({w}), TableMode::kCopy);
  };
  const QStringList replies{"+3.000E-03", "+0.3E-03", "+20.00E+00", "+230.0E+00", "+1.2345E-03"};
  const int16_t n = trendOfReplies(replies);
  ASSERT_GT(n, 0);
  // The Y fields of a table's last sample rows, one a reading.
  const auto samples = [&](const QString& text, QChar separator) {
    QStringList rows = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& row : rows.mid(std::max<qsizetype>(0, rows.size() - replies.size()))) {
      const QStringList fields = row.split(separator);
      out << (fields.size() >= 2 ? fields[1].trimmed() : row);
    }
    return out.join(u' ').toStdString();
  };
  const std::string expected = "3.000E-03 3.E-04 2.000E+01 2.300E+02 1.2345E-03";
  ASSERT_TRUE(ClipCopyData(n));
  EXPECT_EQ(samples(QGuiApplication::clipboard()->text(), u'\t'), expected) << "Copy Data";
  for (const auto& [name, separator] :
       {std::pair{"run.txt", QChar(u'\t')}, std::pair{"run.csv", settings::IniListSep()}}) {
    ASSERT_TRUE(saveAs(pathOf(name), n, kFileTypeTable));
    QFile file(pathOf(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(samples(QString::fromLatin1(file.readAll()), separator), expected) << name;
  }
  {
    QFile copied(pathOf("copied.txt"));
    ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
    copied.write(QGuiApplication::clipboard()->text().toLatin1());
  }
  ASSERT_TRUE(saveAs(pathOf("run.zkf"), n, 0));
  WindowModifiedSet(false, n);
  // The texts of a window's points, as the cursor box shows them, then its
  // data block's Maximum and Minimum (the micro sign as "u" here).
  const auto shown = [](const QString& value, const QString& unit) {
    QString text = unit.isEmpty() ? value : value + u' ' + unit;
    return text.replace(QChar(0xB5), u'u').toStdString();
  };
  const auto textsOf = [&](int16_t w) {
    const int16_t t = WavWindowActiveTrace(w);
    const WvRecord& rec = *WavTraceShownRecord(t);
    const std::vector<int32_t> levels = WavCurveRead(rec.curves[0]).levels;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      QString unit;
      const double x = libzksignal::WvPntXval(static_cast<int32_t>(i), &rec);
      texts.push_back(shown(WavScalePointText(levels[i], 0, x, t, unit), unit));
    }
    const DataBlockTexts block = WavDataBlockTexts(t, false, 1, true);
    texts.push_back("Maximum " + shown(block.value[8], block.unit[8]));
    texts.push_back("Minimum " + shown(block.value[9], block.unit[9]));
    return texts;
  };
  // The values near each other at one prefix, each with its own digits:
  // 0.3 mV beside 1.2345 mV and 3.000 mV.
  const std::vector<std::string> live = textsOf(n);
  EXPECT_EQ(live, (std::vector<std::string>{"3.000 mV", "0.3 mV", "20.00 V", "230.0 V", "1.2345 mV",
                                            "Maximum 230.0 V", "Minimum 0.3 mV"}));
  // Each file opened alone.
  const auto reopened = [&](const char* name) {
    freshStart();
    EXPECT_EQ(FileOpenByExt(pathOf(name), true), -1);
    return openWindows().size() == 1 ? textsOf(openWindows().front()) : std::vector<std::string>{};
  };
  // A table opened again shows the digits each cell holds, none padded to
  // the finest whatever the step the levels share, at the prefixes the
  // window showed: a cell's exponent is the notation of its writer. And it
  // is written again as it was.
  for (const char* name : {"run.txt", "copied.txt", "run.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(reopened(name), live);
    ASSERT_EQ(openWindows().size(), 1U);
    const int16_t w = openWindows().front();
    ASSERT_TRUE(saveAs(pathOf("again.csv"), w, kFileTypeTable));
    QFile again(pathOf("again.csv"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(samples(QString::fromLatin1(again.readAll()), settings::IniListSep()), expected)
        << "saved again";
    WindowModifiedSet(false, w);
    closeAll();
  }
  // A container keeps the levels alone: each value shows the digits of the
  // trace's one step, at the prefix it showed in the window.
  EXPECT_EQ(reopened("run.zkf"),
            (std::vector<std::string>{"3.0000 mV", "0.3000 mV", "20.0000000 V", "230.0000000 V", "1.2345 mV",
                                      "Maximum 230.0000000 V", "Minimum 0.3000 mV"}));
  closeAll();
}

}  // namespace
}  // namespace zk::testing
