#include "screen/views/screen_window.h"

#include "screen/data/screen_document.h"
#include "screen/data/screen_records.h"
#include "screen/views/screen_form.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {

int16_t ScWinGet(int16_t source, bool keep, int16_t reuse, bool severalPages, const ScreenFill& fill,
                 bool markModified) {
  OpenDocument open;
  open.request = DocumentRequest{kKindScreen, source, {}, severalPages, keep ? reuse : int16_t{0}};
  open.geometry = WindowGeometryDefault(kKindScreen);
  open.overwrite = keep;
  open.procedure = QStringLiteral("ScWinGet");
  open.markModified = markModified;
  open.prepare = [](WindowId window, bool overwritten) {
    ScreenRecord* record = ScrRecordOf(window.value());
    if (!record) return false;
    ScrInitRecord(*record, window.value(), overwritten);
    ScrDocumentOpen(window);
    return true;
  };
  open.makeForm = [](WindowId) { return new MfSc; };
  open.fill = [&fill](WindowId window) {
    ScreenRecord* record = ScrRecordOf(window.value());
    return record != nullptr && fill(*record, window.value());
  };
  return WindowOpenDocument(open).window.value();
}

}  // namespace zk
