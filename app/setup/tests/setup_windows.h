// Setup windows on an MDI area of the test's own, without an instrument:
// the setup kind registered and the windows' model the link's; every
// window closed and the defaults put back afterwards.
#pragma once

#include <QMdiArea>
#include <memory>
#include <vector>

#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "setup/data/setup_defaults.h"
#include "setup/kind/setup_kind.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk::testing {

// The constructor body runs once the scoped members at the end of the class are built, so the
// hooks it fills are already under their care. The destructor body runs before those members go,
// so the windows close while the hooks still answer.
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
    // Window numbers start at 1. Unused numbers are passed over, so a test may close some of its
    // windows itself.
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowClose(n);
    }
    WindowTableInit();
    setupDefaults() = SetupDefaults{};
  }
  SetupWindows(const SetupWindows&) = delete;
  SetupWindows& operator=(const SetupWindows&) = delete;

  // The numbers come in ascending order, whatever order the windows were opened in; with no setup
  // window open the list is empty.
  std::vector<int16_t> open() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) == kKindSetup) out.push_back(n);
    }
    return out;
  }

  // Declared ahead of the hook members and so destroyed after them: the mdiArea hook hands out its
  // address.
  QMdiArea area;

 private:
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
};

}  // namespace zk::testing
