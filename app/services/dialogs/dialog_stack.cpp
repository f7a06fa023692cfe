#include "dialogs/dialog_stack.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <vector>

#include "failure/failure_report.h"
#include "host/main_host.h"
#include "status/ready_state.h"

namespace zk {
namespace {

// Three levels are the deepest nesting the program plans for (a dialog that
// opens a dialog that opens a message box), but the stack grows, so a deeper
// nesting still counts every open dialog.
std::vector<QPointer<QWidget>>& stack() {
  static std::vector<QPointer<QWidget>> s;
  return s;
}

int16_t g_dialogResult = kDialogCancelled;
// Set while the main window is hidden so that a dialog stands alone.
bool g_mainHiddenForDialog = false;

}  // namespace

DialogHooks& dialogHooks() {
  static DialogHooks hooks{[](QWidget*) {}, [](QWidget*, bool) {}, [] {}, [] {},
                           [] { return static_cast<QWidget*>(QApplication::activeWindow()); }};
  return hooks;
}

int16_t DialogShowModal(ZkDialog* form) {
  const int16_t callerResult = g_dialogResult;
  try {
    const bool working = StatIsWorking();
    const QString panel1 = StatPanel1Text();
    StatClearMessage();
    g_dialogResult = kDialogCancelled;
    if (!DialogIsOpen()) dialogHooks().unloadToolTip();
    QWidget* mainWindow = MainHostWindow();
    if (mainWindow != nullptr && mainWindow->isMinimized() && !DialogIsOpen()) {
      mainWindow->hide();
      g_mainHiddenForDialog = true;
    }

    form->load();
    if (form->isLoaded()) form->exec();
    // A form hidden without being unloaded still leaves the stack.
    form->unload();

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
  g_dialogResult = result;
  form->unload();
}

void DialogOnLoad(QWidget* form, bool removeClose) {
  stack().emplace_back(form);
  dialogHooks().centerOnScreen(form);
  dialogHooks().removeSysMenuItems(form, removeClose);
  dialogHooks().multransUpdateMenu();
  statusHooks().menuUpdateState();
}

void DialogOnUnload() {
  StatClearHelp();
  if (!stack().empty()) stack().pop_back();
  dialogHooks().multransUpdateMenu();
  statusHooks().menuUpdateState();
  statusHooks().projUpdateCaption();
}

void DialogStackReset() {
  auto& s = stack();
  s.erase(std::remove_if(s.begin(), s.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), s.end());
}

bool DialogIsOpen() { return !stack().empty(); }

bool DialogIsActive() {
  QWidget* active = dialogHooks().activeWindow();
  if (active == nullptr) return false;
  const auto& s = stack();
  return std::any_of(s.begin(), s.end(), [active](const QPointer<QWidget>& p) { return p.data() == active; });
}

int DialogStackCount() { return static_cast<int>(stack().size()); }

QWidget* DialogStackTop() { return stack().empty() ? nullptr : stack().back().data(); }

}  // namespace zk
