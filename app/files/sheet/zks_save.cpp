/*
 * Writes windows as sections of a sheet, either into a file of its own or into a container the
 * caller holds open. For each window a section is created and then filled with settings, header,
 * description and the content from the kind's own writer, while a share of the progress bar
 * advances. The first failing window ends the loop, but the sheet is still ended and closed. The
 * outcome is reported once, after that.
 */
#include "files/sheet/zks_save.h"

#include <QFile>

#include "files/sheet/link_keys.h"
#include "files/sheet/sheet_work.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/texts/ansi_text.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/description/descr_window.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int16_t kProducer = ZKS_PRODUCER_ZKDESK;

FileFace* faceOf(int16_t n) { return DocumentKindFor(WindowKindOf(n))->file(); }

int16_t saveWindowSettings(ZkFile& file, int16_t n) {
  const std::string caption = toAnsi(WindowTitleTemplate(n));
  int32_t colours[ZKS_COLOURS] = {WindowBackColor(n), WindowTextColor(n)};
  const WindowGeometry geometry = WindowGeometryGet(n);
  // Both partners get the same key, which is how the loader pairs them: windows 3 and 5 each write
  // 256 x 5 + 3 = 1283.
  const int16_t link = ZkfLinkKey(n);
  // A code other than 0 ends the chain, so the caller gets the first failure and the later
  // settings are not written.
  if (const int16_t rc = libzksheet::ZksSvCaption(&file, caption.c_str())) return rc;
  if (const int16_t rc = libzksheet::ZksSvColors(&file, colours)) return rc;
  if (const int16_t rc = libzksheet::ZksSvWinPos(&file, &geometry)) return rc;
  // On is written as -1; the loader takes any value but 0 as on.
  if (const int16_t rc = libzksheet::ZksSvDescrOn(&file, WindowDescrShown(n) ? -1 : 0)) return rc;
  if (const int16_t rc = libzksheet::ZksSvDbOn(&file, WindowDataBlockShown(n) ? -1 : 0)) return rc;
  if (const int16_t rc = libzksheet::ZksSvWindowState(&file, WindowStateGet(n))) return rc;
  if (const int16_t rc = libzksheet::ZksSvRgIdAct(&file, 0)) return rc;
  return libzksheet::ZksSvRpLink(&file, link);
}

int16_t saveHeader(ZkFile& file, int16_t n, FileFace& face) {
  if (const int16_t rc = libzksheet::ZksSvProducer(&file, kProducer)) return rc;
  if (const int16_t rc = libzksheet::ZksSvInstrument(&file, WindowInstrumentGet(n))) return rc;
  if (const int16_t rc = libzksheet::ZksSvSource(&file, face.sheetSource(n))) return rc;
  return libzksheet::ZksSvDateTime(&file, WindowDateTime(n));
}

int16_t saveDescription(ZkFile& file, int16_t n) {
  // What the user typed into the boxes and did not leave yet counts too.
  DescrStoreLines(n);
  const QByteArray packed = DescrPack(n);
  return libzksheet::ZksSvDescription(&file, packed.constData(), static_cast<uint16_t>(packed.size()));
}

// A window's steps in the bar: one after each of its settings, header and
// description, and a last one after its content, which takes the rest of
// the window's share.
struct SaveSteps {
  int32_t record = 0;
  int32_t last = 0;
};

// A screen's 100 go as three steps of 10, then 60 once its content is written, and the last 10
// when the share ends. A setup's 10 go as 1, 1, 1, 1 and 6. A picture takes no steps here: its
// share is its rows, and whatever its writer leaves is stepped after the content.
SaveSteps stepsOf(int16_t sectionType) {
  switch (sectionType) {
    case ZKS_SECT_SCREEN:
      return {10, 10};
    case ZKS_SECT_SETUP:
      return {1, 6};
    default:
      return {};
  }
}

int16_t saveWindow(ZkFile& file, int16_t n) {
  // Made before the first return, so that a window failing half way still uses up its part of the
  // bar.
  SheetWorkShare share(ZksWindowWork(n));
  FileFace* face = faceOf(n);
  // A kind without a file face, or a window with section type 0, has no section to go into and
  // fails the whole save.
  if (face == nullptr || face->sheetType(n) == 0) return ZKS_ERR_WRITE;
  const SaveSteps steps = stepsOf(face->sheetType(n));
  if (const int16_t rc = libzksheet::ZksSectCreate(&file, face->sheetType(n))) return rc;
  if (const int16_t rc = saveWindowSettings(file, n)) return rc;
  share.step(steps.record);
  if (const int16_t rc = saveHeader(file, n, *face)) return rc;
  share.step(steps.record);
  if (const int16_t rc = saveDescription(file, n)) return rc;
  share.step(steps.record);
  const int16_t rc = face->sheetWrite(n, file);
  share.stepAllBut(steps.last);
  return rc;
}

}  // namespace

bool ZksSave(ZkFile& file, const QString& path, const WindowList& list) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kSheetFiles)) return false;
  const QByteArray name = QFile::encodeName(path);
  if (libzksheet::ZksFileCreate(&file, name.constData()) != ZKS_OK) {
    MsgShowById(files_text::kNotSaved);
    return false;
  }
  // In a container the bar belongs to the caller: it is neither started nor stopped here, though
  // the shares still step it.
  const bool ownFile = !path.isEmpty();
  if (ownFile) ProgressStart(ZksSaveWorkTotal(list));
  bool ok = true;
  for (int i = 0; i < list.count && ok; ++i) {
    const int16_t n = list.at(i);
    StatShowMessageById1(files_text::kSaving, WindowCaptionGet(n));
    ok = saveWindow(file, n) == ZKS_OK;
  }
  // Both calls run after a failed window too, so the sheet does not stay open; their codes are
  // kept apart because a failure in either one also means not saved.
  const int16_t ended = libzksheet::ZksEofCreate(&file);
  const int16_t closed = libzksheet::ZksFileClose(&file, name.constData());
  if (ownFile) ProgressStop();
  const bool saved = ok && ended == ZKS_OK && closed == ZKS_OK;
  // Once, whichever step failed: a container's writer counts on it.
  if (!saved) MsgShowById(files_text::kNotSaved);
  // A window counts as saved only once its file is in place; inside a
  // container, the container's writer decides that.
  if (ownFile && saved) {
    for (int i = 0; i < list.count; ++i) WindowMarkWritten(list.at(i), true);
  }
  return saved;
}

}  // namespace zk
