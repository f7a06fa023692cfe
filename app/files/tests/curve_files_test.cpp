// Waveform windows through curve files and the curve sections of a
// container: what is saved opens again equal, damaged files say so and
// leave the open windows alone, and the container marks its windows stored
// only once it is in place.
#include <QFile>

#include "files/container/current_file.h"
#include "files/container/zkf_load.h"
#include "files/container/zkf_save.h"
#include "files/curve/cur_errors.h"
#include "files/curve/cur_load.h"
#include "files/curve/cur_save.h"
#include "files/dispatch/open_by_ext.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/link_keys.h"
#include "files/tests/files_fixture.h"
#include "windows/description/descr_window.h"
#include "zktrace.h"

namespace zk::testing {
namespace {

class CurveFilesTest : public FilesTest {
 protected:
  // A workspace: three traces in one window with a description and a
  // title, the second trace active; a second window of one trace with a
  // run of three records.
  std::vector<int16_t> workspace() {
    const int16_t a = waveformWindow({rampTrace(500), rampTrace(300, 10), rampTrace(200)});
    WindowTitleTemplateStore("Bench <Kind>", a);
    WindowDescrLineStore("first line", a, 1);
    WindowDescrLineStore("second line", a, 2);
    WindowDescrLineCountStore(2, a);
    DescrLoadLines(a);
    WavSetActiveTrace(WavTrace(WavWindow(a)->firstTrace)->nextTrace);
    WavScaleSetYTitle("Probe %s", WavWindow(a)->firstTrace, false);
    const int16_t b = waveformWindow({rampTrace(1000)}, 3);
    WavTraceShowRecordNo(-1, WavWindowActiveTrace(b));
    return {a, b};
  }
  std::vector<WaveformSnapshot> snapshots() {
    std::vector<WaveformSnapshot> out;
    for (const int16_t w : windowsOfKind(kKindWaveform)) out.push_back(snapshotOf(w));
    return out;
  }
};

TEST_F(CurveFilesTest, AContainerOfWaveformWindowsOpensAgainEqualAndStored) {
  const std::vector<int16_t> windows = workspace();
  WindowLink(windows[0], windows[1]);
  const std::vector<WaveformSnapshot> before = snapshots();
  const QString path = pathOf("bench.zkf");
  ASSERT_TRUE(ZkfSave(path, listOf(windows)));
  EXPECT_TRUE(WindowAllSaved());
  closeAll();
  ASSERT_EQ(windowsOfKind(kKindWaveform).size(), 0u);

  EXPECT_EQ(FileOpenByExt(path, true), -1);
  const std::vector<int16_t> loaded = windowsOfKind(kKindWaveform);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(snapshots(), before);
  EXPECT_EQ(WindowLinkedGet(loaded[0]), loaded[1]);
  EXPECT_EQ(ZkfCurrentFileName(), "bench.zkf");
  for (const int16_t n : loaded) {
    EXPECT_FALSE(WindowIsModified(n));
    EXPECT_TRUE(WindowSavedInFile(n));
  }
  EXPECT_TRUE(box.requests().empty());
}

TEST_F(CurveFilesTest, ACurveFileOfItsOwnOpensEqualButNotStored) {
  const std::vector<int16_t> windows = workspace();
  const std::vector<WaveformSnapshot> before = snapshots();
  const QString path = pathOf("bench.cur");
  ZkFileObject file(kFileKindCurve);
  ASSERT_TRUE(CurSaveWindows(file.get(), path, listOf(windows)));
  for (const int16_t n : windows) EXPECT_FALSE(WindowIsModified(n));
  closeAll();

  EXPECT_EQ(FileOpenByExt(path, true), -1);
  EXPECT_EQ(snapshots(), before);
  for (const int16_t n : windowsOfKind(kKindWaveform)) EXPECT_FALSE(WindowSavedInFile(n));
}

TEST_F(CurveFilesTest, TheColourTableHoldsEachColourOnceInOrderOfFirstAppearance) {
  const int16_t a = waveformWindow({rampTrace(10), rampTrace(10)});
  const int16_t b = waveformWindow({rampTrace(10)});
  WvWindow& wa = *WavWindow(a);
  wa.colBg = 1, wa.colGrid = 2, wa.colText = 3;
  WavTrace(wa.firstTrace)->colour = 4;
  WavTrace(WavTrace(wa.firstTrace)->nextTrace)->colour = 2;
  WvWindow& wb = *WavWindow(b);
  wb.colBg = 5, wb.colGrid = 1, wb.colText = 6;
  WavTrace(wb.firstTrace)->colour = 4;
  EXPECT_EQ(CurColourList(listOf({a, b})), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(CurSaveCurveCount(listOf({a, b})), 3);
  EXPECT_EQ(CurSaveWork(listOf({a, b})), 24 + 76 * 2 + 24 + 76);
}

// Cut files, a wrong magic and bytes flipped through the file: the result
// is a message and no window, or the windows that were sound; the window
// that was open stays as it was.
TEST_F(CurveFilesTest, DamagedCurveFilesSayWhyAndLeaveTheOpenWindowsAlone) {
  const std::vector<int16_t> windows = workspace();
  const QString path = pathOf("good.cur");
  ZkFileObject file(kFileKindCurve);
  ASSERT_TRUE(CurSaveWindows(file.get(), path, listOf(windows)));
  closeAll();
  const int16_t keep = waveformWindow({rampTrace(100)});
  const WaveformSnapshot kept = snapshotOf(keep);
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray good = in.readAll();

  std::vector<QByteArray> damaged;
  for (const qsizetype cut : {qsizetype{0}, qsizetype{10}, qsizetype{44}, good.size() / 2, good.size() - 1})
    damaged.push_back(good.left(cut));
  QByteArray magic = good;
  magic[0] = 'X';
  damaged.push_back(magic);
  for (qsizetype at = 44; at < good.size(); at += good.size() / 9) {
    QByteArray flipped = good;
    flipped[at] = static_cast<char>(~flipped[at]);
    damaged.push_back(flipped);
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const QString bad = pathOf(QString("bad%1.cur").arg(i));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(damaged[i]);
    out.close();
    const std::size_t messages = box.requests().size();
    if (CurLoadFile(bad) != CurveLoad::kAllRead) {
      EXPECT_GT(box.requests().size(), messages) << i;
    }
    ASSERT_TRUE(WindowSlotUsed(keep));
    EXPECT_EQ(snapshotOf(keep), kept) << i;
    for (const int16_t n : windowsOfKind(kKindWaveform)) {
      if (n != keep) WindowClose(n);
    }
  }
}

TEST_F(CurveFilesTest, AFailedContainerSaveKeepsTheOldFileAndMarksNothing) {
  const std::vector<int16_t> windows = workspace();
  const QString path = pathOf("old.zkf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  // A trace whose run leaves its block makes the writer fail half-way.
  WavTrace(WavWindowActiveTrace(windows[1]))->runCount = 200;
  EXPECT_FALSE(ZkfSave(path, listOf(windows)));
  WavTrace(WavWindowActiveTrace(windows[1]))->runCount = 3;
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old contents"));
  for (const int16_t n : windows) EXPECT_FALSE(WindowSavedInFile(n));
}

}  // namespace
}  // namespace zk::testing
