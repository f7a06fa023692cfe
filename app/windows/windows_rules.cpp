#include "windows/windows_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {
namespace {

// Options > Title names its dialog after what it titles: a graph has axis
// titles beside its own.
constexpr int32_t kTextTitleSingle = 12473;
constexpr int32_t kTextTitles = 12474;

// A view switch: enabled where the kind has it, ticked while it is shown.
CommandRule viewSwitch(bool DocumentFacts::*has, bool DocumentFacts::*shown) {
  return [has, shown](const RuleInput& in) { return CommandState{in.window.*has, in.window.*shown, 0}; };
}

// Enabled while the window has the fact.
void ruleOnWindowFact(Cmd cmd, bool DocumentFacts::*fact) {
  CommandRuleSet(cmd, [fact](const RuleInput& in) { return RuleEnabled(in.window.*fact); });
}

}  // namespace

void WindowsRulesInstall() {
  for (Cmd cmd : {Cmd::kFileClose, Cmd::kCopyGraphics, Cmd::kColors, Cmd::kWindowClose, Cmd::kWindowCloseAll})
    CommandRuleSet(cmd, RuleWithWindow);
  CommandRuleSet(Cmd::kAutoTile, RuleWhenReady);
  CommandRuleSet(Cmd::kCopyData,
                 [](const RuleInput& in) { return RuleEnabled(in.window.copiesData && !in.window.isEmpty); });
  CommandRuleSet(Cmd::kToggleCursors,
                 viewSwitch(&DocumentFacts::kindHasScales, &DocumentFacts::cursorsShown));
  CommandRuleSet(Cmd::kToggleDataBlock,
                 viewSwitch(&DocumentFacts::kindHasDataBlock, &DocumentFacts::dataBlockShown));
  CommandRuleSet(Cmd::kToggleDescription, viewSwitch(&DocumentFacts::slotValid, &DocumentFacts::descrShown));
  ruleOnWindowFact(Cmd::kGridDialog, &DocumentFacts::kindHasScales);
  ruleOnWindowFact(Cmd::kZoomIn, &DocumentFacts::canZoomIn);
  ruleOnWindowFact(Cmd::kZoomOut, &DocumentFacts::canZoomOut);
  ruleOnWindowFact(Cmd::kZoomReset, &DocumentFacts::canZoomReset);
  ruleOnWindowFact(Cmd::kPreviousRecord, &DocumentFacts::canStepPrevious);
  ruleOnWindowFact(Cmd::kNextRecord, &DocumentFacts::canStepNext);
  ruleOnWindowFact(Cmd::kScales, &DocumentFacts::canScale);
  // A window's popup offers Scale on every window; on a window it cannot
  // scale the command does nothing.
  CommandRuleOverride(CommandSurface::kWindowPopup, Cmd::kScales,
                      [](const RuleInput&) { return CommandState{}; });
  CommandRuleSet(Cmd::kAddDescription,
                 [](const RuleInput& in) { return RuleEnabled(in.windowActive && !in.window.descrShown); });
  CommandRuleSet(Cmd::kTitles, [](const RuleInput& in) {
    const DocumentFacts& w = in.window;
    return CommandState{in.windowActive && (w.hasTraces ? !w.isEmpty : true), std::nullopt,
                        w.hasGraph ? kTextTitles : kTextTitleSingle};
  });
  for (Cmd cmd : {Cmd::kCascade, Cmd::kTileHorizontal, Cmd::kTileVertical}) {
    CommandRuleSet(cmd, [](const RuleInput& in) {
      return RuleEnabled(in.windowActive && in.program.anyWindowNotMinimized);
    });
  }
  CommandRuleSet(Cmd::kArrangeIcons, [](const RuleInput& in) {
    return RuleEnabled(in.windowActive && in.program.anyWindowMinimized);
  });
  CommandRuleSet(Cmd::kDefaultSize, [](const RuleInput& in) {
    return RuleEnabled(in.windowActive && !in.window.isDefaultSize);
  });
}

}  // namespace zk
