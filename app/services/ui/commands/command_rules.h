// Every command's enable rule: whether the items and buttons that run it
// are enabled and, where it applies, the tick and the caption its items
// show. One rule serves every menu item, popup item and tool button of the
// command, so the rules name commands, never items; the module that owns a
// command registers its rule when it installs itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "services/ui/commands/command_facts.h"
#include "services/ui/commands/command_registry.h"

namespace zk {

struct CommandState {
  // Empty: the rules leave the item as it is.
  std::optional<bool> enabled;
  std::optional<bool> checked;  // items with a tick only
  int32_t captionId = 0;        // 0: the caption stays
};
using CommandRule = std::function<CommandState(const RuleInput& in)>;

// Where an item sits. The popups of the client area and of the two bars
// follow the menu bar. Tool buttons take the enabling only: they show
// pictures and keep their own tips.
enum class CommandSurface : int16_t { kMenuBar, kToolBar, kWindowPopup, kCount };
inline constexpr std::size_t kCommandSurfaceCount = static_cast<std::size_t>(CommandSurface::kCount);

struct CommandRuleHooks {
  std::array<CommandRule, kCommandCount> rule;
  // By surface: where a command really behaves otherwise there.
  std::array<std::array<CommandRule, kCommandCount>, kCommandSurfaceCount> override;
};
CommandRuleHooks& commandRuleHooks();

void CommandRuleSet(Cmd cmd, CommandRule rule);
// For a surface where the command behaves otherwise than its rule says; the
// caller says why.
void CommandRuleOverride(CommandSurface surface, Cmd cmd, CommandRule rule);
bool CommandHasRule(Cmd cmd);
// The command's state on the surface: its override there, else its rule. A
// command without a rule is left as it is.
CommandState CommandStateOn(CommandSurface surface, Cmd cmd, const RuleInput& in);

// The rules most commands share.
inline CommandState RuleEnabled(bool on) { return {on, std::nullopt, 0}; }
// Enabled while the program is ready.
CommandState RuleWhenReady(const RuleInput& in);
// Enabled while there is a document window to act on.
CommandState RuleWithWindow(const RuleInput& in);
// Enabled while a model of the three families is connected.
CommandState RuleWithKnownModel(const RuleInput& in);

}  // namespace zk
