// Instrument > Waveforms from the main window's menu against the simulated
// instrument: the item is enabled for a connected P5x, its dialog comes up,
// the inputs it chose are fetched and shown in a new waveform window; View >
// Active Waveform and Options > Color of that window open their dialogs.
#include <gtest/gtest.h>

#include "main/app_context.h"
#include "main/main_hooks.h"
#include "main/mf_main.h"
#include "main/tests/main_window_fixture.h"
#include "services/ui/commands/command_registry.h"
#include "waveform/data/waveform_store.h"
#include "waveform/dialogs/fm_wv_act.h"
#include "waveform/dialogs/fm_wv_color.h"
#include "waveform/selection/fm_wv_sel_p5x.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/waveform_rules.h"
#include "zktest/dialog_driver.h"

namespace {

using namespace zk;
using namespace zk::testing;
using zk::test::onDialog;

// Walks through three menu commands in one go, each needing what the one before left: the fetch
// makes the window, and the other two work on it. The fixture's hooks feed the main window's
// enable rules from the link state and the window table. Each dialog is worked by a function
// handed to onDialog before the menu item is triggered.
constexpr int16_t kP59 = 18;

class WaveformMenu : public FetchTest {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    program.install();
    KindRegister(std::make_shared<WaveformKind>());
    // Reads the link state on every call, so an instrument started after SetUp is seen at the next
    // menu update.
    window_->linkFacts = [] {
      return LinkFacts{linkState().connected, static_cast<int16_t>(linkState().model)};
    };
    window_->activeWindow = WindowActiveGet;
    window_->windowFacts = [](int16_t n) {
      DocumentFacts f;
      f.slotValid = WindowSlotValid(n);
      f.hasTraces = f.hasGraph = true;
      f.isEmpty = WavWindowIsEmpty(n);
      f.kind.set(kWavFactTraceCount, WavWindowTraceCount(n));
      return f;
    };
    program.open();
    main = program.main.get();
  }
  void TearDown() override {
    // The main window goes before the base fixture takes down what its hooks still read.
    program.close();
    FetchTest::TearDown();
  }
  QAction* item(const char* name) {
    // Refreshes the menus first, so that isEnabled() tells the state of now and not of the last
    // update.
    main->menuUpdateState();
    QAction* a = main->action(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }

  MainWindowOverFetch program;
  ScopedHooks<MainWindowHooks> window_{mainWindowHooks()};
  ScopedHooks<LinkHooks> link_{linkHooks()};
  // Points into program: good from open() in SetUp until close() in TearDown.
  MfMain* main = nullptr;
};

TEST_F(WaveformMenu, TheMenuFetchesWhatTheDialogChoseAndTheWindowsDialogsOpen) {
  startWith(kP59, rampTrace(200));
  QAction* fetch = item("MnInstrDispWv");
  ASSERT_TRUE(fetch->isEnabled()) << fetch->toolTip().toStdString();
  onDialog<FmWvSelP5x>([](FmWvSelP5x& form) {
    form.ChChannel[1]->click();
    form.BtOk->click();
  });
  fetch->trigger();
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  const int16_t w = windows[0];
  // Two traces are needed below, where traces[1] is read.
  ASSERT_GE(WavWindowTraceCount(w), 2);
  // The next two commands work on the active window.
  WindowActiveSet(w);

  QAction* active = item("MnViewActiveWv");
  ASSERT_TRUE(active->isEnabled()) << active->toolTip().toStdString();
  bool shown = false;
  onDialog<FmWvAct>([&shown](FmWvAct& form) {
    shown = form.WvAct[1]->isVisible();
    form.WvAct[1]->click();
    form.BtClose->click();
  });
  active->trigger();
  EXPECT_TRUE(shown);
  std::vector<int16_t> traces;
  WavForEachTrace(w, [&traces](int16_t t, const WvTrace&) { traces.push_back(t); });
  EXPECT_EQ(WavWindowActiveTrace(w), traces[1]);

  QAction* colours = item("MnOptionsColor");
  ASSERT_TRUE(colours->isEnabled()) << colours->toolTip().toStdString();
  // Cleared again, or the true from the dialog before would hide that this one never came up.
  shown = false;
  onDialog<FmWvColor>([&shown](FmWvColor& form) {
    shown = form.rowShown(2) && !form.rowShown(4);
    form.BtClose->click();
  });
  colours->trigger();
  // Rows count from 1: with two traces row 2 shows and row 4 does not, giving true; with four both
  // show, giving false.
  EXPECT_EQ(shown, WavWindowTraceCount(w) < 4);
}

}  // namespace
