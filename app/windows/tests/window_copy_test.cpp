// Copies to the clipboard: the window's picture, a setup window's selected
// text instead, and the numbers through a temporary file that never stays
// behind.
#include "windows/clipboard/window_copy.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <stdexcept>

#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/clipboard_text_ids.h"
#include "windows/tests/options_fixture.h"

namespace zk::test {
namespace {

// Put on the clipboard before each test body runs, so a test that reads it back afterwards has
// shown that the call left the clipboard alone.
constexpr char kUntouched[] = "left on the clipboard before";

class WindowCopy : public OptionsTest {
 public:
  // The hook goes through the saveTable member at the time of the call. A test can therefore
  // replace saveTable in its body, and the path and window number of each call are still recorded
  // in paths and tabled.
  WindowCopy() {
    clipboard()->setText(QString::fromLatin1(kUntouched));
    clip_->saveTable = [this](const QString& path, int16_t n) {
      paths << path;
      tabled.push_back(n);
      return saveTable(path, n);
    };
  }

  static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

  // Writes the bytes to the file.
  static bool write(const QString& path, const QByteArray& bytes) {
    // True only if the file opens and every byte is written. The QFile closes as it leaves scope,
    // so the bytes are in the file before the caller looks at it.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
  }

  // What the table writer does with the file it is given.
  std::function<bool(const QString&, int16_t)> saveTable = [](const QString& path, int16_t) {
    return write(path, QByteArray("t\tV\r\n0\t1.5\r\n1\t-2"));
  };
  // The temporary paths handed to the table writer, one per call. They are how a test knows which
  // file must be gone afterwards.
  QStringList paths;
  std::vector<int16_t> tabled;

 private:
  // Declared last, so it is destroyed before the members that the lambda in the constructor writes
  // to.
  ScopedHooks<ClipboardHooks> clip_{clipboardHooks()};
};

TEST_F(WindowCopy, GraphicsPutsThePictureOnTheClipboard) {
  const int16_t n = openShown(kKindSpectrum);
  // The lowest byte is red: 0x00203040 gives red 0x40, green 0x30 and blue 0x20. Three different
  // bytes make a swap of red and blue show up.
  kinds.spectrum->window(n).pictureColour = 0x00203040;
  WindowCmdCopyGraphics();
  const QImage image = clipboard()->image();
  ASSERT_EQ(image.size(), QSize(TestKind::kPictureWidth, TestKind::kPictureHeight));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0x40, 0x30, 0x20));
  // The corner opposite the first one, so that the picture is known to be filled over its whole
  // size.
  EXPECT_EQ(image.pixelColor(TestKind::kPictureWidth - 1, TestKind::kPictureHeight - 1),
            QColor(0x40, 0x30, 0x20));
  EXPECT_TRUE(kinds.spectrum->log.contains(QStringLiteral("sp.renderForCopy(%1,0)").arg(n)))
      << kinds.spectrum->log.join(' ').toStdString();
  EXPECT_EQ(StatPanel1Text().trimmed(), QString()) << "the copying message is gone";
  // The depth is a count, so a copy that raised it without lowering it again would leave it above
  // 0.
  EXPECT_EQ(StatBusyDepth(), 0);
}

TEST_F(WindowCopy, SetupWindowCopiesItsSelectedTextInstead) {
  const int16_t n = openShown(kKindSetup);
  kinds.setup->window(n).selection = QStringLiteral("Range 10 V");
  WindowCopyGraphics(n);
  EXPECT_EQ(clipboard()->text(), QStringLiteral("Range 10 V"));
  EXPECT_TRUE(clipboard()->image().isNull());
  EXPECT_FALSE(kinds.setup->log.join(' ').contains(QStringLiteral("renderForCopy")));

  // With nothing selected, the same setup window falls back to its picture.
  kinds.setup->window(n).selection.clear();
  WindowCopyGraphics(n);
  EXPECT_FALSE(clipboard()->image().isNull());

  // Selected text of a window of another kind is no reason to copy text.
  const int16_t waveform = openShown(kKindWaveform);
  // Were this selection used, the text would replace the picture on the clipboard and image()
  // would be null.
  kinds.waveform->window(waveform).selection = QStringLiteral("ignored");
  WindowCopyGraphics(waveform);
  EXPECT_FALSE(clipboard()->image().isNull());
}

TEST_F(WindowCopy, DataPutsTheTableOnTheClipboardAndRemovesItsFile) {
  const int16_t n = openShown(kKindWaveform);
  // The table is in the 8-bit code page of the document files: 0xB5 is the
  // micro sign. A zero byte ends the text, as it ends the system's text.
  saveTable = [](const QString& path, int16_t) {
    // The zero byte is appended as an array of length 1, because a QByteArray made from a literal
    // stops at its first zero. The word after it must not reach the clipboard.
    return write(path, QByteArray("t\t\xB5V\r\n0\t1.5\r\n1\t-2") + QByteArray(1, '\0') + "tail");
  };
  ClipCmdCopyData(n);
  EXPECT_EQ(clipboard()->text(), QStringLiteral("t\t\u00B5V\r\n0\t1.5\r\n1\t-2"));
  // One element means that the writer ran once, for the window asked for.
  EXPECT_EQ(tabled, std::vector<int16_t>{n});
  // An ASSERT, because the next lines index paths[0].
  ASSERT_EQ(paths.size(), 1);
  EXPECT_FALSE(QFile::exists(paths[0]));
  EXPECT_FALSE(paths[0].endsWith(QStringLiteral("clip.tmp"))) << "a name of its own, not a fixed one";
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(StatBusyDepth(), 0);
}

TEST_F(WindowCopy, DataOfAnEmptyWindowDoesNothing) {
  const int16_t n = openShown(kKindWaveform);
  kinds.waveform->window(n).empty = true;
  EXPECT_FALSE(ClipCopyData(n));
  // No window is open at 40, and it is refused like the empty window: the writer is not called,
  // the clipboard is left alone and no box comes up.
  EXPECT_FALSE(ClipCopyData(40));
  EXPECT_TRUE(paths.isEmpty());
  EXPECT_EQ(clipboard()->text(), QString::fromLatin1(kUntouched));
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(WindowCopy, TheTemporaryFileIsGoneWhateverWentWrong) {
  const int16_t n = openShown(kKindSpectrum);
  // Each writer fails at a different point. The boxes field is the number of messages the copy
  // itself has to add: one for the exception and none for the other two.
  const struct {
    const char* what;
    std::function<bool(const QString&, int16_t)> save;
    int boxes;
  } cases[] = {
      // The writer has said why itself.
      {"writing fails half way",
       [](const QString& path, int16_t) {
         // Half a table is left on the disk before the failure is returned, so removing the file
         // falls to the copy.
         write(path, "t\tV\r\n0");
         return false;
       },
       0},
      {"the writer throws",
       [](const QString& path, int16_t) -> bool {
         // The file exists by the time of the throw. The copy has to catch the exception, remove
         // the file and still return false.
         write(path, "t\tV");
         throw std::runtime_error("disk full");
       },
       1},
      {"the file is gone", [](const QString& path, int16_t) { return QFile::remove(path); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    paths.clear();
    saveTable = c.save;
    // Requests pile up over the cases, so each case is judged by the difference.
    const auto before = boxes.requests().size();
    EXPECT_FALSE(ClipCopyData(n));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_FALSE(QFile::exists(paths[0]));
    EXPECT_EQ(clipboard()->text(), QString::fromLatin1(kUntouched));
    EXPECT_EQ(boxes.requests().size() - before, static_cast<std::size_t>(c.boxes));
  }
  ASSERT_FALSE(boxes.requests().empty());
  // The last case adds no box, so the last request is still the one from the writer that threw,
  // and it carries the exception's own text.
  EXPECT_TRUE(boxes.requests().back().text.contains(QStringLiteral("disk full")))
      << boxes.requests().back().text.toStdString();
}

TEST_F(WindowCopy, AFileThatCannotBeReadIsReported) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_FALSE(ClipFileToClipboard(dir.filePath(QStringLiteral("missing.txt"))));
  EXPECT_TRUE(boxes.requests().empty()) << "a missing file is no failure to report";

  // A folder of that name cannot be read as a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
  // The folder does exist, so this is not the silent case of a missing file: it gives one box and
  // leaves the clipboard as it was.
  EXPECT_FALSE(ClipFileToClipboard(dir.filePath(QStringLiteral("folder.txt"))));
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, ShippedTexts::text(clipboard_text::kUnreadable));
  EXPECT_EQ(clipboard()->text(), QString::fromLatin1(kUntouched));

  const QString path = dir.filePath(QStringLiteral("table.txt"));
  ASSERT_TRUE(write(path, "a\tb"));
  EXPECT_TRUE(ClipFileToClipboard(path));
  EXPECT_EQ(clipboard()->text(), QStringLiteral("a\tb"));
  // A successful copy removes the file it was given, whatever its name, so a caller must not pass
  // a file it wants to keep.
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(WindowCopy, ARefusedClipboardIsToldAsSuch) {
  const QString refused = ShippedTexts::text(clipboard_text::kRefused);
  EXPECT_TRUE(refused.contains(QStringLiteral("clipboard"))) << refused.toStdString();
  EXPECT_NE(refused, ShippedTexts::text(12500)) << "not the lack of memory";
}

}  // namespace
}  // namespace zk::test
