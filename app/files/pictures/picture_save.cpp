/*
 * Saves the first window of a list as a .BMP or .PCX picture, or its HPGL text as a .HGL file. For
 * pictures, the window is rendered into a picture box, and a format-specific writer passed in as a
 * function puts that box into the temporary file that FileWriteBeside names. The HPGL text takes
 * no such detour: the library gets the final path and the record's text directly. In both cases
 * the window is marked written only after the write has succeeded.
 */
#include <QFile>
#include <QImageWriter>

#include "files/paths/write_beside.h"
#include "files/pictures/picture_files.h"
#include "files/texts/files_text_ids.h"
#include "screen/data/screen_records.h"
#include "services/core/binding/libraries.h"
#include "services/core/binding/zkpict_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/drawing/picture_box.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kLargestSide = 32767;

bool writeBmp(PictureBox& box, const QString& temporary) {
  QImageWriter writer(temporary, "BMP");
  return writer.write(box.picture());
}

bool writePcx(PictureBox& box, const QString& temporary) {
  const QImage& picture = box.picture();
  // Checked before the casts below, as the library takes 16-bit sizes: a width of 40000 would turn
  // into -25536.
  if (picture.width() < 1 || picture.height() < 1 || picture.width() > kLargestSide ||
      picture.height() > kLargestSide)
    return false;
  const auto width = static_cast<int16_t>(picture.width());
  const auto height = static_cast<int16_t>(picture.height());
  const QByteArray name = QFile::encodeName(temporary);
  ProgressStart(height);
  int32_t progress = 0;
  int16_t rc = IMG_PCX_WRITE_FAILED;
  {
    PictureDc dc(box);
    rc = libzkpict::ImgDcToPcx(name.constData(), &dc.dc(), width, height, 1, &progress);
  }
  ProgressStop();
  return rc == IMG_PCX_OK;
}

// The window as a copy draws it, written by `write`; a failure says so and
// keeps the window modified, so that its changes are not lost unasked.
bool savePicture(const QString& path, const WindowList& list, bool render, TextId failure,
                 bool (*write)(PictureBox&, const QString&)) {
  // An empty list or an unused first slot ends here without a message; `failure` is shown only for
  // a write that was tried.
  if (list.count < 1 || !WindowSlotUsed(list.at(0))) return false;
  const int16_t n = list.at(0);
  StatShowMessageById1(files_text::kSaving, WindowCaptionGet(n));
  PictureBox box;
  WindowRenderForCopy(n, box, render);
  const bool written = FileWriteBeside(path, [&](const QString& temporary) { return write(box, temporary); });
  // Cleared before the result is looked at, so the saving text goes on failure too.
  StatClearMessage();
  if (!written) {
    MsgShowById(failure);
    return false;
  }
  WindowMarkWritten(n, false);
  return true;
}

}  // namespace

bool ImgSaveBmp(const QString& path, const WindowList& list, bool render) {
  return savePicture(path, list, render, files_text::kNotSaved, writeBmp);
}

bool ImgSaveHgl(const QString& path, const WindowList& list) {
  // An empty list looks up window 0. The test below must come before the text is used: it stops
  // both a null record and one of another type.
  const int16_t n = list.count > 0 ? list.at(0) : int16_t{0};
  const ScreenRecord* record = ScrRecordOf(n);
  if (record == nullptr || record->type != SCR_TYPE_HPGL) {
    MsgShowById(files_text::kHglNotWritten);
    return false;
  }
  if (!libcheck::LangCheckLibrary(binding::zkpictFile.fileName)) return false;
  StatShowMessageById1(files_text::kSaving, WindowCaptionGet(n));
  // The library writes only a file that does not exist yet.
  const QByteArray name = QFile::encodeName(path);
  const int16_t rc = libzkpict::ImgHPGLtoFile(name.constData(), record->hpglText, record->hpglLength);
  StatClearMessage();
  if (rc != 0) {
    MsgShowById(files_text::kHglNotWritten);
    return false;
  }
  WindowMarkWritten(n, false);
  return true;
}

bool ImgSavePcx(const QString& path, const WindowList& list, bool render) {
  // Asked before anything is rendered, since writePcx calls into this library; the bitmap writer
  // does without it.
  if (!libcheck::LangCheckLibrary(binding::zkpictFile.fileName)) return false;
  return savePicture(path, list, render, files_text::kPcxNotWritten, writePcx);
}

}  // namespace zk
