// The description lines a window's band shows are the lines its file held,
// whichever loader read it: a container of every kind, curve and sheet
// files, opened in a fresh start, show them in every window's band, and
// every writer then takes them from there (Copy Data, print, Save As over
// the same file). A window that takes another document shows that
// document's lines: none for a new one, those it typed for an overwrite.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/table/table_export.h"
#include "files/tests/file_bytes.h"
#include "files/tests/workspace_fixture.h"
#include "page/items/window_facts.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/window_copy.h"
#include "windows/description/descr_band.h"
#include "zktest/fake_clock.h"

namespace zk::testing {
namespace {

constexpr int16_t kCurveFile = 1;
constexpr int16_t kSheetFile = 2;

const QStringList kLines{"First line", "", "Third line"};

class DescriptionLoadersTest : public WorkspaceTest {
 protected:
  // The lines typed into the window's emptied boxes as a user types them,
  // the description switched on; the boxes are never left.
  void type(int16_t n, const QStringList& lines) {
    // A description shown already is switched off first, so that the band
    // is laid out anew for the count.
    if (WindowDescrShown(n)) {
      DescrSetLineCount(0, n);
      WindowRedraw(n, true);
    }
    describe(n, std::vector<QString>(static_cast<std::size_t>(lines.size())));
    WindowRedraw(n, true);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      DescrBox* box = DescrBand::of(n)->box(static_cast<int>(i));
      box->setFocus();
      QTest::keyClicks(box, lines[i]);
    }
  }

  // A window of every kind, described: a waveform of two traces, its
  // spectrum, a picture, a drawing, pages, a setup and a trend.
  std::vector<int16_t> describedWorkspace() {
    const int16_t wave = waveformWindow({rampTrace(512), rampTrace(200)});
    std::vector<int16_t> all{wave, spectrumOf(wave)};
    for (const int16_t n : screens(waveformWindow({rampTrace(50)}))) all.push_back(n);
    all.push_back(setupWindow());
    all.push_back(trendWindow());
    for (const int16_t n : all) {
      EXPECT_NE(n, 0);
      if (n != 0) type(n, kLines);
    }
    return all;
  }

  // Opened through File > Open in a fresh start: nothing told, and every
  // window's band shows the lines typed.
  std::vector<int16_t> openFresh(const QString& path, std::size_t windows) {
    freshStart();
    const std::size_t told = box.requests().size();
    EXPECT_EQ(FileOpenByExt(path, true), -1);
    for (std::size_t i = told; i < box.requests().size(); ++i)
      ADD_FAILURE() << "told \"" << box.requests()[i].text.toStdString() << "\"";
    const std::vector<int16_t> opened = openWindows();
    EXPECT_EQ(opened.size(), windows);
    for (const int16_t n : opened)
      EXPECT_EQ(bandOf(n).join(u'|').toStdString(), kLines.join(u'|').toStdString())
          << "window " << n << " of kind " << WindowKindOf(n);
    return opened;
  }

  static int timesIn(const QString& path, const QByteArray& text) {
    return static_cast<int>(bytesOf(path).count(text));
  }

  ScopedHooks<ClipboardHooks> copy_{clipboardHooks()};
};

// A container of every kind, a curve file of the waveform and its
// spectrum, and a sheet of the screens and the setup: each opened in a
// fresh start shows the lines in every band; the waveform's Copy Data and
// every window's printed description hold them; saved again over the same
// file it holds them as often as before, and opens showing them again.
TEST_F(DescriptionLoadersTest, EveryLoaderShowsTheFilesLinesAndEveryWriterKeepsThem) {
  copy_->saveTable = [](const QString& path, int16_t w) {
    return CsvSaveTxt(path, listOf({w}), TableMode::kCopy);
  };
  const std::vector<int16_t> all = describedWorkspace();
  ASSERT_EQ(all.size(), 7u);
  const auto curves = [](const QString& path, const std::vector<int16_t>& windows) {
    ZkFileObject file(kCurveFile);
    return CurSaveWindows(file.get(), path, listOf(windows));
  };
  const auto sheet = [](const QString& path, const std::vector<int16_t>& windows) {
    ZkFileObject file(kSheetFile);
    return ZksSave(file.get(), path, listOf(windows));
  };
  const auto container = [](const QString& path, const std::vector<int16_t>& windows) {
    QString target = path;
    return FileSaveByExt(target, 0, listOf(windows), false) && target == path;
  };
  struct Case {
    const char* file;
    std::vector<int16_t> windows;
    std::function<bool(const QString&, const std::vector<int16_t>&)> save;
  };
  const std::vector<Case> cases{{"every.zkf", all, container},
                                {"graphs.cur", {all[0], all[1]}, curves},
                                {"screens.zks", {all[2], all[3], all[4], all[5]}, sheet}};
  for (const Case& c : cases) ASSERT_TRUE(c.save(pathOf(c.file), c.windows)) << c.file;
  for (const int16_t n : openWindows()) WindowModifiedSet(false, n);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = pathOf(c.file);
    const int written = timesIn(path, "Third line");
    // Every window holds them, a curve section once per curve.
    EXPECT_GE(written, static_cast<int>(c.windows.size()));
    std::vector<int16_t> opened = openFresh(path, c.windows.size());
    for (const int16_t n : opened) {
      EXPECT_EQ(PageWindowFacts(n).descrLines, kLines) << "printed, window " << n;
      if (!KindTraitsOf(WindowKindOf(n)).copiesData) continue;
      QGuiApplication::clipboard()->clear();
      ASSERT_TRUE(ClipCopyData(n)) << "window " << n << " of kind " << WindowKindOf(n);
      // Each group of the table holds them: one per trace, one a spectrum.
      EXPECT_EQ(QGuiApplication::clipboard()->text().count("Third line"),
                std::max<int>(WavWindowTraceCount(n), 1))
          << "copied, window " << n;
    }
    ASSERT_TRUE(c.save(path, opened));
    EXPECT_EQ(timesIn(path, "Third line"), written) << "saved again";
    for (const int16_t n : openWindows()) WindowModifiedSet(false, n);
    openFresh(path, c.windows.size());
  }
}

// A new document in the oldest window of a full kind shows no line of the
// one it replaced, typed and never left included, and writes none: a
// table of a window whose description is the one empty line a new window
// has. A document that overwrites its window keeps the lines typed there.
TEST_F(DescriptionLoadersTest, AWindowThatTakesAnotherDocumentShowsThatDocumentsLines) {
  const int16_t blank = waveformWindow({rampTrace(100)});
  describe(blank, {QString()});
  ASSERT_TRUE(saveAs(pathOf("blank.csv"), blank, kFileTypeTable));
  WindowModifiedSet(false, blank);
  closeAll();
  // A second apart, so that the oldest is the first one made.
  test::FakeClock clock;
  const int16_t capacity = KindTraitsOf(kKindWaveform).capacity;
  std::vector<int16_t> waveforms;
  for (int16_t i = 0; i < capacity; ++i) {
    waveforms.push_back(waveformWindow({rampTrace(20)}));
    clock.advance(1000);
  }
  type(waveforms.front(), {"old trace"});
  {
    test::ScriptedMessageBox yes({kMsgYes});
    ASSERT_EQ(FileOpenByExt(pathOf("blank.csv"), true), -1);
  }
  ASSERT_EQ(WindowCountOfKind(kKindWaveform), capacity);
  // The lines a copy or a print draws, and a writer takes.
  EXPECT_EQ(DescrShownLines(waveforms.front()), QStringList{QString()});
  EXPECT_TRUE(saveAs(pathOf("again.zkf"), waveforms.front(), 0));
  EXPECT_EQ(timesIn(pathOf("again.zkf"), "old trace"), 0);
  for (const int16_t n : openWindows()) WindowModifiedSet(false, n);
  closeAll();

  // An overwrite: the same fetch again into the window that holds it.
  const int16_t w = waveformWindow({rampTrace(100)});
  type(w, {"kept line"});
  bool overwrite = true;
  const std::array<int16_t, 1> sources{0};
  ASSERT_EQ(WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, w, sources), w);
  EXPECT_TRUE(overwrite);
  WindowRedraw(w, true);
  EXPECT_EQ(bandOf(w), QStringList{"kept line"});
  EXPECT_EQ(DescrShownLines(w), QStringList{"kept line"});
}

}  // namespace
}  // namespace zk::testing
