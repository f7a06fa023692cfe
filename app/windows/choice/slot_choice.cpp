#include "windows/choice/slot_choice.h"

#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/choice/choice_text_ids.h"
#include "windows/kinds/document_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {

// Scanned in number order, a window is taken only when strictly older, so
// among equal dates the lowest number counts as the oldest.
int16_t WindowOldestOfKind(int16_t kind) {
  int16_t oldest = 0;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (WindowKindOf(n) != kind) continue;
    if (oldest == 0 || WindowCreatedGet(n) < WindowCreatedGet(oldest)) oldest = n;
  }
  return oldest;
}

bool WindowMatchesDocument(const DocumentRequest& request, int16_t n) {
  if (!WindowSlotUsed(n) || WindowKindOf(n) != request.kind) return false;
  if (WindowInstrumentGet(n) != static_cast<int16_t>(langInstrumentHooks().modelCode())) return false;
  if (WindowHasRecords(n) != request.hasRecords || WindowSourceGet(n) != request.source) return false;
  // A window of traces holds the same document only with traces of the same
  // runs.
  if (DocumentKindFor(request.kind)->traces() == nullptr) return true;
  const std::vector<int16_t> sources = WindowTraceRunSources(n);
  if (sources.size() != request.sourceOffsets.size()) return false;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (sources[i] != request.source + request.sourceOffsets[i]) return false;
  }
  return true;
}

int16_t WindowSlotChoose(const DocumentRequest& request, bool& overwrite) {
  if (overwrite) {
    if (request.preferred > 0 && WindowMatchesDocument(request, request.preferred)) return request.preferred;
    for (int16_t n = 1; n <= kWindowCount && !request.preferredOnly; ++n) {
      if (WindowMatchesDocument(request, n)) return n;
    }
  }
  overwrite = false;
  if (const int16_t index = WindowFreeKindIndex(request.kind); index != 0)
    return WindowSlotClaim(request.kind, index);
  if (WindowOldestOfKind(request.kind) == 0) return 0;
  if (MsgAskOnceById(choice_text::kOverwriteOldest) != kMsgYes) return 0;
  // The question ran the event loop: a window of the kind may have closed
  // meanwhile (then there is room for a new one), and the oldest may be
  // another window than before.
  if (const int16_t index = WindowFreeKindIndex(request.kind); index != 0)
    return WindowSlotClaim(request.kind, index);
  return WindowOldestOfKind(request.kind);
}

int16_t WindowSlotCreate(const DocumentRequest& request, bool& overwrite, const WindowGeometry& geometry) {
  const int16_t n = WindowSlotChoose(request, overwrite);
  if (n != 0) WindowSlotStartDocument(n, request.kind, request.source, overwrite, geometry);
  return n;
}

}  // namespace zk
