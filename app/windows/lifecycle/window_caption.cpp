/*
 * Keeps a form's title and icon in step with its document and activates its frame on request. The
 * title comes from a host hook and the icon path from the document's kind; both are compared with
 * what the form already has. Activating a frame makes the MDI area signal it, and
 * WindowFormActivated then updates the active window number.
 */
#include "windows/lifecycle/window_caption.h"

#include <QCoreApplication>
#include <QIcon>

#include "services/ui/dialogs/dialog_stack.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_table.h"

// The icons live in this module's static library, whose resources the
// linker would otherwise drop.
static void initWindowIcons() { Q_INIT_RESOURCE(window_icons); }

namespace zk {
namespace {

QString iconPath(int16_t n) {
  return WindowSlotUsed(n) ? DocumentKindFor(WindowKindOf(n))->iconPath(n) : QString();
}

}  // namespace

void WindowUpdateCaption(int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return;
  const QString caption = windowHostHooks().windowTitleText(n);
  if (form->windowTitle() != caption) form->setWindowTitle(caption);
  WindowSetIcon(n);
}

void WindowSetIcon(int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return;
  initWindowIcons();
  // A property never set reads as an empty string, so an empty path on a new form also stops
  // below.
  const QString path = iconPath(n);
  // The path names the icon, so an unchanged icon is not set again.
  if (form->property("iconPath").toString() == path) return;
  form->setProperty("iconPath", path);
  form->setWindowIcon(QIcon(path));
}

QString WindowCaptionGet(int16_t n) {
  const DocumentForm* form = WindowForm(n);
  return form != nullptr ? form->windowTitle() : QString();
}

void WindowFocus(int16_t n) {
  if (n == 0) n = WindowActiveGet();
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return;
  if (QMdiArea* area = WindowArea()) area->setActiveSubWindow(WindowFrame(n));
  form->setFocus();
}

void WindowBringToFront(int16_t n) {
  if (!WindowSlotUsed(n) || !WindowMainIsActive()) return;
  QMdiArea* area = WindowArea();
  QMdiSubWindow* frame = WindowFrame(n);
  if (area == nullptr || frame == nullptr) return;
  area->setActiveSubWindow(frame);
  // The events run here may close the window, so a caller must compare WindowSerial before relying
  // on n again.
  QCoreApplication::processEvents();
}

bool WindowMainIsActive() { return windowHostHooks().mainIsActive(); }

bool WindowAppIsActive() { return DialogIsActive() || WindowMainIsActive(); }

}  // namespace zk
