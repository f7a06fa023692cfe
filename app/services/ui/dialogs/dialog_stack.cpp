/*
 * Runs dialogs modally and hands back their result through g_dialogResult, which they all share.
 * DialogShowModal presets it to cancelled, loads and runs the form, then reads what DialogClose
 * stored; the caller's value is put back afterwards, so dialogs can nest. DialogOnLoad and
 * DialogOnUnload must be called in pairs, because the pop removes whatever form is on top.
 */
#include "services/ui/dialogs/dialog_stack.h"

#include <exception>

#include "services/core/events/program_events.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/host/main_host.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

int16_t g_dialogResult = kDialogCancelled;
// Set while the main window is hidden so that a dialog stands alone.
bool g_mainHiddenForDialog = false;

}  // namespace

DialogHooks& dialogHooks() {
  static DialogHooks hooks;
  return hooks;
}

int16_t DialogShowModal(ZkDialog* form) {
  const int16_t callerResult = g_dialogResult;
  try {
    const bool working = StatIsWorking();
    const QString panel1 = StatPanel1Text();
    StatClearMessage();
    g_dialogResult = kDialogCancelled;
    // Asked before load(), where a form can register itself, so only the outermost dialog counts
    // as the first.
    if (!DialogIsOpen()) emit programEvents().firstDialogOpening();
    QWidget* mainWindow = MainHostWindow();
    if (mainWindow != nullptr && mainWindow->isMinimized() && !DialogIsOpen()) {
      mainWindow->hide();
      g_mainHiddenForDialog = true;
    }

    form->load();
    // A form may unload itself while loading; it is then not run, and the result it stored is
    // returned.
    if (form->isLoaded()) form->exec();
    // A form hidden without being unloaded still leaves the stack.
    form->unload();

    // A nested dialog leaves the main window hidden; it comes back when the stack is empty.
    if (g_mainHiddenForDialog && !DialogIsOpen()) {
      g_mainHiddenForDialog = false;
      if (QWidget* w = MainHostWindow()) w->show();
    }
    const int16_t result = g_dialogResult;
    g_dialogResult = callerResult;
    StatSetWorking(working);
    if (working)
      StatShowMessage(panel1);
    else
      StatShowHelp(panel1);
    return result;
  } catch (const std::exception&) {
    MsgOutOfMemory();
    g_dialogResult = callerResult;
    return kDialogFailed;
  }
}

int16_t DialogShow(ZkDialog* form) { return DialogShowModal(form); }

void DialogClose(ZkDialog* form, int16_t result) {
  // Stored before unload, which ends exec and lets DialogShowModal read the result.
  g_dialogResult = result;
  form->unload();
}

void DialogOnLoad(QWidget* form, bool removeClose) {
  // Pushed first, so that listeners to the two signals already find the form open.
  DialogStackPush(form);
  dialogHooks().centerOnScreen(form);
  dialogHooks().removeSysMenuItems(form, removeClose);
  emit programEvents().dialogStackChanged();
  emit programEvents().commandStatesChanged();
}

void DialogOnUnload() {
  StatClearHelp();
  DialogStackPop();
  emit programEvents().dialogStackChanged();
  emit programEvents().commandStatesChanged();
  emit programEvents().captionFactsChanged();
}

bool DialogIsActive() {
  QWidget* active = dialogHooks().activeWindow();
  // The null test matters: a stack entry whose form was deleted holds null and would match a
  // missing active window.
  return active != nullptr && DialogStackHolds(active);
}

}  // namespace zk
