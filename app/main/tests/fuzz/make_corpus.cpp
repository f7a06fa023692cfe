// Writes the seeds of the open_file target (each the type's byte of
// open_types.h, then the file): files the program's own writers make of the
// windows the file tests build (workspace_fixture.h), at the sizes of real
// use and smaller ones, which a fuzzer runs through faster:
// - every kind of window in one container, with traces of 54000 points and
//   of a few hundred;
// - a sheet of screens (a picture, a drawing, pages) and a setup;
// - curve files of waveforms and a spectrum;
// - tables of a waveform window, of a spectrum and of a trend;
// - small tables of two windows (four groups), of two waveforms and an
//   envelope (the last group of two curves) with the empty description
//   line of a new window, and one whose date cannot be read;
// - waveform windows whose graph sizes lie past the bound, in a curve file
//   and a container;
// - pictures of a screen window (BMP, also with the 12-byte header, and PCX
//   with its description), bitmaps of every form the reader takes
//   (bitmap_seeds.h), a picture larger than the display as BMP and PCX,
//   drawings;
// - a sheet and a container of screens and a setup in windows of several
//   sizes;
// - the setup files and reading logs among those modules' fuzz seeds that
//   open, and the curve library's seeds but its longest (older versions,
//   its sample windows).
// The windows are made in GoogleTest fixtures, so that the writer runs
// those as the file tests do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QtEndian>
#include <clocale>
#include <string>
#include <tuple>

#include "files/curve/cur_errors.h"
#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/workspace_fixture.h"
#include "main/tests/fuzz/bitmap_seeds.h"
#include "main/tests/fuzz/open_types.h"
#include "windows/lifecycle/window_layout.h"
#include "zkfuzz/corpus.h"
#include "zkfuzz/hpgl_drawing.h"
#include "zktest/private_user_folders.h"

namespace zk::testing {
namespace {

std::string seedFolder;

// The trace length of a real run.
constexpr int kLongest = 54000;

// The seed of a file of `type`.
bool putFile(const std::string& type, const std::string& name, const QByteArray& bytes) {
  return zkfuzz::putSeed(seedFolder, type + "-" + name,
                         std::string(1, fuzz::OpenTypeByte(type)) + bytes.toStdString());
}

QByteArray bytesOf(const QString& path) {
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A table the program wrote whose first date (the fourth line) begins
// with a letter: a date no reader can take.
QByteArray withDateDamaged(const QByteArray& table) {
  QList<QByteArray> lines = table.split('\n');
  if (lines.size() < 4) return {};
  // After the caption's closing quote and the separator.
  const qsizetype caption = lines[3].indexOf('"', lines[3].indexOf('"') + 1);
  if (caption < 0 || caption + 2 > lines[3].size()) return {};
  lines[3].insert(caption + 2, 'z');
  return lines.join('\n');
}

// A bitmap with the 40-byte header and 24-bit pixels rewritten with the
// 12-byte header of the oldest bitmaps (16-bit sizes, no compression); the
// rows stay as they are. Empty for another bitmap.
QByteArray withCoreHeader(const QByteArray& bmp) {
  constexpr qsizetype kFileHeader = 14;
  if (bmp.size() < kFileHeader + 40 || qFromLittleEndian<uint32_t>(bmp.constData() + 14) != 40 ||
      qFromLittleEndian<uint16_t>(bmp.constData() + 28) != 24)
    return {};
  const uint32_t pixels = qFromLittleEndian<uint32_t>(bmp.constData() + 10);
  const int32_t width = qFromLittleEndian<int32_t>(bmp.constData() + 18);
  const int32_t height = qFromLittleEndian<int32_t>(bmp.constData() + 22);
  QByteArray out(kFileHeader + 12, '\0');
  char* h = out.data();
  h[0] = 'B';
  h[1] = 'M';
  qToLittleEndian<uint32_t>(static_cast<uint32_t>(out.size() + bmp.size() - pixels), h + 2);
  qToLittleEndian<uint32_t>(static_cast<uint32_t>(out.size()), h + 10);
  qToLittleEndian<uint32_t>(12, h + 14);
  qToLittleEndian<int16_t>(static_cast<int16_t>(width), h + 18);
  qToLittleEndian<int16_t>(static_cast<int16_t>(height), h + 20);
  qToLittleEndian<uint16_t>(1, h + 22);
  qToLittleEndian<uint16_t>(24, h + 24);
  return out + bmp.mid(pixels);
}

class OpenFileSeeds : public WorkspaceTest {
 protected:
  // The file the windows were saved as, as the seed `name` of its type.
  void put(const QString& file, const std::string& name) {
    const QByteArray bytes = bytesOf(pathOf(file));
    ASSERT_FALSE(bytes.isEmpty()) << file.toStdString();
    ASSERT_TRUE(putFile(QFileInfo(file).suffix().toStdString(), name, bytes));
  }
  // The windows saved through File > Save As's dispatch.
  void saveAs(const QString& file, int16_t types, const std::vector<int16_t>& windows) {
    QString path = pathOf(file);
    ASSERT_TRUE(FileSaveByExt(path, types, listOf(windows), false)) << file.toStdString();
    ASSERT_EQ(path, pathOf(file));
  }
  void saveCurves(const QString& file, const std::vector<int16_t>& windows) {
    ZkFileObject curves(kFileKindCurve);
    ASSERT_TRUE(CurSaveWindows(curves.get(), pathOf(file), listOf(windows)));
  }
  void saveSheet(const QString& file, const std::vector<int16_t>& windows) {
    ZkFileObject sheet(kFileKindSheet);
    ASSERT_TRUE(ZksSave(sheet.get(), pathOf(file), listOf(windows)));
  }

  // A workspace of every kind, as the round trip saves it: waveforms with
  // cursors, a spectrum of one, a picture, a drawing, a screen of pages, a
  // setup and a trend; traces of `points`.
  struct Workspace {
    int16_t waveform = 0, spectrum = 0, picture = 0, drawing = 0, pages = 0, setup = 0, trend = 0, single = 0;
    std::vector<int16_t> all() const {
      return {waveform, spectrum, picture, drawing, pages, setup, trend, single};
    }
    std::vector<int16_t> sheet() const { return {picture, drawing, pages, setup}; }
  };
  Workspace workspace(int points) {
    Workspace w;
    w.waveform = points == 0 ? cursorWindow()
                             : waveformWindow({rampTrace(points), rampTrace(points), rampTrace(points)});
    WindowCursorsSet(true, w.waveform);
    w.spectrum = spectrumOfActive(w.waveform);
    const std::vector<int16_t> shown = screens(w.waveform);
    w.picture = shown[0];
    w.drawing = shown[1];
    w.pages = shown[2];
    w.setup = describedSetup();
    w.trend = trendWindow();
    w.single = waveformWindow({rampTrace(points == 0 ? 800 : points)});
    for (const int16_t n : w.all()) EXPECT_NE(n, 0);
    return w;
  }
};

TEST_F(OpenFileSeeds, EveryTypeOfAWorkspaceOfEveryKind) {
  const Workspace w = workspace(0);
  ASSERT_FALSE(HasFailure());
  saveAs("every-kind.zkf", 0, w.all());
  put("every-kind.zkf", "every-kind");
  saveAs("waveform.zkf", 0, {w.waveform});
  put("waveform.zkf", "one-waveform");
  saveSheet("screens.zks", w.sheet());
  put("screens.zks", "screens-and-setup");
  saveCurves("curves.cur", {w.waveform, w.spectrum, w.single});
  put("curves.cur", "waveforms-and-spectrum");
  for (const auto& [window, name] : std::vector<std::pair<int16_t, std::string>>{
           {w.waveform, "waveform"}, {w.spectrum, "spectrum"}, {w.trend, "trend"}}) {
    for (const char* type : {"csv", "txt"}) {
      const QString file = QString::fromStdString(name) + "." + type;
      saveAs(file, kFileTypeTable, {window});
      put(file, name);
    }
  }
  // The picture of a screen of pages as the program writes it, the BMP
  // also with the oldest header.
  saveAs("pages.bmp", kFileTypePicture, {w.pages});
  put("pages.bmp", "screen");
  const QByteArray core = withCoreHeader(bytesOf(pathOf("pages.bmp")));
  ASSERT_FALSE(core.isEmpty());
  ASSERT_TRUE(putFile("bmp", "screen-12-byte-header", core));
  saveAs("pages.pcx", kFileTypePicture, {w.pages});
  put("pages.pcx", "screen");
  saveAs("picture.pcx", kFileTypePicture, {w.picture});
  put("picture.pcx", "picture");
  saveAs("drawing.hgl", kFileTypeDrawing, {w.drawing});
  put("drawing.hgl", "drawing");
  // The screens and the setup in windows of sizes of their own.
  int step = 0;
  for (const int16_t n : w.sheet()) {
    WindowGeometryRestore(
        WindowGeometryMake(10 + 40 * step, 10 + 30 * step, 260 + 90 * step, 180 + 70 * step, 0, 0, 0, 0), n);
    ++step;
  }
  saveSheet("sized.zks", w.sheet());
  put("sized.zks", "screens-and-setup-sized");
  saveAs("sized.zkf", 0, w.sheet());
  put("sized.zkf", "screens-and-setup-sized");
}

// Small files of the types whose seeds above are large, which a fuzzer
// runs through many times faster: a small picture as PCX, alone in a sheet
// and a container, with a setup.
TEST_F(OpenFileSeeds, SmallPicturesSheetsAndContainers) {
  for (const auto& [name, bytes] : fuzz::BitmapSeeds()) {
    if (name == "24-bit") writeFile("small.bmp", bytes);
  }
  const int16_t picture =
      openedScreen("the small picture", [&] { return FileOpenByExt(pathOf("small.bmp"), true) != 0; });
  const int16_t setup = describedSetup();
  ASSERT_FALSE(HasFailure());
  saveAs("small.pcx", kFileTypePicture, {picture});
  put("small.pcx", "small-picture");
  saveSheet("small.zks", {picture, setup});
  put("small.zks", "small-picture-and-setup");
  saveAs("small.zkf", 0, {picture, setup});
  put("small.zkf", "small-picture-and-setup");
  // The same windows as large as a file may make them here: twice this
  // program's display, which is larger than the fuzz target's, so that the
  // target's program must bring them down to its own bound; a changed byte
  // takes them further.
  for (const int16_t n : {picture, setup})
    WindowGeometryRestore(WindowGeometryMake(0, 0, 32767, 32767, 0, 0, 0, 0), n);
  saveSheet("largest.zks", {picture, setup});
  put("largest.zks", "small-picture-and-setup-at-the-bound");
  saveAs("largest.zkf", 0, {picture, setup});
  put("largest.zkf", "small-picture-and-setup-at-the-bound");
}

TEST(OpenFileOtherSeeds, BitmapsOfEveryForm) {
  for (const auto& [name, bytes] : fuzz::BitmapSeeds()) ASSERT_TRUE(putFile("bmp", name, bytes)) << name;
  for (const auto& [type, bytes] : fuzz::PicturesLargerThanTheDisplay())
    ASSERT_TRUE(putFile(type, "larger-than-the-display", bytes)) << type;
}

// A trace of two levels a point (the least and the most of each), which a
// table writes as an Envelope group of two curves.
sim::Trace envelopeTrace(int points) {
  sim::Trace t = rampTrace(points);
  t.format = 0xC1;
  t.values.clear();
  for (int i = 0; i < points; ++i) {
    t.values.push_back(i % 40 - 30);
    t.values.push_back(i % 40 - 10);
  }
  return t;
}

// Tables of a few points a group, so that a fuzzer's changes fall on their
// header rows often: two windows in one table (four groups side by side),
// two waveforms and an envelope, whose last group holds two curves, with
// the empty description line of a new window, and one group whose date
// cannot be read.
TEST_F(OpenFileSeeds, SmallTablesOfSeveralGroupsAndADamagedDate) {
  const int16_t waveform = waveformWindow({rampTrace(40), rampTrace(40, 10)});
  const int16_t trend = trendWindow();
  const int16_t single = waveformWindow({rampTrace(30)});
  const int16_t envelope = waveformWindow({rampTrace(20), rampTrace(15, 10), envelopeTrace(20)});
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(WavWindowTraceCount(envelope), 3);
  // The one empty line of a new window's description: the table holds
  // Description rows of empty texts.
  describe(envelope, {QString()});
  for (const char* type : {"csv", "txt"}) {
    const QString file = QStringLiteral("four-groups.") + type;
    saveAs(file, kFileTypeTable, {waveform, trend});
    put(file, "two-windows-four-groups");
    const QString enveloped = QStringLiteral("envelope.") + type;
    saveAs(enveloped, kFileTypeTable, {envelope});
    ASSERT_TRUE(bytesOf(pathOf(enveloped)).contains(LangText(11022).toLatin1()));
    put(enveloped, "waveform-and-envelope");
    const QString one = QStringLiteral("one.") + type;
    saveAs(one, kFileTypeTable, {single});
    const QByteArray damaged = withDateDamaged(bytesOf(pathOf(one)));
    ASSERT_FALSE(damaged.isEmpty());
    ASSERT_NE(damaged, bytesOf(pathOf(one)));
    ASSERT_TRUE(putFile(type, "date-damaged", damaged));
  }
}

// A waveform window whose graph and base sizes are as large as a file may
// make them where the seeds are written: the target's program must bring
// the frame made to such a graph within its own bound.
TEST_F(OpenFileSeeds, WaveformGraphsPastTheBound) {
  const int16_t waveform = waveformWindow({rampTrace(60), rampTrace(60)});
  ASSERT_FALSE(HasFailure());
  WindowGeometryRestore(WindowGeometryMake(0, 0, 32767, 32767, 32767, 32767, 32767, 32767), waveform);
  saveCurves("graphs.cur", {waveform});
  put("graphs.cur", "waveform-graph-at-the-bound");
  saveAs("graphs.zkf", 0, {waveform});
  put("graphs.zkf", "waveform-graph-at-the-bound");
}

TEST_F(OpenFileSeeds, ContainersCurvesAndTablesOfARealRunsLength) {
  const Workspace w = workspace(kLongest);
  ASSERT_FALSE(HasFailure());
  saveAs("every-kind.zkf", 0, w.all());
  put("every-kind.zkf", "every-kind-54000");
  saveCurves("curves.cur", {w.waveform, w.single});
  put("curves.cur", "waveforms-54000");
  saveAs("waveform.csv", kFileTypeTable, {w.waveform});
  put("waveform.csv", "three-traces-54000");
  saveAs("waveform.txt", kFileTypeTable, {w.waveform});
  put("waveform.txt", "three-traces-54000");
}

// Files that no window of the program is written as: the drawing of a
// plotter dump's size, the setup files and reading logs among the modules'
// fuzz seeds that open, and the curve library's seeds.
TEST(OpenFileOtherSeeds, DrawingsSetupFilesReadingLogsAndCurveFiles) {
  ASSERT_TRUE(putFile("hgl", "drawing-100k", QByteArray::fromStdString(zkfuzz::hpglDrawing(100 * 1024))));
  const std::vector<std::tuple<QString, std::string, std::vector<QString>>> kept{
      {ZK_SET_FILE_SEEDS, "set", {"m41-empty-block", "p52b", "r31c", "short-item"}},
      {ZK_READING_LOG_SEEDS,
       "zkr",
       {"cut-tail", "edge-shift", "index-out-of-range", "separate-windows", "text-without-end",
        "two-readings"}},
      // Files of every older version and the library's sample windows: a
      // spectrum of a record of two points whose given fundamental lies
      // above half its sample rate, and a trace of no resolution. The
      // traces of 54000 points are among the program's own seeds.
      {ZK_CURVE_FILE_SEEDS,
       "cur",
       {"chain.cur", "longer.cur", "spectrum-3.cur", "spectrum-9.cur", "wave-1.cur", "wave-2.cur",
        "wave-3.cur", "wave-5.cur", "wave-8.cur", "windows.cur"}}};
  for (const auto& [folder, type, names] : kept) {
    for (const QString& name : names) {
      const QByteArray bytes = bytesOf(folder + "/" + name);
      ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
      ASSERT_TRUE(putFile(type, name.toStdString(), bytes));
    }
  }
}

}  // namespace
}  // namespace zk::testing

bool zkfuzz::writeCorpus(const std::string& folder) {
  const zk::test::PrivateUserFolders userFolders;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");
  int argc = 1;
  char name[] = "open_file_corpus";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  zk::testing::seedFolder = folder;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::GTEST_FLAG(brief) = true;
  return RUN_ALL_TESTS() == 0;
}
