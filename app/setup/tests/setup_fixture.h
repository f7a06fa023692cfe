// Setup windows on an MDI area of the test's own (SetupWindows), alone or
// over the link on the simulated instrument (SetupTest): the setup kind
// registered, the connected model the windows' type, and a clock whose next
// second comes at once.
#pragma once

#include <QMdiArea>
#include <QTest>
#include <memory>

#include "link/identity/identity.h"
#include "link/tests/commands_fixture.h"
#include "services/core/clock/clock.h"
#include "services/core/texts/lang.h"
#include "setup/data/setup_defaults.h"
#include "setup/data/setup_hooks.h"
#include "setup/data/setup_selection.h"
#include "setup/kind/setup_kind.h"
#include "setup/tests/setup_windows.h"
#include "setup/views/setup_window.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "zktest/dialog_driver.h"

namespace zk::testing {

class SetupTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    windows = std::make_unique<SetupWindows>();
    // The wait for the next second passes at once.
    clock_->now = [this] { return QDateTime::currentDateTime().addMSecs(skippedMs_); };
    hooks_->sleepMs = [this](int32_t ms) { skippedMs_ += ms; };
    // So does the pause between memories; it still runs the event loop.
    hooks_->intervalSlice = [this, slice = hooks_->intervalSlice](int32_t ms) {
      skippedMs_ += ms;
      slice(1);
    };
    setupSelection().fill(false);
    setupSelection()[0] = true;
  }
  void TearDown() override {
    windows.reset();
    CommandTest::TearDown();
  }

  // The model on the simulated instrument, connected with its memories.
  void connectModel(int16_t model, const std::string& firmware = "") {
    startModel(model, true, firmware);
    linkState().connected = true;
    linkState().firmware = firmware.empty() ? 0.0 : std::stod(firmware.substr(1));
    linkState().capabilities.setupCount = model <= 8 ? (model == 7 ? 11 : 19) : 16;
  }
  std::vector<int16_t> setupWindows() const { return windows->open(); }

  std::unique_ptr<SetupWindows> windows;
  int64_t skippedMs_ = 0;
  ScopedHooks<ClockHooks> clock_{clockHooks()};
  ScopedHooks<SetupHooks> setupHooks_{setupHooks()};
};

}  // namespace zk::testing
