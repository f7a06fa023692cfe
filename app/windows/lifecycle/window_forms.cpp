#include "windows/lifecycle/window_forms.h"

#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <array>

#include "services/ui/status/ready_state.h"
#include "windows/forms/form_helpers.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lifecycle/window_menu.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

struct FormRecord {
  QPointer<DocumentForm> form;
  QPointer<QMdiSubWindow> frame;
  QRect normal;
  QSize designed;
};

std::array<FormRecord, kWindowCount + 1>& records() {
  static std::array<FormRecord, kWindowCount + 1> r;
  return r;
}

int16_t windowOfFrame(const QObject* frame) {
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (records()[n].frame == frame) return n;
  }
  return 0;
}

bool isNormal(const QWidget* frame) {
  return (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

// Keeps each frame's normal rectangle: the one it has while neither
// minimized nor maximized.
class FrameWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      auto* frame = static_cast<QMdiSubWindow*>(watched);
      const int16_t n = windowOfFrame(frame);
      if (n != 0 && isNormal(frame)) records()[n].normal = frame->geometry();
    }
    return false;
  }
};

QPointer<QMdiArea> g_area;
QPointer<FrameWatcher> g_watcher;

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
  g_watcher = new FrameWatcher(area);
}

// The Close item of the frame's system menu, named so that it can be
// greyed while a command runs.
void nameCloseItem(QMdiSubWindow* frame) {
  QMenu* menu = frame->systemMenu();
  if (menu == nullptr) return;
  const QList<QKeySequence> close = QKeySequence::keyBindings(QKeySequence::Close);
  for (QAction* action : menu->actions()) {
    if (!close.isEmpty() && action->shortcuts() == close) action->setObjectName(QStringLiteral("SysClose"));
  }
}

}  // namespace

QMdiArea* WindowArea() { return windowHostHooks().mdiArea(); }

DocumentForm* WindowForm(int16_t n) {
  if (!WindowSlotUsed(n)) return nullptr;
  DocumentForm* form = records()[n].form;
  return form != nullptr && FmSlotOf(form) == n ? form : nullptr;
}

QMdiSubWindow* WindowFrame(int16_t n) {
  return WindowForm(n) != nullptr ? records()[n].frame.data() : nullptr;
}

bool WindowFormLoad(DocumentForm* form) {
  const int16_t n = WindowLoadingGet();
  if (form == nullptr || !WindowSlotUsed(n)) return false;
  FormRecord& record = records()[n];
  if (record.form == form && record.frame != nullptr) return true;
  QMdiArea* area = WindowArea();
  if (area == nullptr) return false;
  watchArea(area);
  WindowMenuAttach(windowHostHooks().windowMenu());

  record.designed = form->size();
  FmSetSlot(form, n);
  record.form = form;
  // The new window comes to the front; the one there before leaves it.
  if (DocumentForm* previous = WindowForm(WindowActiveGet()); previous != nullptr && previous != form)
    previous->formDeactivate();
  WindowActiveSet(n);
  form->formLoad();
  QMdiSubWindow* frame = area->addSubWindow(form);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  record.frame = frame;
  record.normal = frame->geometry();
  frame->installEventFilter(g_watcher);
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

QSize WindowFormDesignedSize(int16_t n) { return WindowForm(n) != nullptr ? records()[n].designed : QSize(); }

void WindowOnActivate(int16_t n) {
  WindowActiveSet(n);
  statusHooks().menuUpdateState();
}

void WindowOnDeactivate(int16_t n) {
  // Another window's unload leaves the active window as it is.
  if (WindowActiveGet() != n) return;
  WindowActiveSet(0);
  statusHooks().menuUpdateState();
}

void WindowFormActivated(DocumentForm* form) {
  const int16_t n = FmSlotOf(form);
  if (WindowForm(n) != form) return;
  const int16_t previous = WindowActiveGet();
  if (previous == n) return;
  if (DocumentForm* old = WindowForm(previous)) old->formDeactivate();
  WindowOnActivate(n);
}

QRect WindowNormalRect(int16_t n) { return WindowForm(n) != nullptr ? records()[n].normal : QRect(); }

void WindowFormForget(int16_t n) {
  if (WindowSlotValid(n)) records()[n] = FormRecord{};
}

}  // namespace zk
