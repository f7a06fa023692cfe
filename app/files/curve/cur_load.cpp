#include "files/curve/cur_load.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "files/curve/cur_errors.h"
#include "files/curve/register_ids.h"
#include "files/paths/file_helpers.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/link_keys.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zktrace_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/document_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kCurveWork = 100;

FileFace* kindReading(int16_t curveKind) {
  for (const int16_t code : KindCodes()) {
    FileFace* face = DocumentKindFor(code)->file();
    if (face && face->readsCurveKind(curveKind)) return face;
  }
  return nullptr;
}

// What a curve window takes besides its curves, and its first showing.
void showLoaded(int16_t n, const CurveLoadCall& call) {
  if (WindowTitleTemplate(n).trimmed().isEmpty()) WindowTitleTemplateStore(WindowDefaultTitle(), n);
  ZkfSetLinkKey(n, call.linkKey);
  for (const auto& [registerId, traceId] : call.registerIds) ZkfIdMapTrace(registerId, traceId);
  if (call.sourceRegisterId > 0) ZkfIdMapSpectrum(call.sourceRegisterId, n);
  StatShowMessageById1(files_text::kLoading, WindowCaptionGet(n));
  WindowModifiedSet(false, n);
  if (!WindowShow(n)) return;
  QCoreApplication::processEvents();
  if (!WindowSlotUsed(n)) return;
  if (call.state != 0) WindowStateSet(call.state, n);
  WindowBringToFront(n);
}

}  // namespace

int32_t CurCurveWork(ZkFile& file, const QString& path, bool report) {
  int16_t count = 0;
  if (const int16_t rc = libzktrace::CurCurveCount(&file, &count); rc != CUR_OK) {
    if (report) CurReportError(file, rc, false, path);
    return -1;
  }
  // A file without a directory (-1) has no curve to read, which its load
  // tells.
  return kCurveWork * std::max<int16_t>(count, 0);
}

CurveLoad CurLoadCurves(ZkFile& file, const QString& path, int windowsBefore, FileUnreadWindow* unread) {
  int windowsRead = windowsBefore;
  const auto report = [&](int16_t code) { CurReportError(file, code, false, path, windowsRead, unread); };
  int16_t count = 0;
  if (const int16_t rc = libzktrace::CurCurveCount(&file, &count); rc != CUR_OK) {
    report(rc);
    return CurveLoad::kFailed;
  }
  // Curves are written only with a window to hold them: a directory that
  // lists none is damaged, and reading nothing without a word would let the
  // windows go unnoticed.
  if (count <= 0) {
    report(CUR_ERR_STRUCTURE);
    return CurveLoad::kFailed;
  }
  int32_t progress = 0;
  CurveLoadCall call;
  call.progress = &progress;
  bool pointsLeftOut = false;
  for (;;) {
    int16_t curve = call.curve;
    int16_t kind = 0;
    if (const int16_t rc = libzktrace::CurCurveType(&file, &curve, &kind); rc != CUR_OK) {
      report(rc);
      return CurveLoad::kFailed;
    }
    if (curve < 0) {
      if (call.curve >= count) return pointsLeftOut ? CurveLoad::kPointsLeftOut : CurveLoad::kAllRead;
      // A curve the directory lists whose record is of no kind the library
      // knows: it cannot be read, as a reader's failure cannot.
      report(CUR_ERR_KIND);
      return CurveLoad::kReaderStopped;
    }
    FileFace* face = kindReading(kind);
    if (face == nullptr) {
      MsgShowWarning(
          LangNotAvailable(kind == CUR_KIND_SPECTRUM ? lang_text::kPartSpectra : lang_text::kPartWaveforms),
          0);
      return CurveLoad::kFailed;
    }
    call.curve = curve;
    call.linkKey = 0;
    call.state = 0;
    call.registerIds.clear();
    call.sourceRegisterId = 0;
    const int32_t before = progress;
    int16_t status = CUR_OK;
    const int16_t n = face->curveLoad(file, call, status);
    ProgressStep(progress - before);
    // A curve that could not be read may have taken its window with it.
    if (n == 0 && status != CUR_OK) report(status);
    if (n == 0) return status != CUR_OK ? CurveLoad::kReaderStopped : CurveLoad::kFailed;
    // The file is not whole without the curve: told once, whichever curve
    // it was.
    if (call.tooManyPoints && !pointsLeftOut) report(CUR_ERR_TOO_MANY_POINTS);
    pointsLeftOut = pointsLeftOut || call.tooManyPoints;
    call.tooManyPoints = false;
    if (status != CUR_OK) {
      report(status);
      WindowCloseUnread(n);
      return CurveLoad::kReaderStopped;
    }
    showLoaded(n, call);
    ++windowsRead;
    ++call.curve;
  }
}

CurveLoad CurLoadFile(const QString& path) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kCurveFiles)) return CurveLoad::kFailed;
  ZkFileObject object(kFileKindCurve);
  ZkFile& file = object.get();
  const QByteArray name = QFile::encodeName(path);
  if (libzktrace::CurFileOpen(&file, name.constData()) != CUR_OK) {
    FileShowNameMsg(files_text::kCurveNotRead, path);
    return CurveLoad::kFailed;
  }
  CurveLoad result = CurveLoad::kFailed;
  const int32_t work = CurCurveWork(file, path);
  if (work >= 0) {
    ProgressStart(work);
    result = CurLoadCurves(file, path);
    ProgressStop();
  }
  libzktrace::CurFileClose(&file, name.constData());
  StatClearMessage();
  return result;
}

}  // namespace zk
