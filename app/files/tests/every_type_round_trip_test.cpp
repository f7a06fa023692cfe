// One table of round trips through the whole program: a window of every
// kind (a waveform of an instrument's resolution, a trend of readings that
// came with different digits, a spectrum, a screen of pages, a picture, an
// HPGL drawing, a setup), described with no line, one line and three lines
// (the middle one empty), saved as every type Save As offers it, as the
// curve or sheet file its kind goes to, and copied with Copy Data (the
// clipboard's text kept as a .TXT file); opened through File > Open's
// dispatch in a fresh start; saved again by the program over the same file
// and opened once more. Each time the window shows the texts the live one
// showed, read from what it draws (caption, graph, data block, axis labels,
// cursor box, description band), or less only where its file type keeps
// less: a picture file keeps the picture a copy draws, a container and a
// curve file keep a trend's levels (each value at the trace's one step), a
// table keeps no cursors (they are placed again where they stood). Every
// table goes once more through a spreadsheet that saves it back in each of
// its manners (spreadsheet_resave.h), is opened, saved again by the
// program and opened again: the same values and texts.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "files/curve/cur_save.h"
#include "files/paths/last_path.h"
#include "files/paths/zk_file_object.h"
#include "files/saveas/save_as_offer.h"
#include "files/sheet/zks_save.h"
#include "files/table/table_export.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/spreadsheet_resave.h"
#include "files/tests/workspace_fixture.h"
#include "meter/fetch/reading_values.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/texts/ansi_text.h"
#include "waveform/data/point_values.h"
#include "waveform/views/cursor_box.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"
#include "windows/registry/kind_registry.h"
#include "windows/titles/window_titles.h"

namespace zk::testing {
namespace {

constexpr int16_t kCurveFile = 1;
constexpr int16_t kSheetFile = 2;

// The file types of the table: those Save As writes by extension, the
// curve and sheet files, and Copy Data's text kept as a .TXT file.
enum class Type { kZkf, kCur, kZks, kCsv, kTxt, kBmp, kPcx, kCopy };

struct TypeName {
  Type type;
  const char* extension;
};
constexpr TypeName kTypes[] = {{Type::kZkf, "zkf"}, {Type::kCur, "cur"}, {Type::kZks, "zks"},
                               {Type::kCsv, "csv"}, {Type::kTxt, "txt"}, {Type::kBmp, "bmp"},
                               {Type::kPcx, "pcx"}, {Type::kCopy, "txt"}};

const char* extensionOf(Type type) {
  for (const TypeName& t : kTypes)
    if (t.type == type) return t.extension;
  return "";
}

bool isTable(Type type) { return type == Type::kCsv || type == Type::kTxt || type == Type::kCopy; }
bool isPicture(Type type) { return type == Type::kBmp || type == Type::kPcx; }

QChar separatorOf(Type type) { return type == Type::kCsv ? settings::IniListSep() : QChar(u'\t'); }

// A waveform of a millivolt probe at 10 uV a level, its values either side
// of 1 mV, as an instrument's input reads them.
sim::Trace millivoltTrace() {
  sim::Trace t = rampTrace(0);
  t.yZero = {0, 0};
  t.yPerLevel = {10, -6};
  for (int i = 0; i < 300; ++i) t.values.push_back((i * 7) % 201 - 100);
  return t;
}

// The readings of an auto-ranging meter, each with the digits it came with.
const QStringList kReplies{"+3.000E-03", "+0.3E-03", "+20.00E+00", "+230.0E+00", "+1.2345E-03"};

// The values a waveform window holds, as a table prints them: per trace,
// each point's X and Y of the shown record's curves.
std::vector<std::string> valuesOf(int16_t n) {
  std::vector<std::string> out;
  if (WindowKindOf(n) != kKindWaveform) return out;
  WavForEachTrace(n, [&](int16_t t, const WvTrace&) {
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr) return;
    for (int c = 0; c < 3; ++c) {
      if (rec->curves[c].count == 0) continue;
      const CurveSamples read = WavCurveRead(rec->curves[c]);
      for (int32_t k = 0; k < read.size(); ++k) {
        const double x = libzksignal::WvPntXval(read.point(k), rec);
        const double y = read.levels[static_cast<std::size_t>(k)] * rec->yPerLevel + rec->yOffset;
        out.push_back("curve " + std::to_string(c) + " point " + std::to_string(k) + ": " +
                      QString::number(x, 'g', 9).toStdString() + " " +
                      QString::number(y, 'g', 9).toStdString());
      }
    }
  });
  return out;
}

// What a window gives the comparisons: its texts as drawn, its values, and
// the picture a copy of it draws.
struct Seen {
  ShownTexts texts;
  std::vector<std::string> values;
  QImage picture;
};

QImage copyPicture(int16_t n) {
  PictureBox box;
  WindowRenderForCopy(n, box, false);
  return box.picture().convertToFormat(QImage::Format_RGB32);
}

// One file of a row and what it must show once opened.
struct RowFile {
  std::string row;  // kind, lines, type (and the spreadsheet's manner)
  QString path;
  Type type;
  bool resaved = false;  // saved back by a spreadsheet
  // A table of windows that are no waveforms (a spectrum's): a table opens
  // its waveform groups only and tells that it skipped the others.
  bool opensNothing = false;
};

class EveryTypeRoundTripTest : public WorkspaceTest {
 public:
  EveryTypeRoundTripTest() {
    // A table keeps a record's time to the second: the windows are made on
    // a whole second, so that the time their data block shows survives it.
    clock_->now = [] {
      const QDateTime now = QDateTime::currentDateTime();
      return now.addMSecs(-now.time().msec());
    };
    copy_->saveTable = [](const QString& path, int16_t w) {
      return CsvSaveTxt(path, listOf({w}), TableMode::kCopy);
    };
    // The caption the program gives a window, its title with the fields
    // filled in.
    host_->windowTitleText = WindowTitleText;
  }

  struct Kind {
    const char* name;
    int16_t (EveryTypeRoundTripTest::*make)();
  };

  // The makers of the kinds. The waveform shows its cursors (a window of
  // readings shows none).
  int16_t waveform() {
    const int16_t w = waveformWindow({millivoltTrace()});
    showCursors(w, {2e-5, 4.6e-4});
    return w;
  }
  int16_t trend() {
    const int16_t n = trendOfReplies(kReplies);
    EXPECT_GT(n, 0);
    return n;
  }
  int16_t spectrum() {
    const int16_t s = spectrumOf(waveformWindow({rampTrace(512)}));
    if (s == 0) return 0;
    SpView& view = *spectrum::SpViewOf(s);
    view.cursor[0].bar = 3;
    view.cursor[1].bar = 5;
    return s;
  }
  int16_t pages() { return describedPagesScreen(); }
  int16_t picture() { return pictureScreen(waveformWindow({rampTrace(80)})); }
  int16_t hpgl() { return hpglScreen(6); }
  int16_t setup() { return describedSetup(); }

  void showCursors(int16_t w, const std::array<double, 2>& at) {
    WindowCursorsSet(true, w);
    for (std::size_t c = 0; c < 2; ++c) {
      double x = 0;
      EXPECT_TRUE(WavSnapCursor(at[c], w, false, x));
      WavWindow(w)->cursors[c].x = x;
    }
    WindowRedraw(w, true);
  }

  // The window's description set to `lines`; none switches it off.
  void setLines(int16_t n, const std::vector<QString>& lines) {
    if (WindowDescrShown(n) || WindowDescrLineCount(n) > 0) {
      DescrSetLineCount(0, n);
      WindowRedraw(n, true);
    }
    if (!lines.empty()) describe(n, lines);
    WindowRedraw(n, true);
  }

  Seen seenOf(const std::vector<int16_t>& windows) {
    Seen s;
    for (const int16_t n : windows) {
      const ShownTexts texts = drawnTextsOf(n);
      s.texts.insert(s.texts.end(), texts.begin(), texts.end());
      const std::vector<std::string> values = valuesOf(n);
      s.values.insert(s.values.end(), values.begin(), values.end());
    }
    if (windows.size() == 1 && WindowKindOf(windows[0]) == kKindScreen &&
        ScrType(windows[0]) == SCR_TYPE_PICTURE)
      s.picture = ScrFormOf(windows[0])->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32);
    return s;
  }

  // The types a window of this kind is saved as: those Save As offers it,
  // its kind's curve or sheet file, and Copy Data where it copies data.
  static std::vector<Type> typesOf(int16_t n) {
    std::vector<Type> types;
    const SaveAsOffer offer = FileSaveAsOffer(listOf({n}), FileLastPath());
    for (const Type t : {Type::kZkf, Type::kCsv, Type::kTxt, Type::kBmp, Type::kPcx}) {
      if (offer.filter.contains(QStringLiteral("*.") + QString(extensionOf(t)).toUpper())) types.push_back(t);
    }
    const int16_t kind = WindowKindOf(n);
    if (kind == kKindWaveform || kind == kKindSpectrum) types.push_back(Type::kCur);
    if (kind == kKindScreen || kind == kKindSetup) types.push_back(Type::kZks);
    if (KindTraitsOf(kind).copiesData) types.push_back(Type::kCopy);
    return types;
  }

  // The windows saved as `type` at `path` by the program's own writer.
  bool save(Type type, const QString& path, const std::vector<int16_t>& windows) {
    QFile::remove(path);
    switch (type) {
      case Type::kZkf:
        return saveAs(path, windows, 0);
      case Type::kCsv:
      case Type::kTxt:
        return saveAs(path, windows, kFileTypeTable);
      case Type::kBmp:
      case Type::kPcx:
        return saveAs(path, windows, kFileTypePicture);
      case Type::kCur: {
        ZkFileObject file(kCurveFile);
        return CurSaveWindows(file.get(), path, listOf(windows));
      }
      case Type::kZks: {
        ZkFileObject file(kSheetFile);
        return ZksSave(file.get(), path, listOf(windows));
      }
      case Type::kCopy: {
        QString text;
        for (const int16_t n : windows) {
          QGuiApplication::clipboard()->clear();
          if (!ClipCopyData(n)) return false;
          text += QGuiApplication::clipboard()->text();
        }
        QFile kept(path);
        return kept.open(QIODevice::WriteOnly) && kept.write(QByteArray::fromStdString(toAnsi(text))) > 0;
      }
    }
    return false;
  }

  static bool saveAs(const QString& path, const std::vector<int16_t>& windows, int16_t types) {
    QString target = path;
    return FileSaveByExt(target, types, listOf(windows), false) && target == path;
  }

  // The file opened through File > Open's dispatch in a fresh start: the
  // windows it made, nothing told.
  std::vector<int16_t> openFresh(const RowFile& f) {
    freshStart();
    const std::size_t told = box.requests().size();
    EXPECT_EQ(FileOpenByExt(f.path, true), -1) << f.row;
    for (std::size_t i = told; i < box.requests().size(); ++i)
      ADD_FAILURE() << f.row << ": told \"" << box.requests()[i].text.toStdString() << "\"";
    return openWindows();
  }

  // A table keeps no cursors: the user shows them again where they stood.
  // A trend opened from a table is a waveform of its own, no window of
  // readings, and shows its cursor box: its cursors go to the points of
  // the smallest and the largest value.
  void placeCursorsAsLive(const std::vector<int16_t>& windows) {
    for (const int16_t n : windows) {
      if (WindowKindOf(n) != kKindWaveform) continue;
      if (liveCursors_) showCursors(n, *liveCursors_);
      if (readings_) showCursors(n, readings_->x);
    }
  }

  // The cursor box of a trend opened from a table, which its live window
  // of readings did not show, taken out of `texts`: each cursor shows its
  // value as the live data block showed it.
  void expectCursorBoxOfReadings(const RowFile& f, const char* when, ShownTexts& texts) {
    const auto box = std::find(texts.begin(), texts.end(), "drawn:  Cursor Values ");
    if (box == texts.end()) {
      ADD_FAILURE() << f.row << ", " << when << ": no cursor box";
      return;
    }
    const auto end =
        std::find_if(box, texts.end(), [](const std::string& t) { return t.rfind("drawn:", 0) != 0; });
    const ShownTexts drawn(box, end);
    for (std::size_t c = 0; c < 2; ++c) {
      const std::vector<std::string>& value = readings_->shown[c];
      EXPECT_NE(std::search(drawn.begin(), drawn.end(), value.begin(), value.end()), drawn.end())
          << f.row << ", " << when << ": cursor " << c + 1 << " does not show \"" << value[0] << " "
          << value[1] << "\" as the live data block did; the cursor box shows:\n"
          << textsDifference({}, drawn);
    }
    texts.erase(box, end);
  }

  void expectShows(const RowFile& f, const char* when, const Seen& expected, Seen got) {
    if (isPicture(f.type)) {
      EXPECT_TRUE(got.picture == expected.picture)
          << f.row << ", " << when << ": the picture differs from the copy the live window draws ("
          << got.picture.width() << " x " << got.picture.height() << ", live " << expected.picture.width()
          << " x " << expected.picture.height() << ")";
      return;
    }
    if (isTable(f.type) && readings_) expectCursorBoxOfReadings(f, when, got.texts);
    const std::string texts = textsDifference(expected.texts, got.texts);
    EXPECT_TRUE(texts.empty()) << f.row << ", " << when << ": texts differ (- live, + opened):\n" << texts;
    const std::string values = textsDifference(expected.values, got.values);
    EXPECT_TRUE(values.empty()) << f.row << ", " << when << ": values differ (- live, + opened):\n" << values;
  }

  // The row's file opened, compared, saved again by the program over the
  // same file, opened and compared again.
  void checkRow(const RowFile& f, const Seen& expected) {
    if (f.opensNothing) {
      freshStart();
      const std::size_t told = box.requests().size();
      FileOpenByExt(f.path, true);
      EXPECT_TRUE(openWindows().empty()) << f.row << ": opened a window";
      EXPECT_EQ(box.requests().size(), told + 1) << f.row << ": the skipped groups not told once";
      return;
    }
    std::vector<int16_t> opened = openFresh(f);
    if (opened.empty()) {
      ADD_FAILURE() << f.row << ": opened no window";
      return;
    }
    if (isTable(f.type)) placeCursorsAsLive(opened);
    const Seen first = seenOf(opened);
    expectShows(f, f.resaved ? "opened after the spreadsheet" : "opened", expected, first);
    if (!save(f.type, f.path, opened)) {
      ADD_FAILURE() << f.row << ": not saved again";
      return;
    }
    for (const int16_t n : openWindows()) WindowModifiedSet(false, n);
    opened = openFresh(f);
    if (opened.empty()) {
      ADD_FAILURE() << f.row << ": saved again, opened no window";
      return;
    }
    if (isTable(f.type)) placeCursorsAsLive(opened);
    expectShows(f, "saved again and opened", expected, seenOf(opened));
  }

  // The rows of one kind: its window with each description, saved as each
  // of its types (its tables also saved back by a spreadsheet in each
  // manner), each file opened and saved again.
  void runKind(const Kind& kind) {
    const std::vector<std::vector<QString>> descriptions{
        {}, {"First line"}, {"First line", "", "Third line"}};
    for (const std::vector<QString>& lines : descriptions) {
      const std::string head = std::string(kind.name) + ", " + std::to_string(lines.size()) + " lines";
      SCOPED_TRACE(head);
      const int16_t n = (this->*kind.make)();
      ASSERT_NE(n, 0) << head;
      setLines(n, lines);
      Seen live = seenOf({n});
      live.picture = copyPicture(n);
      liveCursors_.reset();
      readings_.reset();
      if (WavWindowShowsReadings(n)) readings_ = readingsOf(n, live.texts);
      if (WavCursorBoxShown(n))
        liveCursors_ = std::array<double, 2>{WavWindow(n)->cursors[0].x, WavWindow(n)->cursors[1].x};
      std::vector<RowFile> files;
      for (const Type type : typesOf(n)) {
        const QString base = QStringLiteral("%1-%2%3")
                                 .arg(kind.name)
                                 .arg(lines.size())
                                 .arg(type == Type::kCopy ? QStringLiteral("-copy") : QString());
        RowFile f{head + ", " +
                      (type == Type::kCopy ? std::string("Copy Data as .txt")
                                           : "." + std::string(extensionOf(type))),
                  pathOf(base + "." + extensionOf(type)), type};
        if (!save(type, f.path, {n})) {
          ADD_FAILURE() << f.row << ": not saved";
          continue;
        }
        f.opensNothing = isTable(type) && WindowKindOf(n) != kKindWaveform;
        files.push_back(f);
        if (!isTable(type) || f.opensNothing) continue;
        QFile written(f.path);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(written.readAll());
        // The numbers' manners with the lines of three, which no number
        // touches; the emptied cells with each description. A trend's
        // readings keep the digits they came with, which General and plain
        // decimals drop (230.0 becomes 230), and a table shows each value
        // with the digits of its cell: a trend goes through the manners
        // that keep every digit.
        std::vector<SheetManner> manners{SheetManner::kEmptiedCells};
        if (lines.size() == 3)
          manners.insert(manners.begin(), {SheetManner::kThreeDigitExponents, SheetManner::kDecimalComma});
        if (lines.size() == 3 && !readings_)
          manners.insert(manners.begin(), {SheetManner::kGeneral, SheetManner::kPlainDecimals});
        for (const SheetManner manner : manners) {
          const QString path =
              pathOf(base + "-" + QString(nameOf(manner)).replace(u' ', u'-') + "." + extensionOf(type));
          QFile sheet(path);
          EXPECT_TRUE(sheet.open(QIODevice::WriteOnly));
          sheet.write(resavedAsSheet(text, separatorOf(type), manner).toLatin1());
          files.push_back({f.row + ", saved back by a spreadsheet in " + nameOf(manner), path, type, true});
        }
      }
      // A container and a curve file keep a trend's levels: what the live
      // window shows with its values known by their levels alone.
      Seen levels = live;
      if (WindowKindOf(n) == kKindWaveform && WavWindowShowsReadings(n)) {
        WavForEachTrace(n, [](int16_t t, const WvTrace&) {
          const WvRecord& rec = *WavTraceShownRecord(t);
          WavPointValuesClear(rec, 0, rec.points);
        });
        levels = seenOf({n});
      }
      for (const int16_t w : openWindows()) WindowModifiedSet(false, w);
      for (const RowFile& f : files) {
        const bool levelsOnly = f.type == Type::kZkf || f.type == Type::kCur;
        checkRow(f, levelsOnly ? levels : live);
      }
      freshStart();
    }
  }

  // The points of a trend's smallest and largest values, and the texts its
  // live data block draws for them.
  struct Readings {
    std::array<double, 2> x;
    std::array<std::vector<std::string>, 2> shown;
  };
  static std::optional<Readings> readingsOf(int16_t n, const ShownTexts& texts) {
    const WvRecord& rec = *WavTraceShownRecord(WavWindowActiveTrace(n));
    const int32_t smallest = WavPointOfSmallestValue(rec);
    const int32_t largest = WavPointOfLargestValue(rec);
    // The data block is drawn last: its Maximum and Minimum rows end the
    // texts drawn, each "= ", the value and its unit.
    const auto end = std::find_if(texts.begin() + 1, texts.end(),
                                  [](const std::string& t) { return t.rfind("drawn:", 0) != 0; });
    if (smallest < 0 || largest < 0 || end - texts.begin() < 7) {
      ADD_FAILURE() << "the trend's extremes are not known";
      return std::nullopt;
    }
    return Readings{{libzksignal::WvPntXval(smallest, &rec), libzksignal::WvPntXval(largest, &rec)},
                    {std::vector<std::string>(end - 2, end), std::vector<std::string>(end - 5, end - 3)}};
  }

  std::optional<std::array<double, 2>> liveCursors_;
  std::optional<Readings> readings_;
  ScopedHooks<ClockHooks> clock_{clockHooks()};
  ScopedHooks<ClipboardHooks> copy_{clipboardHooks()};
};

TEST_F(EveryTypeRoundTripTest, Waveform) { runKind({"waveform", &EveryTypeRoundTripTest::waveform}); }
TEST_F(EveryTypeRoundTripTest, Trend) { runKind({"trend", &EveryTypeRoundTripTest::trend}); }
TEST_F(EveryTypeRoundTripTest, Spectrum) { runKind({"spectrum", &EveryTypeRoundTripTest::spectrum}); }
TEST_F(EveryTypeRoundTripTest, ScreenOfPagesAndPicture) {
  runKind({"pages", &EveryTypeRoundTripTest::pages});
  runKind({"picture", &EveryTypeRoundTripTest::picture});
}
TEST_F(EveryTypeRoundTripTest, DrawingAndSetup) {
  runKind({"hpgl", &EveryTypeRoundTripTest::hpgl});
  runKind({"setup", &EveryTypeRoundTripTest::setup});
}

}  // namespace
}  // namespace zk::testing
