// The main window's menus, popups and tool buttons after the commands' rules
// (services/ui/commands/command_rules.h), as a pure function of the
// program's state: each item and button takes the state of the command it
// runs, and the top-level menus, which run no command, have their rules
// here. The window applies the result; keeping it apart lets it be checked
// state by state without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/ui/commands/command_facts.h"

namespace zk {

// One change to a menu item, popup item or top-level menu, by name.
struct ItemChange {
  std::string name;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  int32_t captionId = 0;  // 0: caption unchanged
};

struct MenuPass {
  // True when the pass changed nothing at all (busy, and already disabled).
  bool skipped = false;
  bool menusDisabled = false;
  bool ready = false;
  std::vector<ItemChange> items;
  // Tool buttons 1 to 26 by number; empty for buttons the pass leaves alone.
  std::array<std::optional<bool>, 27> buttons{};
  bool connectedIcon = false;
};

// One pass of the main window's rules. `menusDisabledBefore` is the result of
// the previous pass.
MenuPass MenuComputePass(const ProgramFacts& facts, bool menusDisabledBefore);

// A popup's item changes for the moment it opens, by the popup's name;
// `window` is the document window whose popup it is, null for the popups of
// the client area and the two bars, which give nothing when the program is
// not ready.
std::vector<ItemChange> MenuPopupChanges(const char* popup, const ProgramFacts& facts,
                                         const DocumentFacts* window = nullptr);

}  // namespace zk
