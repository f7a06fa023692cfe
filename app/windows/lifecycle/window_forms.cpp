#include "windows/lifecycle/window_forms.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include "services/core/events/program_events.h"
#include "windows/forms/form_helpers.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lifecycle/window_menu.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

QPointer<QMdiArea> g_area;

void watchArea(QMdiArea* area) {
  if (g_area == area) return;
  g_area = area;
  // Closing the active window activates the one that was active before it.
  area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // A null window means the program lost the focus (or none is left, which
  // the unload has taken care of): the active document window stays.
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* frame) {
    if (frame == nullptr) return;
    if (auto* form = dynamic_cast<DocumentForm*>(frame->widget())) WindowFormActivated(form);
  });
}

// The Close item of the frame's system menu, named so that it can be
// greyed while a command runs. Its keys leave it: they are the main menu's
// (Ctrl+F4 closes the active window there, Ctrl+W fetches waveforms), and a
// key that two actions of one window own runs neither.
void nameCloseItem(QMdiSubWindow* frame) {
  QMenu* menu = frame->systemMenu();
  if (menu == nullptr) return;
  const QList<QKeySequence> close = QKeySequence::keyBindings(QKeySequence::Close);
  for (QAction* action : menu->actions()) {
    if (close.isEmpty() || action->shortcuts() != close) continue;
    action->setObjectName(QStringLiteral("SysClose"));
    action->setShortcuts({});
  }
}

}  // namespace

bool WindowFormLoad(DocumentForm* form) {
  const int16_t n = WindowLoadingGet();
  if (form == nullptr || !WindowSlotUsed(n)) return false;
  if (WindowFormLoaded(n, form)) return true;
  QMdiArea* area = WindowArea();
  if (area == nullptr) return false;
  watchArea(area);
  WindowMenuAttach(windowHostHooks().windowMenu());

  WindowFormRecordForm(n, form);
  // The new window comes to the front; the one there before leaves it.
  if (DocumentForm* previous = WindowForm(WindowActiveGet()); previous != nullptr && previous != form)
    previous->formDeactivate();
  WindowActiveSet(n);
  form->formLoad();
  QMdiSubWindow* frame = area->addSubWindow(form);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  WindowFormRecordFrame(n, frame);
  nameCloseItem(frame);
  WindowOnLoad(n);
  frame->show();
  return true;
}

void WindowFormUnload(int16_t n) {
  if (QMdiSubWindow* frame = WindowFrame(n)) {
    frame->close();
  } else if (DocumentForm* form = WindowForm(n)) {
    form->close();
  }
}

void WindowOnActivate(int16_t n) {
  WindowActiveSet(n);
  emit programEvents().commandStatesChanged();
}

void WindowOnDeactivate(int16_t n) {
  // Another window's unload leaves the active window as it is.
  if (WindowActiveGet() != n) return;
  WindowActiveSet(0);
  emit programEvents().commandStatesChanged();
}

void WindowFormActivated(DocumentForm* form) {
  const int16_t n = FmSlotOf(form);
  if (WindowForm(n) != form) return;
  const int16_t previous = WindowActiveGet();
  if (previous == n) return;
  if (DocumentForm* old = WindowForm(previous)) old->formDeactivate();
  WindowOnActivate(n);
  form->formActivate();
}

}  // namespace zk
