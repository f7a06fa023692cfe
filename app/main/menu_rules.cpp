#include "main/menu_rules.h"

#include <string_view>

#include "link/identity/identity.h"
#include "main/menu_tables.h"
#include "services/core/instrument/instrument_model.h"
#include "services/ui/commands/command_rules.h"

namespace zk {
namespace {

void change(std::vector<ItemChange>& out, const char* name, const CommandState& s) {
  if (!s.enabled && !s.checked && s.captionId == 0) return;
  out.push_back({name, s.enabled, s.checked, s.captionId});
}

// The items of one menu or popup as their commands' rules have them.
void commandChanges(std::vector<ItemChange>& out, const MenuLayout& layout, CommandSurface surface,
                    const RuleInput& in) {
  for (const MenuEntry& entry : layout.items) {
    if (!entry.isSeparator()) change(out, entry.name, CommandStateOn(surface, entry.cmd, in));
  }
}

// The top-level menus run no command: each is enabled while any of its
// items can be of use.
bool menuEnabled(std::string_view menu, const RuleInput& in) {
  if (menu == "MnEdit" || menu == "MnOptions") return in.windowActive;
  if (menu == "MnTools") return in.windowActive && in.window.hasTraces;
  return in.ready;
}

const MenuLayout* findPopup(std::string_view name) {
  for (const MenuLayout& layout : PopupMenus()) {
    if (name == layout.name) return &layout;
  }
  return nullptr;
}

}  // namespace

MenuPass MenuComputePass(const ProgramFacts& f, bool menusDisabledBefore) {
  MenuPass pass;
  bool ready = false;
  if (f.startupDone) {
    ready = f.projIsReady;
    // While busy, the first pass disables everything and later ones leave it
    // so: the tool bar does not flicker through a long command.
    if (!ready && menusDisabledBefore) {
      pass.skipped = true;
      pass.menusDisabled = true;
      return pass;
    }
  }
  pass.ready = ready;
  pass.menusDisabled = !ready;

  RuleInput in;
  in.ready = ready;
  in.windowActive = ready && f.activeWindow >= 1;
  if (in.windowActive) in.window = f.active;
  in.program = f;

  for (const ToolButton& button : ToolButtons()) {
    pass.buttons.at(static_cast<std::size_t>(button.number)) =
        CommandStateOn(CommandSurface::kToolBar, button.cmd, in).enabled;
  }

  // A submenu's items change only while its menu is enabled; a disabled
  // menu keeps them as they were.
  for (const MenuLayout& layout : MainMenus()) {
    const bool on = menuEnabled(layout.name, in);
    pass.items.push_back({layout.name, on, std::nullopt, 0});
    if (on) commandChanges(pass.items, layout, CommandSurface::kMenuBar, in);
  }
  pass.connectedIcon = f.link.connected;
  return pass;
}

std::vector<ItemChange> MenuPopupChanges(const char* popup, const ProgramFacts& f,
                                         const DocumentFacts* window) {
  std::vector<ItemChange> out;
  const MenuLayout* layout = findPopup(popup);
  if (layout == nullptr) return out;
  if (window == nullptr && !f.projIsReady) return out;
  RuleInput in;
  in.ready = true;
  in.program = f;
  if (window != nullptr) {
    in.windowActive = true;
    in.window = *window;
  } else {
    in.windowActive = f.activeWindow >= 1;
    if (in.windowActive) in.window = f.active;
  }
  commandChanges(out, *layout, window != nullptr ? CommandSurface::kWindowPopup : CommandSurface::kMenuBar,
                 in);
  return out;
}

}  // namespace zk
