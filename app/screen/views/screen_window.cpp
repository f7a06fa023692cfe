#include "screen/views/screen_window.h"

#include "screen/data/screen_records.h"
#include "screen/views/screen_form.h"
#include "services/core/errors/run_error.h"
#include "windows/choice/slot_choice.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {

int16_t ScWinGet(int16_t source, bool keep, int16_t reuse, bool severalPages) {
  const DocumentRequest request{kKindScreen, source, {}, severalPages, keep ? reuse : int16_t{0}};
  bool overwrite = keep;
  const int16_t n = WindowSlotCreate(request, overwrite, WindowGeometryDefault(kKindScreen));
  ScreenRecord* record = ScrRecordOf(n);
  if (!record) return 0;
  try {
    ScrInitRecord(*record, n, overwrite);
    if (WindowForm(n) == nullptr) {
      auto* form = new MfSc;
      if (!WindowFormLoad(form)) {
        delete form;
        WindowCloseOnFailure(n);
        return 0;
      }
    }
  } catch (const RunError& e) {
    WindowCloseWithMessage(n, QStringLiteral("ScWinGet"), static_cast<int16_t>(e.number()));
    return 0;
  }
  return n;
}

void ScrShowFetched(int16_t n, int16_t windowsBefore) {
  const bool firstDisplay = !WindowShownGet(n);
  WindowShow(n);
  if (!firstDisplay) return;
  WindowModifiedSet(true, n);
  WindowBringToFront(n);
  if (WindowCountOfKind(0) != windowsBefore) WindowAutoTileApply();
}

}  // namespace zk
