// Screen windows in the window table from a clean start for each test: a
// standing clock, a connected model of the test's choice, the default
// colours, and every record freed afterwards so no block outlives a test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "link/comm/link_state.h"
#include "screen/data/screen_defaults.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "windows/choice/slot_choice.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "zktest/fake_clock.h"
#include "zktest/program_folder.h"

namespace zk::test {

namespace testaid {
ZK_BIND_EXPORT(::zk::binding::zkbaseFile, MemBlockCount)
}  // namespace testaid

// The movable blocks alive in zkbase.
inline uint32_t blockCount() { return testaid::MemBlockCount(); }

class ScreenRecordsTest : public ::testing::Test {
 public:
  ScreenRecordsTest() {
    useProgramFolder();
    kinds_->kinds.clear();
    KindRegister(std::make_shared<ScreenKind>());
    instrument_->modelCode = [this] { return model; };
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    WindowTableInit();
    screenDefaults() = ScreenDefaults{};
  }
  ~ScreenRecordsTest() override {
    for (int16_t n = 1; n <= kWindowCount; ++n) ScrFreeRecord(n);
    WindowTableInit();
    screenDefaults() = ScreenDefaults{};
    linkState().model = kModelAtStart;
  }

  // A new window of `kind` for a document from `source`, its record set up
  // as a new screen window's.
  int16_t open(int16_t kind = kKindScreen, int16_t source = 0) {
    const DocumentRequest request{kind, source, {}, false, 0};
    bool overwrite = false;
    const int16_t n = WindowSlotCreate(request, overwrite, WindowGeometryDefault(kind));
    if (ScreenRecord* r = ScrRecordOf(n)) ScrInitRecord(*r, n, false);
    return n;
  }

  InstrumentModel model = InstrumentModel::kP59;
  FakeClock clock;

 private:
  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
};

}  // namespace zk::test
