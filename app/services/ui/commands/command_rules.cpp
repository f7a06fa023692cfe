/*
 * Stores one rule per command plus optional overrides per surface, and evaluates them on the facts
 * in a RuleInput. Modules fill the tables through CommandRuleSet and CommandRuleOverride;
 * CommandStateOn then picks the function that decides.
 */
#include "services/ui/commands/command_rules.h"

#include "services/core/instrument/instrument_model.h"

namespace zk {
namespace {

std::size_t indexOf(Cmd cmd) { return static_cast<std::size_t>(cmd); }
std::size_t indexOf(CommandSurface surface) { return static_cast<std::size_t>(surface); }

}  // namespace

// Any family other than kOlder counts as known.
bool RuleModelKnown(int16_t model) {
  return ModelFamilyOf(static_cast<InstrumentModel>(model)) != ModelFamily::kOlder;
}

bool RuleInput::known() const { return ready && connected() && RuleModelKnown(program.link.model); }

CommandRuleHooks& commandRuleHooks() {
  static CommandRuleHooks hooks;
  return hooks;
}

void CommandRuleSet(Cmd cmd, CommandRule rule) { commandRuleHooks().rule.at(indexOf(cmd)) = std::move(rule); }

void CommandRuleOverride(CommandSurface surface, Cmd cmd, CommandRule rule) {
  commandRuleHooks().override.at(indexOf(surface)).at(indexOf(cmd)) = std::move(rule);
}

bool CommandHasRule(Cmd cmd) { return static_cast<bool>(commandRuleHooks().rule.at(indexOf(cmd))); }

CommandState CommandStateOn(CommandSurface surface, Cmd cmd, const RuleInput& in) {
  const CommandRuleHooks& hooks = commandRuleHooks();
  const CommandRule& special = hooks.override.at(indexOf(surface)).at(indexOf(cmd));
  // An override replaces the rule entirely: a caption or tick it leaves unset is not filled in
  // from the shared rule.
  if (special) return special(in);
  const CommandRule& rule = hooks.rule.at(indexOf(cmd));
  // The default CommandState has no enabled value, which differs from false: the item is left
  // alone, not disabled.
  return rule ? rule(in) : CommandState{};
}

CommandState RuleWhenReady(const RuleInput& in) { return RuleEnabled(in.ready); }
CommandState RuleWithWindow(const RuleInput& in) { return RuleEnabled(in.windowActive); }
CommandState RuleWithKnownModel(const RuleInput& in) { return RuleEnabled(in.known()); }

}  // namespace zk
