// The description band in the copies of a window: Copy Graphics and the
// BMP and PCX saves draw under the graph the lines the window's band shows,
// each in its own row, in order, none dropped, for every kind of window
// that has a band. The lines are told apart by their length: a line of k
// capitals reaches further right than one of fewer.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <vector>

#include "files/tests/workspace_fixture.h"
#include "windows/clipboard/window_copy.h"
#include "windows/description/descr_band.h"

namespace zk::testing {
namespace {

enum class Copy { kClipboard, kBmp, kPcx };

const char* nameOf(Copy copy) {
  switch (copy) {
    case Copy::kClipboard:
      return "clipboard";
    case Copy::kBmp:
      return "bmp";
    case Copy::kPcx:
      return "pcx";
  }
  return "";
}

// A line of `length` capitals; empty for 0.
QString capitals(int length) { return QString(length, QLatin1Char('M')); }

// For each text row of the band at the foot of `picture` (`count` rows of
// `lineHeight` under the rule), the rightmost column that differs from the
// row's own background (taken near its right end, where no line reaches);
// -1 for a row without ink. The outermost columns are left out: a PCX
// picture read back has an edge of its own there.
std::vector<int> rightmostInkOfRows(const QImage& picture, int count, int lineHeight) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const int bandTop = image.height() - (count * lineHeight + 2);
  std::vector<int> rightmost;
  for (int row = 0; row < count; ++row) {
    const int top = bandTop + 1 + row * lineHeight;
    const QRgb background = image.pixel(image.width() - 3, top + lineHeight / 2);
    int found = -1;
    for (int y = top; y < top + lineHeight; ++y) {
      for (int x = 1; x < image.width() - 2; ++x) {
        if (image.pixel(x, y) != background) found = std::max(found, x);
      }
    }
    rightmost.push_back(found);
  }
  return rightmost;
}

class DescriptionCopyTest : public WorkspaceTest {
 public:
  int16_t plainWaveform() { return waveformWindow({rampTrace(100)}); }
  int16_t plainSpectrum() { return spectrumOf(waveformWindow({rampTrace(512)})); }
  int16_t plainPicture() { return pictureScreen(waveformWindow({rampTrace(80)})); }
  int16_t plainDrawing() { return hpglScreen(6); }
  int16_t instrumentScreen() { return describedPagesScreen(); }
  int16_t benchSetup() { return describedSetup(); }

  // The picture a user gets of window n: from the clipboard, or from the
  // picture file the window was saved as, opened again.
  QImage copyOf(int16_t n, Copy copy) {
    if (copy == Copy::kClipboard) {
      QGuiApplication::clipboard()->clear();
      WindowCopyGraphics(n);
      return QGuiApplication::clipboard()->image();
    }
    const QString path = pathOf(copy == Copy::kBmp ? "described.bmp" : "described.pcx");
    QFile::remove(path);
    if (!saveAs(path, n, kFileTypePicture)) return {};
    const int16_t m = openedScreen("the saved picture", [&] { return FileOpenByExt(path, true) == -1; });
    if (m == 0) return {};
    QImage picture = ScrFormOf(m)->PbDefGraph->picture();
    WindowModifiedSet(false, m);
    WindowClose(m);
    return picture;
  }

  // The window's description set to `lines`, its band showing as many
  // boxes and the window as high as graph and band.
  void describeShown(int16_t n, const std::vector<QString>& lines) {
    // A description the window shows already is switched off first, so
    // that the band is laid out anew for the count.
    if (WindowDescrShown(n)) {
      DescrSetLineCount(0, n);
      WindowRedraw(n, true);
    }
    describe(n, lines);
    WindowRedraw(n, true);
  }
};

// The rows of the copy carry the window's lines in its order: a row has
// ink exactly when its line has text, and of two rows the one whose line
// is longer reaches further right.
void expectRowsShowLines(const std::vector<int>& rightmost, const std::vector<int>& lengths) {
  ASSERT_EQ(rightmost.size(), lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(rightmost[i] >= 0, lengths[i] > 0) << "row " << i + 1 << " reaches " << rightmost[i];
    for (std::size_t j = 0; j < lengths.size(); ++j) {
      if (lengths[i] < lengths[j]) {
        EXPECT_LT(rightmost[i], rightmost[j]) << "rows " << i + 1 << " and " << j + 1;
      }
    }
  }
}

TEST_F(DescriptionCopyTest, EveryCopyOfEveryKindDrawsTheLinesTheBandShowsInTheirRows) {
  struct Kind {
    const char* name;
    int16_t (DescriptionCopyTest::*make)();
  };
  const std::vector<Kind> kinds{
      {"waveform", &DescriptionCopyTest::plainWaveform},
      {"spectrum", &DescriptionCopyTest::plainSpectrum},
      {"instrument screen", &DescriptionCopyTest::instrumentScreen},
      {"picture", &DescriptionCopyTest::plainPicture},
      {"drawing", &DescriptionCopyTest::plainDrawing},
      {"setup", &DescriptionCopyTest::benchSetup},
  };
  // Lengths of the lines, each set a description; 0 is an empty line.
  const std::vector<std::vector<int>> descriptions{
      {9},
      {20, 5, 12},
      {4, 0, 11},
      {6, 14, 2, 10, 18, 1, 8, 16, 3, 12},
  };
  for (const Kind& kind : kinds) {
    for (const std::vector<int>& lengths : descriptions) {
      for (const Copy copy : {Copy::kClipboard, Copy::kBmp, Copy::kPcx}) {
        SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(lengths.size()) + " lines, " +
                     nameOf(copy));
        const int16_t n = (this->*kind.make)();
        ASSERT_NE(n, 0);
        std::vector<QString> lines;
        for (const int length : lengths) lines.push_back(capitals(length));
        describeShown(n, lines);
        ASSERT_EQ(bandOf(n), QStringList(lines.begin(), lines.end()));
        const std::size_t told = box.requests().size();
        const QImage picture = copyOf(n, copy);
        ASSERT_FALSE(picture.isNull());
        // A copy asks and tells nothing.
        for (std::size_t i = told; i < box.requests().size(); ++i)
          ADD_FAILURE() << box.requests()[i].text.toStdString();
        expectRowsShowLines(rightmostInkOfRows(picture, static_cast<int>(lengths.size()), DescrLineHeight(n)),
                            lengths);
        freshStart();
      }
    }
  }
}

// What the user typed into the band is in the copy at once, before any
// file was written: the boxes hold the live text.
TEST_F(DescriptionCopyTest, ACopyDrawsTheLinesAsTypedIntoTheBand) {
  for (const Copy copy : {Copy::kClipboard, Copy::kBmp, Copy::kPcx}) {
    for (const bool setup : {false, true}) {
      SCOPED_TRACE(std::string(setup ? "setup, " : "waveform, ") + nameOf(copy));
      const int16_t n = setup ? benchSetup() : plainWaveform();
      ASSERT_NE(n, 0);
      describeShown(n, {capitals(3), capitals(10)});
      // Twelve capitals typed at the end of the first line.
      DescrBox* first = DescrBand::of(n)->box(0);
      first->setFocus();
      for (const auto& [key, text] : std::vector<std::pair<int, QString>>(12, {Qt::Key_M, "M"})) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(first, &end);
        QCoreApplication::sendEvent(first, &press);
      }
      ASSERT_EQ(bandOf(n), QStringList({capitals(15), capitals(10)}));
      const QImage picture = copyOf(n, copy);
      ASSERT_FALSE(picture.isNull());
      expectRowsShowLines(rightmostInkOfRows(picture, 2, DescrLineHeight(n)), {15, 10});
      freshStart();
    }
  }
}

}  // namespace
}  // namespace zk::testing
