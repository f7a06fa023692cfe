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
#include "setup/views/setup_window.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "zktest/dialog_driver.h"

namespace zk::testing {

class SetupWindows {
 public:
  SetupWindows() {
    WindowTableInit();
    KindRegister(std::make_shared<SetupKind>());
    area.resize(800, 600);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.show();
    host_->mdiArea = [this] { return &area; };
    host_->leftButtonDown = [] { return false; };
    host_->mainIsActive = [] { return true; };
    window_->projIsReady = [] { return StatIsReady(); };
    instrument_->modelCode = [] { return linkState().model; };
    instrument_->modelName = InstrModelName;
  }
  ~SetupWindows() {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowClose(n);
    }
    WindowTableInit();
    setupDefaults() = SetupDefaults{};
  }
  SetupWindows(const SetupWindows&) = delete;
  SetupWindows& operator=(const SetupWindows&) = delete;

  std::vector<int16_t> open() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) == kKindSetup) out.push_back(n);
    }
    return out;
  }

  QMdiArea area;

 private:
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
};

class SetupTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    windows = std::make_unique<SetupWindows>();
    // The wait for the next second passes at once.
    clock_->now = [this] { return QDateTime::currentDateTime().addMSecs(skippedMs_); };
    hooks_->sleepMs = [this](int32_t ms) { skippedMs_ += ms; };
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
