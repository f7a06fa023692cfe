#include "windows/clipboard/window_copy.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <new>
#include <stdexcept>

#include "services/core/texts/ansi_text.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/clipboard/clipboard_hooks.h"
#include "windows/clipboard/clipboard_text_ids.h"
#include "windows/drawing/picture_box.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

// Reads the whole file; false when it cannot be read or there is no memory
// for it.
bool readWhole(const QString& path, QByteArray& bytes) {
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void WindowCmdCopyGraphics() {
  StatSetBusy();
  WindowCopyGraphics(WindowActiveGet());
  StatSetReady();
}

void WindowCopyGraphics(int16_t n) {
  if (!WindowSlotUsed(n)) return;
  if (WindowHasSelection(n)) {
    WindowCopySelection(n);
    return;
  }
  WindowStatusText(n, clipboard_text::kCopying);
  {
    // The picture is drawn into a hidden box of its own, which is gone
    // once its picture is on the clipboard.
    PictureBox box;
    WindowRenderForCopy(n, box, false);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(box.picture());
  }
  StatClearMessage();
}

void ClipCmdCopyData(int16_t n) {
  StatSetBusy();
  ClipCopyData(n);
  StatSetReady();
}

bool ClipCopyData(int16_t n) {
  if (!WindowSlotUsed(n) || WindowIsEmpty(n)) return false;
  // A file of the user's own with a name nobody else can guess or have laid
  // down before; it removes itself when it goes out of scope, also after a
  // failure.
  QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("zkdesk-clip-XXXXXX.txt")));
  try {
    if (!file.open()) throw std::runtime_error(file.errorString().toStdString());
    const QString path = file.fileName();
    file.close();
    if (!clipboardHooks().saveTable(path, n)) return false;
    return ClipFileToClipboard(path);
  } catch (...) {
    ProgressStop();
    MsgShowError(0);
    return false;
  }
}

bool ClipFileToClipboard(const QString& path) {
  if (!QFile::exists(path)) return false;
  QByteArray bytes;
  if (!readWhole(path, bytes)) {
    MsgShowById(clipboard_text::kUnreadable);
    QFile::remove(path);
    return false;
  }
  // The system's text ends at its first zero byte.
  const qsizetype end = bytes.indexOf('\0');
  if (end >= 0) bytes.truncate(end);
  const QString text = fromAnsi(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
  const bool taken = clipboard->text() == text;
  if (!taken) MsgShowById(clipboard_text::kRefused);
  QFile::remove(path);
  return taken;
}

}  // namespace zk
