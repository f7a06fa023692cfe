/*
 * Describes a screen window as an OpenDocument whose callbacks prepare the record, make the form
 * and fill in the content, then hands it to WindowOpenDocument. Callers with special needs can
 * take the description from ScrOpenDocument and complete it themselves.
 */
#include "screen/views/screen_window.h"

#include "screen/data/screen_document.h"
#include "screen/data/screen_records.h"
#include "screen/views/screen_form.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_table.h"

namespace zk {

OpenDocument ScrOpenDocument(int16_t source, const QString& procedure) {
  OpenDocument open;
  open.request = DocumentRequest{kKindScreen, source, {}, false, 0};
  open.geometry = WindowGeometryDefault(kKindScreen);
  open.procedure = procedure;
  open.prepare = [](WindowId window, bool overwritten) {
    ScreenRecord* record = ScrRecordOf(window.value());
    if (!record) return false;
    // The record is reset before its document is opened; `overwritten` tells the reset whether the
    // window was already in use.
    ScrInitRecord(*record, window.value(), overwritten);
    ScrDocumentOpen(window);
    return true;
  };
  open.makeForm = [](WindowId) { return new MfSc; };
  return open;
}

int16_t ScWinGet(int16_t source, const ScreenReuse& reuse, bool severalPages, const ScreenFill& fill,
                 bool markModified) {
  OpenDocument open = ScrOpenDocument(source, QStringLiteral("ScWinGet"));
  open.request.hasRecords = severalPages;
  // Without `overwrite` the window number is dropped, so a caller's leftover value cannot select a
  // window.
  open.request.preferred = reuse.overwrite ? reuse.window : int16_t{0};
  open.request.preferredOnly = reuse.windowOnly;
  open.overwrite = reuse.overwrite;
  open.markModified = markModified;
  // `fill` is captured by reference, so this description must not outlive the call.
  open.fill = [&fill](WindowId window) {
    ScreenRecord* record = ScrRecordOf(window.value());
    return record != nullptr && fill(*record, window.value());
  };
  return WindowOpenDocument(open).window.value();
}

}  // namespace zk
