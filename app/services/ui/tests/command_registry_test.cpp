// Running a command through the registry: a command whose worker is not
// installed does nothing, shows no failure report and leaves the program
// ready; an installed one runs, and its failure is reported under its name.
#include <stdexcept>

#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_registry.h"
#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

using CommandRegistryTest = ScreenTest;

TEST_F(CommandRegistryTest, ACommandWithoutItsWorkerDoesNothing) {
  ScopedHooks<CommandHooks> commands{commandHooks()};
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    const Cmd cmd = static_cast<Cmd>(i);
    SCOPED_TRACE(CommandName(cmd));
    CommandWorker(cmd) = nullptr;
    ASSERT_FALSE(CommandAvailable(cmd));
    CommandRun(cmd);
    EXPECT_TRUE(systemBoxes.empty()) << systemBoxes.front().toStdString();
    EXPECT_TRUE(StatIsReady());
    systemBoxes.clear();
  }
}

TEST_F(CommandRegistryTest, AnInstalledWorkerRunsAndItsFailureIsReportedUnderItsName) {
  ScopedHooks<CommandHooks> commands{commandHooks()};
  int ran = 0;
  CommandWorker(Cmd::kFileOpen) = [&ran] { ++ran; };
  CommandRun(Cmd::kFileOpen);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(systemBoxes.empty());

  CommandWorker(Cmd::kFileOpen) = [] {
    StatSetBusy();
    throw std::out_of_range("index 9");
  };
  CommandRun(Cmd::kFileOpen);
  ASSERT_EQ(systemBoxes.size(), 1u);
  EXPECT_EQ(systemBoxes[0], "Program Failure: FileOpenCommand( )\rError = 51\r -> index 9");
  EXPECT_TRUE(StatIsReady());
}

}  // namespace
}  // namespace zk::testing
