// Each kind of window saved alone as a file of its own type and opened
// again: waveform, trend and spectrum windows as curve files, screens and
// setups as sheet files, a screen as BMP and as PCX with a description
// trailer, a waveform as CSV and TXT tables. What opens equals what was
// saved: the same windows, the same picture, the same values as printed.
#include <QString>

#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/pcx_trailer_bytes.h"
#include "files/tests/workspace_fixture.h"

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
  bool operator==(const Reopened&) const = default;
};

Reopened asWindows(const std::vector<int16_t>& windows) { return {workspaceOf(windows), {}, {}, {}}; }

QImage copyPicture(int16_t n) {
  PictureBox box;
  WindowRenderForCopy(n, box, false);
  return box.picture().convertToFormat(QImage::Format_RGB32);
}

Reopened pictureOf(int16_t n) { return {{}, copyPicture(n), {}, {}}; }
// A trailer's lines go into the description, and the picture gets an edge
// in the colour inside its corner.
Reopened pictureAndLinesOf(int16_t n) { return {{}, withPcxEdge(copyPicture(n)), descriptionOf(n), {}}; }

Reopened openedPicture(const std::vector<int16_t>& windows) {
  if (windows.size() != 1 || ScrType(windows[0]) != SCR_TYPE_PICTURE) return {};
  const int16_t n = windows[0];
  return {
      {}, ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32), descriptionOf(n), {}};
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
  WavForEachTrace(w, [&](int16_t t, const WvTrace&) { r.values.push_back(printedValues(t)); });
  return r;
}

// One window per trace of the table.
Reopened openedTable(const std::vector<int16_t>& windows) {
  Reopened r;
  for (const int16_t n : windows) r.values.push_back(printedValues(WavWindowActiveTrace(n)));
  return r;
}

bool saveAs(const QString& path, int16_t n, int16_t types) {
  QString target = path;
  WindowList list;
  list.append(n);
  return FileSaveByExt(target, types, list, false) && target == path;
}

class WindowRoundTripTest : public WorkspaceTest {
 public:
  // The window makers of the cases.
  int16_t waveform() { return cursorWindow(); }
  int16_t spectrumAlone() { return spectrumOfActive(cursorWindow()); }
  int16_t unnamedSetup() {
    const int16_t n = describedSetup();
    SetRecord(n).name.clear();
    return n;
  }
  int16_t trend() { return trendWindow(); }
  int16_t screen() { return describedPagesScreen(); }
  int16_t narrowP5x() { return p5xScreen(false); }
  int16_t wideP5x() { return p5xScreen(true); }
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
      {"screen.zks", &WindowRoundTripTest::screen, sheetFile, windows, asWindows},
      {"narrow.zks", &WindowRoundTripTest::narrowP5x, sheetFile, windows, asWindows},
      {"wide.zks", &WindowRoundTripTest::wideP5x, sheetFile, windows, asWindows},
      {"hpgl.zks", &WindowRoundTripTest::hpgl, sheetFile, windows, asWindows},
      {"setup.zks", &WindowRoundTripTest::setup, sheetFile, windows, asWindows},
      {"unnamed.zks", &WindowRoundTripTest::unnamedSetup, sheetFile, windows, asWindows},
      {"screen.bmp", &WindowRoundTripTest::screen, picture, pictureOf, openedPicture},
      {"screen.pcx", &WindowRoundTripTest::screen, pcxWithLines, pictureAndLinesOf, openedPicture},
      {"waveform.csv", &WindowRoundTripTest::waveform, table, tableOf, openedTable},
      {"waveform.txt", &WindowRoundTripTest::waveform, table, tableOf, openedTable},
  };
  std::size_t messages = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int16_t n = (this->*c.make)();
    ASSERT_NE(n, 0);
    const Reopened saved = c.saved(n);
    ASSERT_TRUE(c.save(pathOf(c.file), n));
    const std::vector<int16_t> before = openWindows();
    EXPECT_EQ(FileOpenByExt(pathOf(c.file), true), -1);
    std::vector<int16_t> made;
    for (const int16_t w : openWindows()) {
      if (std::find(before.begin(), before.end(), w) == before.end()) made.push_back(w);
    }
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(c.opened(made), saved);
    for (std::size_t i = messages; i < box.requests().size(); ++i)
      ADD_FAILURE() << box.requests()[i].text.toStdString();
    closeAll();
    resetMeter();
    messages = box.requests().size();
  }
}

}  // namespace
}  // namespace zk::testing
