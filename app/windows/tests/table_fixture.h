// The window table from a clean start for each test: a standing clock, the
// test kinds, scripted message boxes, a connected instrument of the test's
// choice and the texts of the default title; everything put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "services/core/hooks/scoped_hooks.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "windows/choice/slot_choice.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "windows/tests/test_kind.h"
#include "zktest/fake_clock.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk::test {

class TableTest : public ::testing::Test {
 public:
  TableTest() {
    useProgramFolder();
    instrument_->modelCode = [this] { return model; };
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    WindowTableInit();
    MsgAskOnceReset();
  }
  ~TableTest() override {
    WindowTableInit();
    MsgAskOnceReset();
  }

  // A new window of the kind for a document from `source`.
  int16_t open(int16_t kind, int16_t source = 0, const std::vector<int16_t>& offsets = {},
               bool hasRecords = false) {
    const DocumentRequest request{kind, source, offsets, hasRecords, 0};
    bool overwrite = false;
    return WindowSlotCreate(request, overwrite, WindowGeometryDefault(kind));
  }

  // Fills every kind up to its capacity.
  void fillAllKinds() {
    for (const int16_t kind : {kKindWaveform, kKindSpectrum, kKindScreen, kKindSetup}) {
      while (WindowCountOfKind(kind) < WindowKindCapacity(kind)) open(kind);
    }
  }

  InstrumentModel model = InstrumentModel::kP59C;
  FakeClock clock;
  TestKinds kinds;
  FixtureTexts texts{{{16511, " - "}, {16512, "<Kind>"}, {16513, "<Date>"}, {16514, "<Time>"}}};

 private:
  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
};

}  // namespace zk::test
