/*
 * Builds the two tables of replaceable calls and fills them with the real functions of the lower
 * modules. Each accessor makes its table on the first call and then hands out a reference to that
 * one copy, so a member assigned through it changes what later callers run.
 */
#include "main/main_hooks.h"

#include "files/dispatch/open_by_ext.h"
#include "link/connect/connection.h"
#include "link/dialogs/connect_commands.h"
#include "main/main_tips.h"
#include "main/menu_facts.h"
#include "windows/description/descr_window.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Sets just the four members declared without a default; the others keep their defaults until they
// are assigned.
LifecycleHooks realLifecycle() {
  LifecycleHooks h;
  h.windowAskSave = WindowAskSave;
  h.instrConnectOrAsk = InstrConnectOrAsk;
  h.instrDisconnect = InstrDisconnect;
  h.fileOpenByExt = [](QString& path, bool forgetAnswer) { return FileOpenByExt(path, forgetAnswer); };
  return h;
}

// No member of this struct has a default: one left out here would be an empty std::function, which
// throws when called.
MainWindowHooks realMainWindow() {
  MainWindowHooks h;
  h.linkFacts = MenuLinkFacts;
  h.activeWindow = WindowActiveGet;
  h.windowFacts = MenuDocumentFacts;
  h.kindFacts = KindProgramFacts;
  h.anyWindowNotMinimized = WindowAnyNotMinimized;
  h.anyWindowMinimized = WindowAnyMinimized;
  h.windowFocus = WindowFocus;
  h.descrHasSelection = DescrHasSelection;
  h.descrCopySelection = DescrCopySelection;
  h.tipTimerTick = MainTipTimerTick;
  return h;
}

}  // namespace

LifecycleHooks& lifecycleHooks() {
  static LifecycleHooks hooks = realLifecycle();
  return hooks;
}

MainWindowHooks& mainWindowHooks() {
  static MainWindowHooks hooks = realMainWindow();
  return hooks;
}

}  // namespace zk
