// Picture files: the description trailer a PCX file may carry, windows
// saved as BMP and PCX pictures and opened again as picture windows, and a
// picture that cannot be written keeping the old file and the window's
// modified mark.
#include <QElapsedTimer>
#include <QFile>
#include <cstring>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/pictures/pcx_trailer.h"
#include "files/tests/files_fixture.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "screen/views/screen_form.h"
#include "services/core/texts/lang.h"
#include "windows/description/descr_band.h"

namespace zk::testing {
namespace {

QByteArray trailer(const QByteArray& lines, int count, int blockLength = -1) {
  QByteArray block = QByteArray::number(count).rightJustified(2, ' ') + lines;
  const int length = blockLength >= 0 ? blockLength : static_cast<int>(block.size()) + 8;
  return block + QByteArray::number(length).rightJustified(4, ' ') + "PCX_";
}

TEST(PcxTrailer, LinesAreReadOnlyFromASoundBlock) {
  const QByteArray picture(300, '\x0A');
  struct Case {
    const char* name;
    QByteArray file;
    std::optional<QByteArray> text;
  };
  const std::vector<Case> cases{
      {"two lines", picture + trailer(" 6Hello\n 4Bye\n", 2), QByteArray("Hello\0Bye\0", 10)},
      {"no lines", picture + trailer("", 0), QByteArray()},
      {"empty line", picture + trailer(" 0 3ab\n", 2), QByteArray("\0ab\0", 4)},
      {"no trailer", picture, std::nullopt},
      {"block longer than the file", trailer(" 6Hello\n", 1, 9999), std::nullopt},
      {"block shorter than its fields", picture + trailer("", 0, 9), std::nullopt},
      {"length not a number", picture + QByteArray(" 0") + "abcdPCX_", std::nullopt},
      {"line runs into the length field", picture + trailer("40abc", 1), std::nullopt},
      {"more lines than the block holds", picture + trailer(" 3ab", 5), std::nullopt},
      {"negative count", picture + trailer("", -1), QByteArray()},
      {"only the magic", QByteArray("PCX_"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PcxTrailerText(c.file), c.text) << c.name;
}

class PictureFilesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    KindRegister(std::make_shared<ScreenKind>());
  }
  QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  int16_t openedScreen() {
    const std::vector<int16_t> screens = windowsOfKind(kKindScreen);
    return screens.empty() ? int16_t{0} : screens.back();
  }
};

TEST_F(PictureFilesTest, AWindowSavedAsAPictureOpensAsAPictureWindowOfItsSize) {
  const int16_t w = waveformWindow({rampTrace(300)});
  for (const char* name : {"shot.bmp", "shot.pcx"}) {
    WindowModifiedSet(true, w);
    QString path = pathOf(name);
    ASSERT_TRUE(FileSaveByExt(path, kFileTypePicture, listOf({w}), false)) << name;
    ASSERT_EQ(path, pathOf(name)) << name;
    EXPECT_FALSE(WindowIsModified(w)) << name;
    EXPECT_EQ(FileOpenByExt(path, true), -1) << name;
    const int16_t n = openedScreen();
    ASSERT_NE(n, 0) << name;
    EXPECT_EQ(ScrType(n), SCR_TYPE_PICTURE);
    EXPECT_EQ(WindowSourceGet(n), kSourcePictureFile);
    const QImage& picture = ScrFormOf(n)->PbDefGraph->picture();
    EXPECT_GT(picture.width(), 100) << name;
    EXPECT_EQ(WindowGeometryStored(n).baseGraphWidth, picture.width()) << name;
    EXPECT_EQ(WindowGeometryStored(n).baseGraphHeight, picture.height()) << name;
    WindowClose(n);
  }
  EXPECT_TRUE(box.requests().empty());
}

TEST_F(PictureFilesTest, APcxTrailerBecomesTheDescriptionAndAHostileOneIsLeftAlone) {
  const int16_t w = waveformWindow({rampTrace(100)});
  QString path = pathOf("plain.pcx");
  ASSERT_TRUE(FileSaveByExt(path, kFileTypePicture, listOf({w}), false));
  const QByteArray plain = bytesOf(path);
  struct Case {
    const char* name;
    QByteArray tail;
    QStringList lines;
  };
  const std::vector<Case> cases{
      {"two lines", trailer(" 6Hello\n 4Bye\n 1\n", 3), {"Hello", "Bye"}},
      {"none", trailer("", 0), {}},
      {"hostile", trailer(" 6Hello\n", 1, 32000), {}},
  };
  for (const Case& c : cases) {
    const QString file = pathOf(QString(c.name) + ".pcx");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(plain + c.tail);
    out.close();
    ASSERT_EQ(FileOpenByExt(file, true), -1) << c.name;
    const int16_t n = openedScreen();
    QStringList lines;
    for (int16_t line = 1; line <= WindowDescrLineCount(n); ++line) lines << WindowDescrLine(n, line);
    if (c.lines.isEmpty()) {
      EXPECT_FALSE(WindowDescrShown(n)) << c.name;
    } else {
      EXPECT_EQ(lines, c.lines) << c.name;
      EXPECT_TRUE(WindowDescrShown(n)) << c.name;
    }
    // What the window's band shows.
    QStringList shown;
    DescrBand* band = DescrBand::of(n);
    for (int i = 0; band != nullptr && i < kDescrLines; ++i) {
      if (band->box(i)->isVisible()) shown << band->box(i)->text();
    }
    EXPECT_EQ(shown, c.lines) << c.name;
    WindowClose(n);
  }
}

// A header that claims more rows than the file holds is refused before any
// window is sized for it (a claim of 30000 x 30000 pixels in 246 bytes took
// minutes and gigabytes), and so is a file cut short, whose missing rows
// would show as whatever the memory held.
TEST_F(PictureFilesTest, ABmpWhoseRowsTheFileCannotHoldIsRefusedAtOnce) {
  const int16_t w = waveformWindow({rampTrace(100)});
  QString path = pathOf("good.bmp");
  ASSERT_TRUE(FileSaveByExt(path, kFileTypePicture, listOf({w}), false));
  const QByteArray good = bytesOf(path);
  ASSERT_GT(good.size(), 1000);
  const auto with32 = [](QByteArray bytes, int at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
  };
  const QByteArray huge = with32(with32(good.left(246), 18, 30000), 22, 30000);
  int32_t height = 0;
  std::memcpy(&height, good.constData() + 22, 4);
  // Rows stored top-down: the height negative.
  const QByteArray topDown = with32(good, 22, -height);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool opens;
  };
  const std::vector<Case> cases{
      {"claims 30000 x 30000", huge, false},
      {"cut in half", good.left(good.size() / 2), false},
      {"one byte short", good.left(good.size() - 1), false},
      {"top-down, cut in half", topDown.left(good.size() / 2), false},
      {"a byte beyond its rows", good + "x", true},
  };
  QElapsedTimer clock;
  clock.start();
  for (const Case& c : cases) {
    const QString file = pathOf(QString(c.name) + ".bmp");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    out.close();
    const std::size_t before = box.requests().size();
    EXPECT_EQ(FileOpenByExt(file, true), c.opens ? -1 : 0) << c.name;
    EXPECT_EQ(openedScreen() != 0, c.opens) << c.name;
    if (!c.opens) {
      ASSERT_EQ(box.requests().size(), before + 1) << c.name;
      EXPECT_EQ(box.requests().back().text, LangText(13650)) << c.name;
    }
    if (const int16_t n = openedScreen()) WindowClose(n);
  }
  EXPECT_LT(clock.elapsed(), 10000) << "refused at once";
}

TEST_F(PictureFilesTest, APictureThatCannotBeWrittenKeepsTheOldFileAndTheModifiedMark) {
  const int16_t w = waveformWindow({rampTrace(100)});
  WindowModifiedSet(true, w);
  QString missing = pathOf("no/such/folder/shot.pcx");
  ASSERT_TRUE(FileSaveByExt(missing, kFileTypePicture, listOf({w}), false));
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_TRUE(WindowIsModified(w));

  for (const QString& name : {QString("bad.pcx"), QString("bad.bmp")}) {
    QFile out(pathOf(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(200, 'x'));
    out.close();
    const std::size_t before = box.requests().size();
    EXPECT_EQ(FileOpenByExt(pathOf(name), true), 0);
    EXPECT_EQ(box.requests().size(), before + 1);
    EXPECT_EQ(openedScreen(), 0);
  }
}

}  // namespace
}  // namespace zk::testing
