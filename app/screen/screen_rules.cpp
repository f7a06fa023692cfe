#include "screen/screen_rules.h"

#include "screen/data/screen_records.h"
#include "services/ui/commands/command_rules.h"

namespace zk {
namespace {

constexpr int32_t kTextDisplayScreen = 12441;
constexpr int32_t kTextDisplayScreens = 12442;

// The instrument offers a choice of screens.
bool manyScreens(const LinkFacts& link) { return link.screenMemories > 1 || link.replayModel; }

}  // namespace

void ScreenRulesInstall() {
  KindWindowFactRegister(kScrFactP5xScreen, ScrIsP5xScreen);
  KindWindowFactRegister(kScrFactWide, ScrIsWide);
  CommandRuleSet(Cmd::kDisplayScreens, [](const RuleInput& in) {
    const LinkFacts& link = in.link();
    const int32_t caption = !link.connected     ? 0
                            : manyScreens(link) ? kTextDisplayScreens
                                                : kTextDisplayScreen;
    return CommandState{in.ready && link.connected, std::nullopt, caption};
  });
  // The button fetches a choice of screens: with a single screen memory the
  // actual-screen button next to it does the work.
  CommandRuleOverride(CommandSurface::kToolBar, Cmd::kDisplayScreens, [](const RuleInput& in) {
    return RuleEnabled(in.ready && in.connected() && manyScreens(in.link()));
  });
  CommandRuleSet(Cmd::kActualScreen,
                 [](const RuleInput& in) { return RuleEnabled(in.ready && in.connected()); });
  CommandRuleSet(Cmd::kRatio, [](const RuleInput& in) {
    return CommandState{in.window.kind.has(kScrFactP5xScreen), in.window.kind.has(kScrFactWide), 0};
  });
}

}  // namespace zk
