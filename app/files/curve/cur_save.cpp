/*
 * Writes the graph windows of a list as curves, into a curve file of its own or into the section a
 * container's save has open. Totals and colours are gathered over the list first, and one call
 * record carries them to each window's writer in turn. The first writer that fails ends the loop,
 * but the file is closed all the same. Windows are marked as written here only for a file of its
 * own, after its close succeeded.
 */
#include "files/curve/cur_save.h"

#include <QFile>
#include <vector>

#include "files/curve/cur_errors.h"
#include "files/curve/register_ids.h"
#include "files/sheet/link_keys.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zktrace_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/description/descr_window.h"
#include "windows/kinds/document_kind.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

FileFace* faceOf(int16_t n) { return DocumentKindFor(WindowKindOf(n))->file(); }

// The windows of the list whose kind writes curves.
template <typename F>
void forEachCurveWindow(const WindowList& list, F&& f) {
  for (int i = 0; i < list.count; ++i) {
    FileFace* face = faceOf(list.at(i));
    if (face && face->section(list.at(i)) == FileSection::kCurve) f(list.at(i), *face);
  }
}

}  // namespace

int32_t CurSaveWork(const WindowList& list) {
  int32_t work = 0;
  forEachCurveWindow(list, [&](int16_t n, FileFace& face) { work += face.curveWork(n); });
  return work;
}

int16_t CurSaveCurveCount(const WindowList& list) {
  int32_t count = 0;
  forEachCurveWindow(list, [&](int16_t n, FileFace& face) { count += face.curveCount(n); });
  return static_cast<int16_t>(count);
}

std::vector<int32_t> CurColourList(const WindowList& list) {
  std::vector<int32_t> colours;
  forEachCurveWindow(list, [&](int16_t n, FileFace& face) { face.curveColours(n, colours); });
  return colours;
}

bool CurSaveWindows(ZkFile& file, const QString& path, const WindowList& list) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kCurveFiles)) return false;
  const QByteArray name = QFile::encodeName(path);
  if (const int16_t rc = libzktrace::CurFileCreate(&file, name.constData()); rc != CUR_OK) {
    CurReportError(file, rc, true, path);
    return false;
  }
  // A container's save has already started one bar for the work of all its runs, so only a curve
  // file of its own starts and stops one here.
  const bool ownProgress = file.kind == kFileKindCurve;
  if (ownProgress) ProgressStart(CurSaveWork(list));
  int32_t progress = 0;
  CurveWriteCall call;
  call.curveTotal = CurSaveCurveCount(list);
  call.windowCount = static_cast<int16_t>(list.count);
  call.colours = CurColourList(list);
  call.progress = &progress;
  // Taken from every open window, not only from those in the list.
  call.sourceTraces = ZkfSourceTraces();
  bool ok = true;
  std::vector<int16_t> written;
  for (int i = 0; i < list.count && ok; ++i) {
    const int16_t n = list.at(i);
    FileFace* face = faceOf(n);
    if (face == nullptr || face->section(n) != FileSection::kCurve) continue;
    StatShowMessageById1(files_text::kSaving, WindowCaptionGet(n));
    // Counts places in the whole list, skipped windows included: a graph listed after one sheet
    // window gets 1.
    call.windowPosition = static_cast<int16_t>(i);
    call.linkKey = ZkfLinkKey(n);
    // What the user typed into the boxes and did not leave yet counts too.
    DescrStoreLines(n);
    const int32_t before = progress;
    const int16_t rc = face->curveWrite(n, file, call);
    // The writer reaches `progress` through the call, so the bar moves by the difference: from 124
    // to 224 is a step of 100.
    ProgressStep(progress - before);
    if (rc != CUR_OK) {
      CurReportError(file, rc, true, path);
      ok = false;
    } else {
      written.push_back(n);
    }
  }
  if (ownProgress) ProgressStop();
  const int16_t closed = libzktrace::CurFileClose(&file, name.constData());
  // After a failed write the user has had a message, so a failing close adds no second one.
  if (ok && closed != CUR_OK) CurReportError(file, closed, true, path);
  // A window counts as saved only once its file is in place; inside a
  // container, the container's writer decides that.
  if (!path.isEmpty() && ok && closed == CUR_OK) {
    for (const int16_t n : written) WindowMarkWritten(n, true);
  }
  return ok && closed == CUR_OK;
}

}  // namespace zk
