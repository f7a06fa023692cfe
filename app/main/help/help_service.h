// Help by context id: every Help button, F1, a click in What's-This mode and
// the Help menu end here, and the page the help folder's index names for the
// id is shown in the help window.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "main/help/help_window.h"

namespace zk {

struct HelpHooks {
  // The help folder, with a trailing "/"; start-up places it beside the
  // program.
  std::function<QString()> folder = [] { return QString(); };
};
HelpHooks& helpHooks();

// Shows the page of the context id. When help has none (no help folder, no
// entry for the id, or its page missing) the user is told, unless the
// program's message box is open: its own Help button must not stack a second
// box.
void HelpShowContext(QWidget* owner, int32_t contextId);
// The help window on a tab; shows nothing and says nothing when help is
// missing.
void HelpShowTab(HelpTab tab);
// The help window while it exists.
HelpWindow* HelpWindowIfOpen();

// The help id F1 (or What's-This) finds for a widget: with What's-This its
// own What's-This id first; then the help context of it or of the nearest
// window around it that has one; 0 for none.
int32_t HelpIdOf(const QWidget* widget, bool whatsThis);
// F1 and clicks in What's-This mode open the help of what they point at;
// installed at start-up beside the keyboard hook.
void HelpKeysInstall();
void HelpKeysRemove();

}  // namespace zk
