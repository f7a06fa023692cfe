// Where a new window of each kind opens on a wide MDI area: the first, the
// second and every later one lies inside the area, beside or below those
// already open, with no scroll bar, whatever size the kind gives it.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "content.h"
#include "link/comm/link_state.h"
#include "link/commands/screen/screen_convert.h"
#include "meter/data/logging_state.h"
#include "meter/data/reading_table.h"
#include "meter/query/reading_query.h"
#include "meter/trend/log_table.h"
#include "meter/trend/trend_windows.h"
#include "screen/data/screen_defaults.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "screen/views/screen_window.h"
#include "setup/tests/setup_windows.h"
#include "setup/views/setup_window.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/kind/spectrum_kind.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/tests/waveform_windows.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk::testing {
namespace {

// The readings of an M42 that may be logged, each into a trend window of
// its own.
constexpr const char* kReadings =
    "11,1,1,1,1,0,12345E-04,12,1,1,1,2,0,5000E-01,13,1,1,1,1,0,10E-01,"
    "21,1,2,2,1,0,-2500E-03,22,1,2,2,1,0,20E-01";

class NewWindowPlace : public ::testing::Test {
 protected:
  NewWindowPlace() {
    test::useProgramFolder();
    // The main window's area: as wide as a large screen, its scroll bars
    // shown when a window reaches past it.
    setups.area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setups.area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setups.area.resize(1600, 900);
    KindRegister(std::make_shared<ScreenKind>());
    screenDefaults() = ScreenDefaults{};
    KindRegister(std::make_shared<spectrum::SpectrumKind>());
    spectrum::SpStoreReset();
    spectrum::spectrumDefaults() = spectrum::SpDefaults();
    linkState().model = InstrumentModel::kM42;
    meterState() = MeterState{};
    loggingState() = LoggingState{};
    logTable().fill(LogEntry{});
  }
  ~NewWindowPlace() override {
    closeAll();
    spectrum::SpStoreReset();
    meterState() = MeterState{};
    loggingState() = LoggingState{};
    logTable().fill(LogEntry{});
    linkState() = LinkState{};
  }

  void closeAll() {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) == kKindSpectrum) WindowClose(n);
    }
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) {
        WindowModifiedSet(false, n);
        WindowEnableClose(n, true);
        WindowClose(n);
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens `count` windows with `open`, each checked against the area as it
  // opens.
  void expectEachInside(const char* kind, int count, const std::function<int16_t(int)>& open) {
    QMdiArea& area = setups.area;
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(std::string(kind) + " window " + std::to_string(i + 1));
      const int16_t n = open(i);
      ASSERT_GT(n, 0);
      QCoreApplication::processEvents();
      const QRect frame = WindowFrame(n)->geometry();
      EXPECT_TRUE(area.viewport()->rect().contains(frame))
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " in "
          << area.viewport()->width() << "x" << area.viewport()->height();
      EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
      EXPECT_FALSE(area.verticalScrollBar()->isVisible());
      // The second window has room beside the first and takes it.
      if (i == 1) {
        EXPECT_FALSE(frame.intersects(WindowFrame(first_)->geometry()));
      }
      if (i == 0) first_ = n;
    }
  }

  int16_t waveformWindow() { return waveforms.open(300); }

  SetupWindows setups;
  WaveformWindows waveforms;
  test::ScriptedMessageBox boxes;
  test::ShippedTexts texts;
  int16_t first_ = 0;
};

TEST_F(NewWindowPlace, EveryKindOpensInsideTheArea) {
  expectEachInside("waveform", 5, [this](int) { return waveformWindow(); });
  closeAll();

  expectEachInside("setup", 5, [](int i) {
    return SuWinGet(
        static_cast<int16_t>(i + 1),
        [i](SetupRecord& r, int16_t) {
          r.memory = static_cast<int16_t>(i + 1);
          r.date = 46370.4375;
        },
        false);
  });
  closeAll();

  expectEachInside("screen", 5, [](int i) {
    return ScWinGet(static_cast<int16_t>(i + 1), {}, false, [](ScreenRecord& r, int16_t) {
      const std::string bytes = sim::compressedScreen();
      r.type = SCR_TYPE_SCREEN;
      r.firstPage = r.currentPage = 99;
      r.pageCount = 1;
      return InstrScreenToRecord(r, 99, kConvertCompressed, ByteArray(bytes.begin(), bytes.end()),
                                 InstrumentModel::kM42);
    });
  });
  closeAll();

  // The spectra of one waveform, which lies minimized at the bottom.
  const int16_t w = waveformWindow();
  ASSERT_GT(w, 0);
  WindowStateSet(kStateMinimized, w);
  first_ = 0;
  expectEachInside("spectrum", 5, [w](int) {
    WindowActiveSet(w);
    WavSetActiveTrace(WavWindowActiveTrace(w));
    return spectrum::FftNewWindow(w);
  });
  closeAll();

  MetResetReadings();
  MetDecodeSlots(MetSlotsOfReply(ByteArray(kReadings, kReadings + std::strlen(kReadings))));
  std::vector<int16_t> logged;
  for (int16_t slot = 1; slot <= kReadingCount; ++slot) {
    if (MetReading(slot).present) logged.push_back(slot);
  }
  ASSERT_GE(logged.size(), 5u);
  expectEachInside("trend", 5, [&logged](int i) {
    MetReading(logged[static_cast<size_t>(i)]).selected = true;
    return MetCreateLogWindow(SlotList{logged[static_cast<size_t>(i)]}, false, 0);
  });
}

}  // namespace
}  // namespace zk::testing
