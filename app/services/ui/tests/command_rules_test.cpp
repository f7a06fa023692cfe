// One rule per command serves every surface, an override replaces it on its
// own surface only, and a command without a rule is left as it is.
#include <gtest/gtest.h>

#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_rules.h"

namespace {

using namespace zk;

TEST(CommandRulesTest, TheRuleServesEverySurfaceButWhereAnOverrideTakesItsPlace) {
  ScopedHooks<CommandRuleHooks> saved{commandRuleHooks()};
  CommandRuleSet(Cmd::kSendSetups, [](const RuleInput& in) { return CommandState{in.ready, true, 7}; });
  CommandRuleOverride(CommandSurface::kWindowPopup, Cmd::kSendSetups,
                      [](const RuleInput& in) { return RuleEnabled(in.connected()); });
  RuleInput in;
  in.ready = true;
  struct Case {
    CommandSurface surface;
    Cmd cmd;
    std::optional<bool> enabled;
    std::optional<bool> checked;
    int32_t caption;
  };
  const Case cases[] = {
      {CommandSurface::kMenuBar, Cmd::kSendSetups, true, true, 7},
      {CommandSurface::kToolBar, Cmd::kSendSetups, true, true, 7},
      {CommandSurface::kWindowPopup, Cmd::kSendSetups, false, std::nullopt, 0},
      {CommandSurface::kMenuBar, Cmd::kZoomIn, std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.surface));
    const CommandState s = CommandStateOn(c.surface, c.cmd, in);
    EXPECT_EQ(s.enabled, c.enabled);
    EXPECT_EQ(s.checked, c.checked);
    EXPECT_EQ(s.captionId, c.caption);
  }
  EXPECT_TRUE(CommandHasRule(Cmd::kSendSetups));
  EXPECT_FALSE(CommandHasRule(Cmd::kZoomIn));
}

TEST(CommandRulesTest, AKnownModelIsOneOfTheThreeFamiliesWhileReadyAndConnected) {
  struct Case {
    bool ready;
    bool connected;
    int16_t model;
    bool known;
  };
  // 7 is of the M4x family, 18 and 24 of the P5x and R3x; 9 and 12 are
  // older models, -1 none.
  const Case cases[] = {{true, true, 7, true},    {true, true, 18, true},  {true, true, 24, true},
                        {true, true, 9, false},   {true, true, 12, false}, {true, true, -1, false},
                        {false, true, 18, false}, {true, false, 18, false}};
  for (const Case& c : cases) {
    RuleInput in;
    in.ready = c.ready;
    in.program.link.connected = c.connected;
    in.program.link.model = c.model;
    EXPECT_EQ(in.known(), c.known) << c.ready << c.connected << " model " << c.model;
  }
}

}  // namespace
