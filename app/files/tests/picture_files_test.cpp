// Picture files: the description trailer a PCX file may carry, windows
// saved as BMP and PCX pictures and opened again as picture windows, BMP
// files of other producers (every header, row order and run-length coding,
// whole and damaged), and a picture that cannot be written keeping the old
// file and the window's modified mark.
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/paths/last_path.h"
#include "files/pictures/pcx_trailer.h"
#include "files/tests/every_kind_fixture.h"
#include "files/texts/files_text_ids.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "screen/views/screen_form.h"
#include "services/core/texts/lang.h"
#include "windows/clipboard/window_copy.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_window.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/switches/view_switches.h"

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

class PictureFilesTest : public EveryKindTest {
 protected:
  // A file of the test's folder holding `bytes`; its path.
  QString fileOf(const QString& name, const QByteArray& bytes) {
    const QString path = pathOf(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << name.toStdString();
    out.write(bytes);
    return path;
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
    const QString file = fileOf(QString(c.name) + ".pcx", plain + c.tail);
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

// `value` as a little-endian field of `bytes` bytes.
void putLe(QByteArray& out, uint32_t value, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// A 24-bit bitmap of `image` built as other producers write them: with the
// 40-byte information header, rows bottom-up or (a negative height)
// top-down, or with the older 12-byte core header, whose width and height
// are 16 bits.
enum class BmpLayout { kBottomUp, kTopDown, kCoreHeader };

QByteArray bitmapOf(const QImage& image, BmpLayout layout) {
  const int width = image.width();
  const int height = image.height();
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  QByteArray header;
  if (layout == BmpLayout::kCoreHeader) {
    putLe(header, 12, 4);
    putLe(header, static_cast<uint32_t>(width), 2);
    putLe(header, static_cast<uint32_t>(height), 2);
    putLe(header, 1, 2);
    putLe(header, 24, 2);
  } else {
    putLe(header, 40, 4);
    putLe(header, static_cast<uint32_t>(width), 4);
    putLe(header, static_cast<uint32_t>(layout == BmpLayout::kTopDown ? -height : height), 4);
    putLe(header, 1, 2);
    putLe(header, 24, 2);
    putLe(header, 0, 4);  // uncompressed
    putLe(header, static_cast<uint32_t>(rowBytes * height), 4);
    putLe(header, 2835, 4);
    putLe(header, 2835, 4);
    putLe(header, 0, 4);
    putLe(header, 0, 4);
  }
  QByteArray rows;
  for (int i = 0; i < height; ++i) {
    const int y = layout == BmpLayout::kTopDown ? i : height - 1 - i;
    QByteArray row;
    for (int x = 0; x < width; ++x) {
      const QRgb c = image.pixel(x, y);
      row += static_cast<char>(qBlue(c));
      row += static_cast<char>(qGreen(c));
      row += static_cast<char>(qRed(c));
    }
    rows += row.leftJustified(rowBytes, '\0');
  }
  const uint32_t offset = 14 + static_cast<uint32_t>(header.size());
  QByteArray file("BM");
  putLe(file, offset + static_cast<uint32_t>(rows.size()), 4);
  putLe(file, 0, 4);
  putLe(file, offset, 4);
  return file + header + rows;
}

// Bitmaps of every header and row order the program meets open as picture
// windows of their own size, each pixel where the file put it (the older
// header's 16-bit sizes were read as 32 bits, and the file refused), the
// smallest too: a 1 x 1 picture takes 58 bytes, less than the 128 bytes of
// a PCX header, so no least size of a picture file may refuse it.
TEST_F(PictureFilesTest, BitmapsOfEitherHeaderAndRowOrderOpenPixelForPixel) {
  const std::vector<std::pair<const char*, BmpLayout>> layouts{
      {"bottom-up", BmpLayout::kBottomUp},
      {"top-down", BmpLayout::kTopDown},
      {"core-header", BmpLayout::kCoreHeader},
  };
  for (const QSize size : {QSize(64, 48), QSize(4, 3), QSize(1, 1)}) {
    QImage expected(size, QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x)
        expected.setPixel(x, y, qRgb(x * 4 + 10, y * 5 + 20, (x + y) % 2 * 255));
    }
    for (const auto& [layout, form] : layouts) {
      const QString name = QStringLiteral("%1-%2x%3.bmp").arg(layout).arg(size.width()).arg(size.height());
      SCOPED_TRACE(name.toStdString());
      const QByteArray bytes = bitmapOf(expected, form);
      if (size == QSize(1, 1) && form == BmpLayout::kBottomUp) {
        ASSERT_EQ(bytes.size(), 58);
      }
      EXPECT_EQ(FileOpenByExt(fileOf(name, bytes), true), -1);
      const int16_t n = openedScreen();
      ASSERT_NE(n, 0);
      EXPECT_EQ(ScrType(n), SCR_TYPE_PICTURE);
      EXPECT_EQ(WindowGeometryStored(n).baseGraphWidth, size.width());
      EXPECT_EQ(WindowGeometryStored(n).baseGraphHeight, size.height());
      EXPECT_EQ(ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32), expected);
      WindowClose(n);
    }
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A picture far taller or wider than the display opens whole, in a window
// that the display holds: its graph scaled down to the display, the
// proportions kept. Made to the picture's size, a 6 x 20000 bitmap of a few
// hundred kilobytes gave a window 20000 pixels tall.
TEST_F(PictureFilesTest, APictureLargerThanTheDisplayOpensInAWindowTheDisplayHolds) {
  // The display as the program takes it: the windows' area, or the screen
  // where that is larger.
  QSize display = QGuiApplication::primaryScreen()->availableVirtualSize();
  if (const QMdiArea* area = windowHostHooks().mdiArea())
    display = display.expandedTo(area->viewport()->size());
  for (const QSize size : {QSize(6, 20000), QSize(20000, 4)}) {
    SCOPED_TRACE(size.width());
    QImage expected(size, QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) expected.setPixel(x, y, qRgb(x % 251, y % 241, 60));
    }
    EXPECT_EQ(
        FileOpenByExt(fileOf(QStringLiteral("large.bmp"), bitmapOf(expected, BmpLayout::kBottomUp)), true),
        -1);
    const int16_t n = openedScreen();
    ASSERT_NE(n, 0);
    EXPECT_EQ(ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32), expected);
    const WindowGeometry g = WindowGeometryStored(n);
    EXPECT_LE(g.baseGraphWidth, display.width());
    EXPECT_LE(g.baseGraphHeight, display.height());
    // The longer side fills the display's: the picture is scaled, not cut.
    EXPECT_TRUE(g.baseGraphWidth == display.width() || g.baseGraphHeight == display.height());
    const QSize frame = WindowFrame(n)->size();
    EXPECT_LE(frame.width(), 2 * display.width());
    EXPECT_LE(frame.height(), 2 * display.height());
    WindowClose(n);
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A picture larger than the display, shown scaled down, is saved as a BMP
// and a PCX, also over its own file, and copied to the clipboard as itself:
// every pixel, at its own size. Saved as its window showed it, opening and
// saving it again halved it. An instrument screen shown larger than its
// image is still copied as it is drawn.
TEST_F(PictureFilesTest, APictureLargerThanTheDisplayIsSavedAndCopiedAtItsOwnSize) {
  QSize display = QGuiApplication::primaryScreen()->availableVirtualSize();
  if (const QMdiArea* area = windowHostHooks().mdiArea())
    display = display.expandedTo(area->viewport()->size());
  QImage expected(display * 3 / 2, QImage::Format_RGB32);
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x)
      expected.setPixel(x, y, qRgb(x % 251, y % 241, (x ^ y) & 0xFF));
  }
  const QString large = fileOf(QStringLiteral("large.bmp"), bitmapOf(expected, BmpLayout::kBottomUp));
  ASSERT_EQ(FileOpenByExt(large, true), -1);
  const int16_t n = openedScreen();
  ASSERT_NE(n, 0);
  ASSERT_LT(ScrFormOf(n)->PbGraph->width(), expected.width()) << "shown scaled down";
  for (const char* name : {"again.bmp", "again.pcx", "large.bmp"}) {
    SCOPED_TRACE(name);
    QString path = pathOf(name);
    ASSERT_TRUE(FileSaveByExt(path, kFileTypePicture, listOf({n}), false));
    ASSERT_EQ(path, pathOf(name));
    ASSERT_EQ(FileOpenByExt(path, true), -1);
    const int16_t again = openedScreen();
    ASSERT_NE(again, n);
    const QImage& picture = ScrFormOf(again)->PbDefGraph->picture();
    EXPECT_EQ(picture.size(), expected.size());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), expected);
    WindowClose(again);
  }
  QGuiApplication::clipboard()->clear();
  WindowCopyGraphics(n);
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), expected.size());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), expected);
  // With its description shown, the picture stays whole above the band.
  WindowDescrLineStore(QStringLiteral("bench supply"), n, 0);
  WindowDescrLineCountStore(1, n);
  WindowDescrSet(true, n);
  ASSERT_GT(DescrHeight(n), 0);
  WindowCopyGraphics(n);
  const QImage described = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(described.size(), QSize(expected.width(), expected.height() + DescrHeight(n)));
  EXPECT_EQ(described.copy(QRect(QPoint(0, 0), expected.size())), expected);
  WindowClose(n);

  const int16_t screen = pagesScreen(waveformWindow({rampTrace(100)}), 1);
  ASSERT_NE(screen, 0);
  const QSize image = ScrFormOf(screen)->PbDefGraph->size();
  WindowSetGraphSize(screen, image.width() * 2, image.height() * 2);
  WindowRedraw(screen, true);
  const QSize shown = ScrFormOf(screen)->PbGraph->size();
  ASSERT_NE(shown, image);
  WindowCopyGraphics(screen);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), shown);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A 24-bit PCX file of `image` as the program writes them: the 128-byte
// header, then each row's three planes, run-length coded byte by byte.
QByteArray pcxOf(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  const int bytesPerLine = (width + 1) / 2 * 2;
  QByteArray header(128, '\0');
  header[0] = 10;
  header[1] = 5;
  header[2] = 1;
  header[3] = 8;
  const auto put16 = [&header](int at, int value) {
    header[at] = static_cast<char>(value);
    header[at + 1] = static_cast<char>(value >> 8);
  };
  put16(8, width - 1);
  put16(10, height - 1);
  header[65] = 3;
  put16(66, bytesPerLine);
  QByteArray rows;
  for (int y = 0; y < height; ++y) {
    // Red, green and blue planes.
    for (const int shift : {16, 8, 0}) {
      for (int x = 0; x < bytesPerLine; ++x) {
        const int value = x < width ? static_cast<int>(image.pixel(x, y) >> shift & 0xFF) : 0;
        if (value >= 0xC0) rows += static_cast<char>(0xC1);
        rows += static_cast<char>(value);
      }
    }
  }
  return header + rows;
}

// A PCX file is its 128-byte header and the rows: the smallest pictures
// open too, a few bytes past the header.
TEST_F(PictureFilesTest, TheSmallestPcxPicturesOpenPixelForPixel) {
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(qRgb(0x20, 0xD0, 0x40));
  const QByteArray bytes = pcxOf(one);
  ASSERT_EQ(bytes.size(), 128 + 7);
  EXPECT_EQ(FileOpenByExt(fileOf(QStringLiteral("one.pcx"), bytes), true), -1);
  const int16_t n = openedScreen();
  ASSERT_NE(n, 0);
  EXPECT_EQ(ScrFormOf(n)->PbDefGraph->picture().convertToFormat(QImage::Format_RGB32), one);
  WindowClose(n);
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A bitmap file of the given bitmap header (its first field, the size,
// filled in), palette colours and pixel bytes, at its true size: the pixels
// follow the palette.
QByteArray bitmapFile(const QByteArray& header, const std::vector<QRgb>& palette, const QByteArray& pixels) {
  QByteArray size;
  putLe(size, static_cast<uint32_t>(header.size() + 4));
  QByteArray colours;
  for (const QRgb c : palette) putLe(colours, c & 0xFFFFFF);  // blue, green, red, 0
  QByteArray file("BM");
  const qsizetype offset = file.size() + 12 + size.size() + header.size() + colours.size();
  putLe(file, static_cast<uint32_t>(offset + pixels.size()));
  putLe(file, 0);
  putLe(file, static_cast<uint32_t>(offset));
  return file + size + header + colours + pixels;
}

// The bytes of `values`.
QByteArray bytesFrom(std::initializer_list<int> values) {
  QByteArray out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRunLength8 = 1;
constexpr uint32_t kRunLength4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// The fields of the 40-byte header after its size: width, height, planes
// and depth, compression, image size, resolution and colour counts.
QByteArray infoFields(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t colours) {
  QByteArray out;
  putLe(out, static_cast<uint32_t>(width), 4);
  putLe(out, static_cast<uint32_t>(height), 4);
  putLe(out, 1, 2);
  putLe(out, bits, 2);
  putLe(out, compression, 4);
  putLe(out, 0, 4);
  putLe(out, 2835, 4);
  putLe(out, 2835, 4);
  putLe(out, colours, 4);
  putLe(out, 0, 4);
  return out;
}

// A picture as rows of palette indexes, top row first: '#' black (the
// colour of indexes past the palette), '?' any other colour.
std::vector<std::string> indexesOf(const QImage& picture, const std::vector<QRgb>& palette) {
  std::vector<std::string> rows;
  for (int y = 0; y < picture.height(); ++y) {
    std::string row;
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y) | 0xFF000000u;
      const auto at = std::find(palette.begin(), palette.end(), c);
      row += at != palette.end()  ? static_cast<char>('0' + (at - palette.begin()))
             : c == qRgb(0, 0, 0) ? '#'
                                  : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Pixels whose index lies past a short palette show black, the same at
// every open: drawn as the toolkit read them they took whatever followed
// the palette in memory (the open fuzz target's finding: a 16-colour 8-bit
// bitmap showing colours of none).
TEST_F(PictureFilesTest, IndexesPastAShortPaletteShowBlack) {
  const std::vector<QRgb> palette{qRgb(0xC0, 0xB0, 0x40), qRgb(0xFF, 0, 0), qRgb(0, 0xFF, 0)};
  struct Case {
    const char* name;
    QByteArray file;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases{
      {"8 bits",
       bitmapFile(infoFields(8, 2, 8, 0, 3), palette,
                  bytesFrom({0, 1, 2, 3, 200, 255, 17, 0, 2, 1, 0, 64, 128, 16, 1, 2})),
       {"210###12", "012####0"}},
      {"4 bits",
       bitmapFile(infoFields(8, 2, 4, 0, 3), palette,
                  bytesFrom({0x01, 0x23, 0xF0, 0x5A, 0x21, 0x0F, 0x00, 0x00})),
       {"210#0000", "012##0##"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int open = 0; open < 2; ++open) {
      EXPECT_EQ(FileOpenByExt(fileOf(QStringLiteral("short-palette.bmp"), c.file), true), -1);
      const int16_t n = openedScreen();
      ASSERT_NE(n, 0);
      EXPECT_EQ(indexesOf(ScrFormOf(n)->PbDefGraph->picture(), palette), c.rows);
      WindowClose(n);
    }
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// Run-length coded bitmaps open as their streams draw them, whole or
// damaged: a pixel the stream does not reach (skipped by a jump, after a
// cut, past the end of a run that leaves the row) takes the palette's first
// colour, never what the memory held, and nothing is drawn outside the
// picture or carried over into the next row. A file whose palette or rows
// are not in it, or that claims a picture beyond the reader's limit, is
// refused.
TEST_F(PictureFilesTest, RunLengthBitmapsOpenAsTheirStreamsDrawThemWholeOrDamaged) {
  const std::vector<QRgb> palette{qRgb(0xC0, 0xB0, 0x40), qRgb(0xFF, 0, 0), qRgb(0, 0xFF, 0),
                                  qRgb(0, 0, 0xFF)};
  const auto bytes = bytesFrom;
  const auto rle8 = [&](const QByteArray& stream, int32_t height = 3) {
    return bitmapFile(infoFields(6, height, 8, kRunLength8, 4), palette, stream);
  };
  const auto rle4 = [&](const QByteArray& stream) {
    return bitmapFile(infoFields(6, 3, 4, kRunLength4, 4), palette, stream);
  };
  // Rows bottom-up: a run, an absolute run (padded), the end of a line, a
  // jump, the end of the bitmap.
  const QByteArray every8 = bytes({3, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 0, 6, 2, 0, 1});
  struct Case {
    const char* name;
    QByteArray file;
    std::vector<std::string> rows;  // none: refused
  };
  // The stream whole, its end-of-bitmap too, but the file shorter than the
  // pixel bytes its header gives (image size, at 34).
  QByteArray imageSizePastTheEnd = rle8(every8);
  imageSizePastTheEnd[34] = static_cast<char>(every8.size() + 10);
  // A stream that stops inside a run where the pixel bytes its header
  // gives end: the file holds all it claims, and is read whole.
  QByteArray imageSizeInsideARun = rle8(bytes({6, 1, 0}));
  imageSizeInsideARun[34] = 3;
  const std::vector<Case> cases{
      {"8 bits, every code", rle8(every8), {"222222", "003300", "111232"}},
      {"cut after its end-of-bitmap, before its image size",
       imageSizePastTheEnd,
       {"222222", "003300", "111232"}},
      {"an image size that ends inside a run", imageSizeInsideARun, {"000000", "000000", "111111"}},
      {"8 bits, top-down", rle8(every8, -3), {"111232", "003300", "222222"}},
      {"4 bits, every code",
       rle4(bytes({3, 0x11, 0, 3, 0x23, 0x20, 0, 0, 0, 2, 2, 0, 2, 0x33, 0, 0, 6, 0x12, 0, 1})),
       {"121212", "003300", "111232"}},
      {"cut after a row", rle8(bytes({6, 1, 0, 0, 2, 2})), {"000000", "220000", "111111"}},
      {"cut inside a run", rle8(bytes({6, 1, 0})), {"000000", "000000", "111111"}},
      {"absolute run past the file's end", rle8(bytes({3, 1, 0, 3, 2, 3})), {"000000", "000000", "111230"}},
      {"4 bits, absolute run past the file's end",
       rle4(bytes({0, 5, 0x12, 0x31})),
       {"000000", "000000", "123100"}},
      {"jump past the right edge",
       rle8(bytes({2, 1, 0, 2, 200, 0, 2, 2, 0, 0, 6, 3, 0, 1})),
       {"000000", "333333", "110000"}},
      {"jump past the top row", rle8(bytes({2, 1, 0, 2, 1, 9, 6, 3, 0, 1})), {"000000", "000000", "110000"}},
      {"run past the row", rle8(bytes({4, 1, 5, 2, 0, 0, 1, 3, 0, 1})), {"000000", "300000", "111122"}},
      {"4 bits, run past the row",
       rle4(bytes({9, 0x12, 0, 0, 1, 0x30, 0, 1})),
       {"000000", "300000", "121212"}},
      {"absolute run past the row",
       rle8(bytes({0, 8, 1, 2, 3, 1, 2, 3, 1, 2, 0, 0, 1, 3, 0, 1})),
       {"000000", "300000", "123123"}},
      {"more rows than the picture",
       rle8(bytes({6, 1, 0, 0, 6, 2, 0, 0, 6, 3, 0, 0, 6, 2, 0, 0, 6, 1})),
       {"333333", "222222", "111111"}},
      {"index past the palette", rle8(bytes({2, 9, 0, 1})), {"000000", "000000", "##0000"}},
      {"palette cut short", bitmapFile(infoFields(6, 3, 8, kRunLength8, 0), palette, every8), {}},
      {"no rows in the file", rle8(QByteArray()), {}},
      {"claims 30000 x 30000",
       bitmapFile(infoFields(30000, 30000, 8, kRunLength8, 4), palette, bytes({0, 1})),
       {}},
  };
  // The streams the file ends inside, before their end-of-bitmap and their
  // last row: shown as far as they go, told, and read only in part, so that
  // Save As proposes no name that a save would replace with the part.
  const auto cutShort = [](const std::string& name) {
    return name.find("cut") != std::string::npos || name.find("file's end") != std::string::npos;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = fileOf(QString(c.name) + ".bmp", c.file);
    FileSplitLastPath(file);
    const std::size_t before = box.requests().size();
    EXPECT_EQ(FileOpenByExt(file, true), c.rows.empty() ? 0 : -1);
    const int16_t n = openedScreen();
    if (c.rows.empty()) {
      EXPECT_EQ(n, 0);
      ASSERT_EQ(box.requests().size(), before + 1);
      EXPECT_EQ(box.requests().back().text, LangText1(13650, QFileInfo(file).fileName()));
      continue;
    }
    ASSERT_NE(n, 0);
    if (cutShort(c.name)) {
      ASSERT_EQ(box.requests().size(), before + 1);
      EXPECT_EQ(box.requests().back().text, LangText1(files_text::kBmpCutShort, QFileInfo(file).fileName()));
      EXPECT_EQ(FileLastPath().name, QString());
    } else {
      EXPECT_EQ(box.requests().size(), before);
      EXPECT_EQ(FileLastPath().name, QFileInfo(file).fileName());
    }
    EXPECT_EQ(indexesOf(ScrFormOf(n)->PbDefGraph->picture(), palette), c.rows);
    WindowClose(n);
  }
}

// A 4 x 3 picture of four colours, as bitmaps keep it: its palette, its
// rows as indexes (top first), and its pixels bottom-up as 8-bit indexes
// and as 32-bit pixels coded by `masks` (red in the low byte, blue in the
// third, the alpha byte varying).
struct FourByThree {
  std::vector<QRgb> palette{qRgb(0xC0, 0xB0, 0x40), qRgb(0xFF, 0, 0), qRgb(0, 0xFF, 0), qRgb(0, 0, 0xFF)};
  std::vector<std::string> rows{"0123", "3210", "1133"};
  QByteArray masks;
  QByteArray indexed;
  QByteArray masked;
  FourByThree() {
    for (const uint32_t mask : {0x000000FFu, 0x0000FF00u, 0x00FF0000u}) putLe(masks, mask);
    for (int i = 0; i < 3; ++i) {
      const int y = 2 - i;
      for (int x = 0; x < 4; ++x) {
        const QRgb c = palette[static_cast<size_t>(rows[y][x] - '0')];
        putLe(masked, static_cast<uint32_t>(x * 0x40) << 24 | qBlue(c) << 16 | qGreen(c) << 8 | qRed(c));
      }
      for (const char index : rows[y]) indexed += static_cast<char>(index - '0');
    }
  }
};

// Bitmaps whose header holds the colour masks (52 bytes: red, green, blue;
// 56 bytes: and alpha) open pixel for pixel as the other header sizes do:
// 32-bit pixels coded by their masks, here in an order of their own, also
// when coded as alpha bit fields, and palette pictures whose palette
// follows the longer header. The alpha mask is not applied: the picture
// shows opaque, as a 40-byte header's does. A 4 x 3 picture of 32 bits
// takes 118 bytes.
TEST_F(PictureFilesTest, BitmapsWithTheMaskHeadersOpenPixelForPixel) {
  const FourByThree picture;
  const auto& [palette, rows, masks, indexed, masked] = picture;
  QByteArray alpha;
  putLe(alpha, 0xFF000000u);
  const std::vector<std::pair<const char*, QByteArray>> cases{
      {"52 bytes, bit fields", bitmapFile(infoFields(4, 3, 32, kBitFields, 0) + masks, {}, masked)},
      {"56 bytes, bit fields", bitmapFile(infoFields(4, 3, 32, kBitFields, 0) + masks + alpha, {}, masked)},
      {"56 bytes, alpha bit fields",
       bitmapFile(infoFields(4, 3, 32, kAlphaBitFields, 0) + masks + alpha, {}, masked)},
      {"52 bytes, palette", bitmapFile(infoFields(4, 3, 8, kUncompressed, 4) + masks, palette, indexed)},
      {"56 bytes, palette",
       bitmapFile(infoFields(4, 3, 8, kUncompressed, 4) + masks + alpha, palette, indexed)},
      {"56 bytes, run-length",
       bitmapFile(infoFields(4, 3, 8, kRunLength8, 4) + masks + alpha, palette,
                  bytesFrom({2, 1, 2, 3, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 4, 0, 1, 2, 3, 0, 1}))},
  };
  // At their true size: 14 + 56 bytes of headers, three rows of 16.
  ASSERT_EQ(cases[1].second.size(), 118);
  ASSERT_EQ(cases[2].second.size(), 118);
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FileOpenByExt(fileOf(QString(name) + ".bmp", bytes), true), -1);
    const int16_t n = openedScreen();
    ASSERT_NE(n, 0);
    EXPECT_EQ(indexesOf(ScrFormOf(n)->PbDefGraph->picture(), palette), rows);
    WindowClose(n);
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// A bitmap whose pixel offset points inside its headers (0 here) has its
// rows read after what the reader takes first: the palette of 8 bits or
// fewer (three bytes a colour after the 12-byte header, four after the
// others), the colour masks of bit fields. Whole, it opens as its rows draw
// it, at every open; cut short by a byte or right after its palette, it is
// refused as any cut bitmap is, instead of showing the rows it lacks as
// whatever the memory held.
TEST_F(PictureFilesTest, ABitmapWhosePixelOffsetPointsIntoItsHeadersOpensWholeOrIsRefused) {
  const FourByThree picture;
  const auto& [palette, rows, masks, indexed, masked] = picture;
  // The 12-byte header's palette has a colour for each of the 256 indexes.
  QByteArray core("BM");
  putLe(core, 14 + 12 + 256 * 3 + static_cast<uint32_t>(indexed.size()));
  putLe(core, 0);
  putLe(core, 0);
  for (const uint32_t field : {12u, 4u, 3u, 1u, 8u}) putLe(core, field, field == 12 ? 4 : 2);
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < 4 ? palette[static_cast<size_t>(i)] : qRgb(0, 0, 0);
    putLe(core, c & 0xFFFFFF, 3);
  }
  core += indexed;
  const auto atOffsetZero = [](QByteArray bytes) {
    for (int i = 10; i < 14; ++i) bytes[i] = 0;
    return bytes;
  };
  struct Case {
    const char* name;
    QByteArray whole;
    qsizetype rowBytes;
  };
  const std::vector<Case> cases{
      {"12-byte header, 8 bits", core, indexed.size()},
      {"40-byte header, 8 bits",
       atOffsetZero(bitmapFile(infoFields(4, 3, 8, kUncompressed, 4), palette, indexed)), indexed.size()},
      {"40-byte header, bit fields",
       atOffsetZero(bitmapFile(infoFields(4, 3, 32, kBitFields, 0), {}, masks + masked)), masked.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int open = 0; open < 2; ++open) {
      EXPECT_EQ(FileOpenByExt(fileOf(QStringLiteral("offset-0.bmp"), c.whole), true), -1);
      const int16_t n = openedScreen();
      ASSERT_NE(n, 0);
      EXPECT_EQ(indexesOf(ScrFormOf(n)->PbDefGraph->picture(), palette), rows);
      WindowClose(n);
    }
    for (const qsizetype cut : {qsizetype{1}, c.rowBytes}) {
      SCOPED_TRACE(cut);
      const std::size_t before = box.requests().size();
      EXPECT_EQ(FileOpenByExt(fileOf(QStringLiteral("offset-0-cut.bmp"), c.whole.chopped(cut)), true), 0);
      EXPECT_EQ(openedScreen(), 0);
      EXPECT_EQ(box.requests().size(), before + 1);
      if (box.requests().size() > before) {
        EXPECT_EQ(box.requests().back().text, LangText1(13650, QStringLiteral("offset-0-cut.bmp")));
      }
      if (const int16_t n = openedScreen()) WindowClose(n);
    }
  }
}

// A header that claims more rows than the file holds is refused before any
// window is sized for it (a claim of 30000 x 30000 pixels in 246 bytes took
// minutes and gigabytes), and so is a file cut short, whose missing rows
// would show as whatever the memory held.
TEST_F(PictureFilesTest, APictureWhoseRowsTheFileCannotHoldIsRefusedAtOnce) {
  const int16_t w = waveformWindow({rampTrace(100)});
  for (const char* name : {"good.bmp", "good.pcx"}) {
    QString path = pathOf(name);
    ASSERT_TRUE(FileSaveByExt(path, kFileTypePicture, listOf({w}), false));
  }
  const QByteArray bmp = bytesOf(pathOf("good.bmp"));
  const QByteArray pcx = bytesOf(pathOf("good.pcx"));
  ASSERT_GT(bmp.size(), 1000);
  ASSERT_GT(pcx.size(), 200);
  const auto with = [](QByteArray bytes, int at, int32_t value, int width) {
    for (int i = 0; i < width; ++i)
      bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
  };
  int32_t height = 0;
  std::memcpy(&height, bmp.constData() + 22, 4);
  // Rows stored top-down: the height negative.
  const QByteArray topDown = with(bmp, 22, -height, 4);
  // The edges from (0, 0) to (29999, 29999), three planes of 30000 bytes.
  const QByteArray hugePcx =
      with(with(with(with(with(pcx.left(200), 4, 0, 4), 8, 29999, 2), 10, 29999, 2), 66, 30000, 2), 65, 3, 1);
  struct Case {
    const char* name;
    const char* type;
    QByteArray bytes;
    bool opens;
  };
  const std::vector<Case> cases{
      {"claims 30000 x 30000", "bmp", with(with(bmp.left(246), 18, 30000, 4), 22, 30000, 4), false},
      {"cut in half", "bmp", bmp.left(bmp.size() / 2), false},
      {"one byte short", "bmp", bmp.left(bmp.size() - 1), false},
      {"top-down, cut in half", "bmp", topDown.left(bmp.size() / 2), false},
      {"a byte beyond its rows", "bmp", bmp + "x", true},
      {"claims 30000 x 30000", "pcx", hugePcx, false},
  };
  QElapsedTimer clock;
  clock.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "." + c.type);
    const QString file = fileOf(QString(c.name) + "." + c.type, c.bytes);
    const std::size_t before = box.requests().size();
    EXPECT_EQ(FileOpenByExt(file, true), c.opens ? -1 : 0);
    EXPECT_EQ(openedScreen() != 0, c.opens);
    if (!c.opens) {
      ASSERT_EQ(box.requests().size(), before + 1);
      EXPECT_EQ(box.requests().back().text,
                LangText1(QLatin1String(c.type) == "bmp" ? 13650 : 14050, QFileInfo(file).fileName()));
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
    const std::size_t before = box.requests().size();
    EXPECT_EQ(FileOpenByExt(fileOf(name, QByteArray(200, 'x')), true), 0);
    EXPECT_EQ(box.requests().size(), before + 1);
    EXPECT_EQ(openedScreen(), 0);
  }
}

}  // namespace
}  // namespace zk::testing
