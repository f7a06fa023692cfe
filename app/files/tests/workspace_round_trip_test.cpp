// A workspace of windows of the kinds that have files saved into one
// container (and the screens into a sheet file of their own), every window
// closed, and the file opened again: the same windows come back with their
// records, colours, titles, descriptions and links.
#include <QFile>
#include <cstring>

#include "files/container/zkf_save.h"
#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/files_fixture.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "screen/views/screen_form.h"
#include "services/core/binding/zkbase_exports.h"
#include "windows/description/descr_window.h"

namespace zk::testing {
namespace {

constexpr int16_t kSheetFile = 2;

struct ScreenSnapshot {
  int16_t type = 0;
  QString titleTemplate;
  std::vector<QString> description;
  int32_t colBg = 0, colTx = 0;
  QByteArray hpgl;
  int16_t pageCount = 0, currentRelative = 0;
  std::vector<QByteArray> pages;
  QImage picture;
  bool operator==(const ScreenSnapshot&) const = default;
};

QByteArray blockBytes(uint32_t block, int32_t length) {
  const void* p = libzkbase::MemLock(block);
  QByteArray bytes = p ? QByteArray(static_cast<const char*>(p), length) : QByteArray();
  libzkbase::MemUnlock(block);
  return bytes;
}

ScreenSnapshot screenOf(int16_t n) {
  const ScreenRecord& r = *ScrRecordOf(n);
  ScreenSnapshot s;
  s.type = r.type;
  s.titleTemplate = WindowTitleTemplate(n);
  for (int16_t line = 1; line <= WindowDescrLineCount(n); ++line)
    s.description.push_back(WindowDescrLine(n, line));
  s.colBg = r.colBg;
  s.colTx = r.colTx;
  if (r.type == SCR_TYPE_HPGL) s.hpgl = blockBytes(r.hpglText, r.hpglLength);
  if (r.type == SCR_TYPE_SCREEN) {
    s.pageCount = r.pageCount;
    s.currentRelative = static_cast<int16_t>(r.currentPage - r.firstPage);
    for (int16_t p = r.firstPage; p < r.firstPage + r.pageCount; ++p)
      s.pages.push_back(blockBytes(r.pages[p].pixels, r.pages[p].width * r.pages[p].height));
  }
  if (r.type == SCR_TYPE_PICTURE)
    s.picture = ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32);
  return s;
}

class WorkspaceTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    KindRegister(std::make_shared<ScreenKind>());
  }
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(pathOf(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  int16_t lastScreen() { return windowsOfKind(kKindScreen).back(); }

  // A picture window (from a BMP a waveform window was saved as), an HPGL
  // drawing and an instrument screen of three pages, the second shown.
  std::vector<int16_t> screens(int16_t pictureOf) {
    QString bmp = pathOf("shot.bmp");
    EXPECT_TRUE(FileSaveByExt(bmp, kFileTypePicture, listOf({pictureOf}), false));
    EXPECT_EQ(FileOpenByExt(bmp, true), -1);
    const int16_t picture = lastScreen();
    WindowDescrLineStore("picture line", picture, 1);
    WindowDescrLineCountStore(1, picture);
    DescrLoadLines(picture);

    writeFile("plot.hgl", "IN;SP1;PU0,0;PD4000,3000;SP2;PD0,3000;");
    EXPECT_NE(FileOpenByExt(pathOf("plot.hgl"), true), 0);
    const int16_t hpgl = lastScreen();
    WindowTitleTemplateStore("Plot <Date>", hpgl);

    EXPECT_EQ(FileOpenByExt(bmp, true), -1);
    const int16_t pages = lastScreen();
    ScreenRecord& r = *ScrRecordOf(pages);
    r.type = SCR_TYPE_SCREEN;
    r.firstPage = 97;
    r.pageCount = 3;
    r.currentPage = 98;
    for (int16_t p = 97; p < 100; ++p) {
      ScreenPage& page = r.pages[p];
      page.width = 240;
      page.height = 240;
      page.colourMode = 0;
      EXPECT_EQ(libzkbase::GenElemsAlloc(&page.pixels, 240 * 240, 1, 0), 0);
      auto* pixels = static_cast<uint8_t*>(libzkbase::GenElemsLock(&page.pixels));
      for (int i = 0; i < 240 * 240; ++i) pixels[i] = static_cast<uint8_t>((i / 240 + i % 240 + p) % 3);
      libzkbase::GenElemsUnlock(&page.pixels);
    }
    return {picture, hpgl, pages};
  }
  std::vector<ScreenSnapshot> screenSnapshots() {
    std::vector<ScreenSnapshot> out;
    for (const int16_t n : windowsOfKind(kKindScreen)) out.push_back(screenOf(n));
    return out;
  }
  std::vector<WaveformSnapshot> waveformSnapshots() {
    std::vector<WaveformSnapshot> out;
    for (const int16_t n : windowsOfKind(kKindWaveform)) out.push_back(snapshotOf(n));
    return out;
  }
};

TEST_F(WorkspaceTest, AContainerOfEveryKindOpensAgainAsTheSameWindows) {
  const int16_t a = waveformWindow({rampTrace(400), rampTrace(300), rampTrace(200)});
  WindowDescrLineStore("three traces", a, 1);
  WindowDescrLineCountStore(1, a);
  DescrLoadLines(a);
  const std::vector<int16_t> shown = screens(a);
  const int16_t b = waveformWindow({rampTrace(800)}, 2);
  WindowLink(a, b);
  const std::vector<WaveformSnapshot> waveforms = waveformSnapshots();
  const std::vector<ScreenSnapshot> before = screenSnapshots();
  ASSERT_EQ(before.size(), 3u);
  std::vector<int16_t> all{a};
  all.insert(all.end(), shown.begin(), shown.end());
  all.push_back(b);

  QString path = pathOf("bench.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(all), false));
  ASSERT_EQ(path, pathOf("bench.zkf"));
  EXPECT_TRUE(WindowAllSaved());
  closeAll();
  ASSERT_EQ(WindowCountOfKind(0), 0);

  EXPECT_EQ(FileOpenByExt(pathOf("bench.zkf"), true), -1);
  EXPECT_EQ(waveformSnapshots(), waveforms);
  EXPECT_EQ(screenSnapshots(), before);
  const std::vector<int16_t> loaded = windowsOfKind(kKindWaveform);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(WindowLinkedGet(loaded[0]), loaded[1]);
  EXPECT_TRUE(WindowAllSaved());
  EXPECT_TRUE(box.requests().empty());
}

TEST_F(WorkspaceTest, ScreensSavedIntoASheetFileOpenAgainAndADamagedOneLeavesTheOpenWindows) {
  const int16_t a = waveformWindow({rampTrace(100)});
  const std::vector<int16_t> shown = screens(a);
  const std::vector<ScreenSnapshot> before = screenSnapshots();
  ZkFileObject file(kSheetFile);
  ASSERT_TRUE(ZksSave(file.get(), pathOf("screens.zks"), listOf(shown)));
  for (const int16_t n : shown) WindowClose(n);

  EXPECT_EQ(FileOpenByExt(pathOf("screens.zks"), true), -1);
  EXPECT_EQ(screenSnapshots(), before);

  QFile in(pathOf("screens.zks"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray good = in.readAll();
  const WaveformSnapshot kept = snapshotOf(a);
  const std::size_t screensOpen = windowsOfKind(kKindScreen).size();
  for (const qsizetype cut : {good.size() / 4, good.size() / 2, good.size() - 3}) {
    writeFile("cut.zks", good.left(cut));
    const std::size_t messages = box.requests().size();
    EXPECT_EQ(FileOpenByExt(pathOf("cut.zks"), true), 0) << cut;
    EXPECT_GT(box.requests().size(), messages) << cut;
    EXPECT_EQ(snapshotOf(a), kept);
    std::vector<int16_t> now = windowsOfKind(kKindScreen);
    // Sections read whole before the damage stay open; the rest is closed.
    while (now.size() > screensOpen) {
      WindowClose(now.back());
      now.pop_back();
    }
  }
}

}  // namespace
}  // namespace zk::testing
