// The keys of the main menu reach their commands whichever document window
// is active, with windows of every kind open: a document window's frame owns
// no key of the menu, which would leave the key to neither.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include "files/tests/every_kind_fixture.h"
#include "main/app_context.h"
#include "main/main_hooks.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "main/tests/command_rules_fixture.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/status/ready_state.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_forms.h"
#include "zktest/program_folder.h"

namespace zk::testing {
namespace {

class ShortcutKeys : public EveryKindTest {
 protected:
  void SetUp() override {
    EveryKindTest::SetUp();
    main_ = std::make_unique<MfMain>();
    main_->menuInit();
    // Document windows now open inside the real main window's area, where their frames compete
    // with its menu for keys.
    host_->mdiArea = [this] { return main_->mdiArea(); };
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    appContext().startupDone = 1;
    // Every command records itself; everything is allowed.
    for (std::size_t i = 0; i < kCommandCount; ++i) {
      // The index is captured by value, so each worker records its own command instead of running
      // it.
      commands_->worker.at(i) = [this, i] { ran.push_back(static_cast<Cmd>(i)); };
    }
    test::AllowEverything(mainWindowHooks());
    // The menu state follows the document window that is really active, which the test changes in
    // each round.
    main_hooks_->activeWindow = WindowActiveGet;
    main_->show();
  }
  void TearDown() override {
    // The document windows live in the main window's area and are closed while it exists. The hook
    // then returns to the fixture's own area before main_ is reset, since the earlier lambda would
    // dereference a null pointer.
    closeAll();
    host_->mdiArea = [this] { return &area; };
    main_.reset();
    appContext() = AppContext{};
    EveryKindTest::TearDown();
  }

  test::EveryCommandRule rules_;
  ScopedHooks<CommandHooks> commands_{commandHooks()};
  ScopedHooks<MainWindowHooks> main_hooks_{mainWindowHooks()};
  std::unique_ptr<MfMain> main_;
  std::vector<Cmd> ran;
};

TEST_F(ShortcutKeys, EveryMenuKeyRunsItsCommandWhicheverWindowIsActive) {
  const int16_t waveform = waveformWindow({rampTrace(300)});
  // The spectrum is made from the waveform, which therefore has to be opened first.
  const std::vector<int16_t> windows{waveform, spectrumOf(waveform), hpglScreen(), setupWindow()};
  // Checked before use, because setActiveSubWindow(nullptr) would activate no window at all.
  for (int16_t n : windows) ASSERT_NE(WindowFrame(n), nullptr) << n;

  for (int16_t n : windows) {
    main_->mdiArea()->setActiveSubWindow(WindowFrame(n));
    QApplication::setActiveWindow(main_.get());
    // The menu is refreshed after the activation, since a disabled action does not fire its
    // shortcut.
    main_->menuUpdateState();
    // The clicks below go to QApplication::activeWindow(), so a failed activation must stop the
    // test here.
    ASSERT_EQ(QApplication::activeWindow(), main_.get());
    for (const MenuLayout& menu : MainMenus()) {
      for (const MenuEntry& e : menu.items) {
        if (e.isSeparator() || e.shortcut == nullptr) continue;
        const QKeySequence keys(QString::fromLatin1(e.shortcut));
        // Only the first combination is sent. For "Ctrl+O", key() gives Qt::Key_O and
        // keyboardModifiers() gives Qt::ControlModifier.
        const QKeyCombination key = keys[0];
        ran.clear();
        QTest::keyClick(QApplication::activeWindow(), key.key(), key.keyboardModifiers());
        // Comparing the whole list catches a key that runs nothing, the wrong command, or its
        // command twice.
        EXPECT_EQ(ran, std::vector<Cmd>{e.cmd}) << e.name << " (" << e.shortcut << ") in window " << n;
      }
    }
  }
}

}  // namespace
}  // namespace zk::testing
