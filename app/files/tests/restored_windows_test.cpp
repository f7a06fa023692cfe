// Windows put back where a file says they were: a damaged place or size in
// a container, curve or sheet file gives a window the display can show,
// never one that takes memory out of all proportion; and a window read
// from a sheet fills the frame it was saved with, graph and band, straight
// after the open.
#include <QScreen>
#include <QtEndian>

#include "files/curve/cur_errors.h"
#include "files/curve/cur_save.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/workspace_fixture.h"

namespace zk::testing {
namespace {

// A place no window takes by chance, to find the geometry a file wrote.
constexpr int32_t kLeft = 61;
constexpr int32_t kTop = 47;

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every geometry of a window placed at kLeft, kTop: eight 32-bit values
// from the left edge on.
std::vector<qsizetype> geometriesIn(const QByteArray& bytes) {
  QByteArray pattern(8, 0);
  qToLittleEndian<int32_t>(kLeft, pattern.data());
  qToLittleEndian<int32_t>(kTop, pattern.data() + 4);
  std::vector<qsizetype> found;
  for (qsizetype at = bytes.indexOf(pattern); at >= 0; at = bytes.indexOf(pattern, at + 1))
    found.push_back(at);
  return found;
}

// The geometry's values from `first` (0 the left edge, 4 the graph width)
// replaced.
QByteArray withGeometry(QByteArray bytes, const std::vector<int32_t>& values, int first) {
  for (const qsizetype at : geometriesIn(bytes)) {
    for (std::size_t i = 0; i < values.size(); ++i)
      qToLittleEndian<int32_t>(values[i], bytes.data() + at + 4 * (first + qsizetype(i)));
  }
  return bytes;
}

class RestoredWindowsTest : public WorkspaceTest {
 protected:
  QSize display() const {
    const QScreen* screen = area.screen();
    return area.viewport()->size().expandedTo(screen != nullptr ? screen->availableVirtualSize() : QSize());
  }

  void place(int16_t n, const QRect& rect) {
    WindowStateSet(kStateNormal, n);
    WindowFrame(n)->setGeometry(rect);
  }

  // What the user can see of each window: where it lies, how large it is
  // and what its pictures take (two displays at most, the frame too).
  void expectShowable(int16_t n) {
    SCOPED_TRACE("window " + std::to_string(n) + " of kind " + std::to_string(WindowKindOf(n)));
    const QSize most = display() * 2;
    const QRect frame = WindowFrame(n)->geometry();
    EXPECT_LE(frame.width(), most.width());
    EXPECT_LE(frame.height(), most.height());
    const QSize smallest = WindowFrame(n)->minimumSizeHint();
    EXPECT_GE(frame.width(), smallest.width());
    EXPECT_GE(frame.height(), smallest.height());
    EXPECT_TRUE(frame.intersects(QRect(QPoint(0, 0), display()))) << "on the display";
    EXPECT_GE(frame.top(), 0) << "its title bar on the display";
    const DocumentForm* form = WindowForm(n);
    EXPECT_LE(form->graph()->width(), most.width());
    EXPECT_LE(form->graph()->height(), most.height());
    if (form->defGraph() != nullptr) {
      EXPECT_LE(form->defGraph()->width(), most.width());
      EXPECT_LE(form->defGraph()->height(), most.height());
    }
    EXPECT_LE(WindowBaseGraphWidth(n), most.width());
    EXPECT_LE(WindowBaseGraphHeight(n), most.height());
  }

  // Opens the damaged file in a fresh start: the windows it gives, each
  // within what the display shows.
  std::size_t openShowable(const QString& name, const QByteArray& bytes) {
    SCOPED_TRACE(name.toStdString());
    freshStart();
    writeFile(name, bytes);
    FileOpenByExt(pathOf(name), true);
    const std::vector<int16_t> opened = openWindows();
    for (const int16_t n : opened) expectShowable(n);
    return opened.size();
  }
};

// One damaged value of a window's place or size, as sizes of 32767 a side
// once gave: waveform and spectrum windows from curves, screens and setups
// from sheets, the waveform and the screen with their description shown,
// whose band the frame adds below the graph.
TEST_F(RestoredWindowsTest, ADamagedPlaceOrSizeGivesAWindowTheDisplayCanShow) {
  const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200)});
  const int16_t spectrum = spectrumOf(wave);
  const int16_t screen = pagesScreen(wave, 2);
  const int16_t setup = setupWindow();
  const std::vector<int16_t> all = {wave, spectrum, screen, setup};
  for (const int16_t n : all) {
    ASSERT_NE(n, 0);
    place(n, QRect(kLeft, kTop, 300, 220));
  }
  describe(wave, {"a waveform", "described"});
  describe(screen, {"a screen", "described"});
  ZkFileObject curve(kFileKindCurve);
  ASSERT_TRUE(CurSaveWindows(curve.get(), pathOf("good.cur"), listOf({wave, spectrum})));
  ZkFileObject sheet(kFileKindSheet);
  ASSERT_TRUE(ZksSave(sheet.get(), pathOf("good.zks"), listOf({screen, setup})));
  QString path = pathOf("good.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(all), false));
  const struct {
    const char* name;
    std::vector<int32_t> values;
    int first;
  } damages[] = {
      {"graph and base of 32767 by 32739", {32767, 32739, 32767, 32739}, 4},
      {"graph width of 32767", {32767}, 4},
      {"graph height of 32767", {32767}, 5},
      {"base height of 32767", {32767}, 7},
      {"frame of 32759 by 32739", {32759, 32739}, 2},
      {"place beyond the right and above the top", {32767, -32767}, 0},
      {"place beyond the left and the bottom", {-32767, 32767}, 0},
      {"frame and graph of no width", {0, 220, 0, 200}, 2},
      {"values past 16 bits", {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, 0},
  };
  for (const char* type : {"cur", "zks", "zkf"}) {
    const QByteArray good = bytesOf(pathOf(QString("good.") + type));
    ASSERT_EQ(geometriesIn(good).size(), QLatin1String(type) == QLatin1String("zkf") ? 4u : 2u) << type;
    for (const auto& d : damages) {
      SCOPED_TRACE(d.name);
      EXPECT_EQ(openShowable(QString("damaged.") + type, withGeometry(good, d.values, d.first)),
                QLatin1String(type) == QLatin1String("zkf") ? 4u : 2u);
    }
  }
}

// A screen and a setup window saved in a sheet at sizes of their own, the
// description shown: opened again, each frame is the one it was saved
// with, and the graph and the band below it fill it at once.
TEST_F(RestoredWindowsTest, AWindowFromASheetFillsItsRestoredFrame) {
  const int16_t wave = waveformWindow({rampTrace(300)});
  const int16_t screen = pagesScreen(wave, 1);
  const int16_t setup = setupWindow();
  ASSERT_NE(screen, 0);
  ASSERT_NE(setup, 0);
  describe(screen, {"a screen", "described"});
  describe(setup, {"a setup"});
  place(screen, QRect(kLeft, kTop, 470, 390));
  place(setup, QRect(kLeft + 300, kTop + 20, 520, 260));
  const Placement screenBefore = placementOf(screen);
  const Placement setupBefore = placementOf(setup);
  ZkFileObject sheet(kFileKindSheet);
  ASSERT_TRUE(ZksSave(sheet.get(), pathOf("two.zks"), listOf({screen, setup})));
  freshStart();

  EXPECT_EQ(FileOpenByExt(pathOf("two.zks"), true), -1);
  const std::vector<int16_t> opened = openWindows();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(placementOf(opened[0]).frame, screenBefore.frame);
  EXPECT_EQ(placementOf(opened[1]).frame, setupBefore.frame);
  for (const int16_t n : opened) {
    SCOPED_TRACE(WindowKindOf(n));
    ASSERT_TRUE(WindowDescrShown(n));
    const DocumentForm* form = WindowForm(n);
    const int32_t band = descrHooks().height(n);
    EXPECT_GT(band, 0);
    EXPECT_EQ(form->graph()->geometry(), QRect(0, 0, form->width(), form->height() - band));
  }
}

}  // namespace
}  // namespace zk::testing
