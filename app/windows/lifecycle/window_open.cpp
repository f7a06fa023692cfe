#include "windows/lifecycle/window_open.h"

#include <memory>

#include "services/core/errors/run_error.h"
#include "services/core/events/program_events.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Follows the document's announcements for as long as the window holds it:
// the caption and the menus show what it became.
void followDocument(int16_t n) {
  Document* document = DocumentKindFor(WindowKindOf(n))->document(n);
  if (document == nullptr) return;
  const uint32_t serial = WindowSerial(n);
  // A document that outlives an overwrite of its window is followed again by
  // the new open; the old connection lets go at its first word.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(document, &Document::changed, document,
                                 [serial, connection](WindowId window, DocumentChange what) {
                                   const int16_t m = window.value();
                                   if (WindowSerial(m) != serial) {
                                     QObject::disconnect(*connection);
                                     return;
                                   }
                                   if (what == DocumentChange::kClosing) return;
                                   if (what == DocumentChange::kTitle || what == DocumentChange::kContent)
                                     WindowUpdateCaption(m);
                                   emit programEvents().commandStatesChanged();
                                 });
}

}  // namespace

OpenedWindow WindowOpenDocument(const OpenDocument& open) {
  const int16_t before = WindowCountOfKind(0);
  bool overwrite = open.overwrite;
  const int16_t n = WindowSlotCreate(open.request, overwrite, open.geometry);
  if (n == 0) return {};
  // The choice may have asked a question; from here on the number must keep
  // naming the document this open started.
  const uint32_t serial = WindowSerial(n);
  const WindowId window(n);
  const auto stillOurs = [n, serial] { return WindowSerial(n) == serial && WindowSlotUsed(n); };

  try {
    if (open.prepare && !open.prepare(window, overwrite)) {
      if (stillOurs()) WindowClose(n);
      return {};
    }
    if (!stillOurs()) return {};
    if (WindowForm(n) == nullptr) {
      DocumentForm* form = open.makeForm ? open.makeForm(window) : nullptr;
      if (form == nullptr || !WindowFormLoad(form)) {
        delete form;
        if (stillOurs()) WindowClose(n);
        return {};
      }
      if (!stillOurs()) return {};
    }
    if (open.fill && !open.fill(window)) {
      if (stillOurs()) WindowClose(n);
      return {};
    }
    if (!stillOurs()) return {};
  } catch (const RunError& error) {
    if (stillOurs()) WindowCloseWithMessage(n, open.procedure, static_cast<int16_t>(error.number()));
    return {};
  }

  if (!open.shownByLoader) {
    WindowShow(n);
    if (!stillOurs()) return {};
  }
  if (open.fromFile) {
    WindowSavedStampSet(true, n);
    WindowStateSet(open.state, n);
  } else if (open.markModified) {
    WindowModifiedSet(true, n);
  }
  followDocument(n);
  // The loader brings its window to the front once it is drawn: now it
  // would only be painted empty.
  if (!open.shownByLoader) WindowBringToFront(n);
  if (WindowCountOfKind(0) > before) WindowAutoTileApply();
  return {window, overwrite};
}

}  // namespace zk
