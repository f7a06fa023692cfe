/*
 * Builds the form of a screen window and routes the input on its picture. Events for PbGraph
 * arrive in eventFilter, which passes keys to the window layer, opens the popup menu through a
 * hook and clears the help line on moves. ScrFormOf is the way from a window number to this form,
 * and its callers must expect null.
 */
#include "screen/views/screen_form.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "screen/data/screen_records.h"
#include "services/ui/status/mouse_pointer.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_limits.h"
#include "windows/description/descr_window.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/main_help.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kHelpPicture = 16600;
constexpr int32_t kHelpPictureDescr = 16610;
constexpr int32_t kHelpScreen = 16700;
constexpr int32_t kHelpScreenDescr = 16710;

}  // namespace

// One set for all screen windows, created at the first call. It is returned by reference, so a
// hook set here is what the next right click uses.
ScreenFormHooks& screenFormHooks() {
  static ScreenFormHooks hooks;
  return hooks;
}

MfSc::MfSc(QWidget* parent)
    : DocumentForm(parent), PbGraph(new PictureBox(this)), PbDefGraph(new PictureBox(this)) {
  PbGraph->setObjectName(QStringLiteral("PbGraph"));
  PbDefGraph->setObjectName(QStringLiteral("PbDefGraph"));
  PbDefGraph->hide();
  PbGraph->setFocusPolicy(Qt::StrongFocus);
  PbGraph->installEventFilter(this);
  // The pointer over the window says nothing: it clears the help line.
  setMouseTracking(true);
  // Needed on the picture as well as on the form: a child widget does not inherit tracking, and
  // without it moves arrive only while a button is held.
  PbGraph->setMouseTracking(true);
  setGraph(PbGraph);
  setDefGraph(PbDefGraph);
}

void MfSc::formLoad() { MfScSetHelpIds(window()); }

void MfSc::formActivate() { MfScSetHelpIds(window()); }

// The description's selection belongs to the window being worked in: one
// left behind would stay highlighted in a window the user has left.
void MfSc::formDeactivate() { DescrClearSelection(window()); }

// Returning true ends the event here, so the picture box itself sees no key press, mouse press or
// move.
bool MfSc::eventFilter(QObject* watched, QEvent* event) {
  if (watched != PbGraph) return DocumentForm::eventFilter(watched, event);
  const int16_t n = window();
  if (event->type() == QEvent::KeyPress) {
    const auto* e = static_cast<QKeyEvent*>(event);
    WindowOnGraphKeyDown(n, e->key(), e->modifiers());
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* e = static_cast<QMouseEvent*>(event);
    // Presses of the other buttons are swallowed too, just without a menu.
    if (e->button() == Qt::RightButton && WindowProjIsReady() && WindowSlotValid(n))
      screenFormHooks().popupMenu(n);
    return true;
  }
  if (event->type() == QEvent::MouseMove) {
    MouseClearHelp();
    return true;
  }
  return DocumentForm::eventFilter(watched, event);
}

// Handles the area beside the picture; moves over PbGraph end in the filter.
void MfSc::mouseMoveEvent(QMouseEvent* event) {
  MouseClearHelp();
  DocumentForm::mouseMoveEvent(event);
}

MfSc* ScrFormOf(int16_t n) {
  // The kind is checked before the form is fetched, and the cast still gives null for a form of
  // another class.
  if (WindowKindOf(n) != kKindScreen) return nullptr;
  return dynamic_cast<MfSc*>(WindowForm(n));
}

void MfScSetHelpIds(int16_t n) {
  MfSc* form = ScrFormOf(n);
  if (form == nullptr) return;
  const bool picture = ScrIsPicture(n);
  const int32_t context = picture ? kHelpPicture : kHelpScreen;
  SetHelpContextId(form, context);
  SetHelpContextId(form->PbDefGraph, context);
  // This call takes no window number: the window that set it last decides, which is why
  // formActivate sets the ids again.
  WindowMainHelpContextSet(context);
  SetWhatsThisHelpId(form->PbGraph, context);
  if (DescrBand* band = DescrBand::of(n)) {
    for (int i = 0; i < kDescrLines; ++i)
      SetWhatsThisHelpId(band->box(i), picture ? kHelpPictureDescr : kHelpScreenDescr);
  }
}

}  // namespace zk
