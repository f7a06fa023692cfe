// Screens fetched from the simulated instrument into screen windows on an
// MDI area of the test's own: the window table, the screen kind, the
// selection and the defaults from a clean start, the model's facts as the
// identify sets them, and a running instrument held without asking.
#pragma once

#include <QMdiArea>
#include <QTest>
#include <memory>
#include <string>

#include "link/identity/identity.h"
#include "link/identity/model_apply.h"
#include "link/tests/commands_fixture.h"
#include "screen/commands/fetch_hooks.h"
#include "screen/data/screen_defaults.h"
#include "screen/data/screen_records.h"
#include "screen/data/screen_selection.h"
#include "screen/screen_kind.h"
#include "screen/views/screen_form.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "windows/descr/descr_hooks.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"
#include "zktest/fake_clock.h"

namespace zk::testing {

class ScreenFetchTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    kinds_->kinds.clear();
    KindRegister(std::make_shared<ScreenKind>());
    WindowTableInit();
    area.resize(640, 480);
    area.show();
    host_->mdiArea = [this] { return &area; };
    WindowDeferredLayoutReset();
    settings::IniWindowFlags().autoTile = false;
    screenDefaults() = ScreenDefaults{};
    ScrResetSelection();
    answer = kMsgYes;
    instrument_->modelCode = [] { return linkState().model; };
  }
  void TearDown() override {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowOnUnload(n);
    }
    for (QMdiSubWindow* w : area.subWindowList()) delete w;
    WindowTableInit();
    screenDefaults() = ScreenDefaults{};
    CommandTest::TearDown();
  }

  // The model's instrument, connected with the facts its identify gives.
  void connectModel(int16_t model, const std::string& firmware = "") {
    startModel(model, false, firmware);
    LinkState& s = linkState();
    s.connected = true;
    s.firmware = std::stod(sim->profile().firmware.substr(1));  // "V6.10"
    if (const auto caps = InstrCapabilitiesOf(s.model, s.firmware)) s.capabilities = *caps;
  }

  // The windows of the screen kind, lowest number first.
  std::vector<int16_t> screenWindows() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) == kKindScreen) out.push_back(n);
    }
    return out;
  }

  // The screen commands the instrument heard ("QP", "VS"), without the
  // block requests between them.
  std::vector<std::string> screenCommands() const {
    std::vector<std::string> out;
    for (const std::string& c : heard()) {
      if (c.rfind("QP", 0) == 0 || c.rfind("VS", 0) == 0) out.push_back(c);
    }
    return out;
  }

  QImage shown(int16_t n) const { return ScrFormOf(n)->PbDefGraph->picture().copy(); }

  QMdiArea area;
  test::FakeClock clock;
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<DescrHooks> descr_{descrHooks()};
  ScopedHooks<ScreenFetchHooks> fetch_{screenFetchHooks()};
  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
};

}  // namespace zk::testing
