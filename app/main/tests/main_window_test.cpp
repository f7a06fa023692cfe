// The main window: what it builds from its tables holds together (every item
// and button named once, running its own command, with help behind it, and
// every command within reach) or is disabled with the reason; the rules'
// results reach the window; keys, timers and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <set>
#include <vector>

#include "main/app_context.h"
#include "main/help/help_index.h"
#include "main/main_hooks.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "main/tests/command_rules_fixture.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/commands/command_rules.h"
#include "services/ui/status/ready_state.h"
#include "windows/description/descr_band.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;

// The three overloads write an action list, a menu table and the button table in one form, with
// "-" for a separator, so that comparing two lists checks names, order and grouping at once.
QStringList namesOf(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions) names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  return names;
}

QStringList namesOf(const std::vector<MenuEntry>& items) {
  QStringList names;
  for (const MenuEntry& e : items)
    names << (e.isSeparator() ? QStringLiteral("-") : QString::fromLatin1(e.name));
  return names;
}

// The tool bar: a separator before each group but the first.
QStringList namesOf(const std::vector<ToolButton>& buttons) {
  QStringList names;
  for (const ToolButton& b : buttons) {
    // The check for an empty list keeps a first button that starts a group from getting a
    // separator. Buttons 1 and 2, both starting a group, give Cm1, -, Cm2.
    if (b.startsGroup && !names.isEmpty()) names << QStringLiteral("-");
    names << QStringLiteral("Cm%1").arg(b.number);
  }
  return names;
}

std::vector<MenuLayout> everyMenu() {
  std::vector<MenuLayout> menus = MainMenus();
  // Both calls have to give the same container, as the two iterators must form one range.
  menus.insert(menus.end(), PopupMenus().begin(), PopupMenus().end());
  return menus;
}

// The window is made over scoped command and window hooks, so a test can replace workers and facts
// freely. A changed worker or fact reaches the items at the next menuUpdateState() or when a popup
// is prepared.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    zk::test::useProgramFolder();
    window_ = std::make_unique<MfMain>();
    window_->menuInit();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    appContext().startupDone = 1;
  }
  ~MainWindowTest() override {
    // The window goes first, while the hooks it may call are still in place. The settings flags
    // are reset as well because toggling a bar writes to them.
    window_.reset();
    appContext() = AppContext{};
    settings::IniWindowFlags() = settings::WindowFlags{};
  }

  // Every command records its own name; the program is ready, a known
  // model with replay memory is connected and a window that allows
  // everything is active.
  void recordEveryCommand() {
    for (std::size_t i = 0; i < kCommandCount; ++i) {
      // The index is captured by value, so each worker records its own command. Tests read `ran`
      // to see what was started and in which order.
      commands_->worker.at(i) = [this, i] { ran.push_back(static_cast<Cmd>(i)); };
    }
    // Comes before the two assignments below, so that these stand whatever it sets.
    test::AllowEverything(mainWindowHooks());
    windows_->activeWindow = [] { return int16_t{1}; };
    windows_->windowFocus = [this](int16_t w) { focused.push_back(w); };
    // The items were made before the workers were replaced, so their enabled state has to be
    // worked out again.
    window_->menuUpdateState();
    // Stop is enabled only while an operation runs; without this state its item and button could
    // not be triggered like the others.
    window_->setStopState(kStopRunning);
  }

  // Brings a popup's items up to date as opening it would. The three bar and client popups have
  // their own calls, any other name of four letters, such as SpMn, is opened for window 1, and a
  // longer name such as MnFile does nothing.
  void preparePopup(const char* name) {
    const QString popup = QString::fromLatin1(name);
    if (popup == "ClMn") window_->popupClient({}, false);
    if (popup == "TbMn") window_->popupToolBar({}, false);
    if (popup == "SbMn") window_->popupStatusBar({}, false);
    if (popup.size() == 4 && popup != "ClMn" && popup != "TbMn" && popup != "SbMn")
      window_->popupWindow(name, 1, {}, false);
  }

  test::EveryCommandRule rules_;
  ScopedHooks<CommandHooks> commands_{commandHooks()};
  ScopedHooks<MainWindowHooks> windows_{mainWindowHooks()};
  std::unique_ptr<MfMain> window_;
  std::vector<Cmd> ran;
  std::vector<int16_t> focused;
};

TEST_F(MainWindowTest, EveryItemAndButtonIsNamedOnceAndRunsItsOwnCommand) {
  recordEveryCommand();
  QSet<QString> names;
  // Collects the commands run from menus and buttons together; the loop at the end compares it
  // with the full range of commands.
  std::set<Cmd> reached;
  // Triggers the enabled item and checks that it ran its command alone.
  auto runs = [&](const QString& name, Cmd cmd) {
    // The ASSERTs below leave this lambda only, so one broken item does not keep the remaining
    // ones from being checked.
    SCOPED_TRACE(name.toStdString());
    EXPECT_NE(cmd, Cmd::kCount) << "an item without a command";
    EXPECT_TRUE(CommandHasRule(cmd)) << CommandName(cmd) << " has no enable rule";
    EXPECT_FALSE(names.contains(name)) << "a second item of that name";
    names.insert(name);
    QAction* a = window_->action(name);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    // Both records are emptied before the trigger, so what they hold afterwards comes from this
    // item alone. The button loop reads `focused` after the call for the same reason.
    ran.clear();
    focused.clear();
    a->trigger();
    EXPECT_EQ(ran, std::vector<Cmd>{cmd});
    reached.insert(cmd);
  };
  for (const MenuLayout& layout : everyMenu()) {
    SCOPED_TRACE(layout.name);
    QMenu* menu = window_->menu(QString::fromLatin1(layout.name));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(namesOf(menu->actions()), namesOf(layout.items));
    // Has to come before the items are triggered, since a disabled item would fail the check in
    // `runs`.
    preparePopup(layout.name);
    for (const MenuEntry& e : layout.items) {
      if (!e.isSeparator()) runs(QString::fromLatin1(e.name), e.cmd);
    }
  }
  EXPECT_EQ(namesOf(window_->toolBar()->actions()), namesOf(ToolButtons()));
  for (const ToolButton& b : ToolButtons()) {
    runs(QStringLiteral("Cm%1").arg(b.number), b.cmd);
    // The active document window gets the keys back, except after What's
    // This, which waits for the click on the control to explain.
    EXPECT_EQ(focused.size(), b.cmd == Cmd::kWhatsThis ? 0u : 1u) << b.number;
  }
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    EXPECT_TRUE(reached.count(static_cast<Cmd>(i)))
        << CommandName(static_cast<Cmd>(i)) << " is reached by no item and no button";
  }
}

TEST_F(MainWindowTest, EveryItemAndButtonHasAHelpPage) {
  HelpIndex index;
  ASSERT_TRUE(index.load(QStringLiteral(ZK_TEST_PROGRAM_DIR "/help/")));
  for (const MenuLayout& layout : everyMenu()) {
    for (QAction* a : window_->menu(QString::fromLatin1(layout.name))->actions()) {
      if (a->isSeparator()) continue;
      // A missing property reads as 0, so an item that was given no help id shows up in the
      // message with id 0.
      const int32_t id = a->property("zkHelpContextId").toInt();
      EXPECT_FALSE(index.pageFor(id).isEmpty()) << a->objectName().toStdString() << " has help id " << id;
    }
  }
  for (QAction* a : window_->toolBar()->actions()) {
    if (a->isSeparator()) continue;
    // For a tool button the id sits on the widget the tool bar made for the action, not on the
    // action as in the menus.
    const int32_t id = window_->toolBar()->widgetForAction(a)->property("zkWhatsThisHelpId").toInt();
    EXPECT_FALSE(index.pageFor(id).isEmpty()) << a->objectName().toStdString() << " has help id " << id;
  }
}

TEST_F(MainWindowTest, ACommandWithoutItsWorkerIsDisabledWithItsReason) {
  recordEveryCommand();
  // One command of the File menu and one of the View menu lose their worker. Each is then looked
  // up in three places: its main menu item, its popup item and its button.
  CommandWorker(Cmd::kFileOpen) = nullptr;
  CommandWorker(Cmd::kZoomIn) = nullptr;
  window_->menuUpdateState();
  for (const char* name : {"MnFileOpen", "ClMnFileOpen", "Cm2", "MnViewZoomIn", "SpMnViewZoomIn", "Cm22"}) {
    SCOPED_TRACE(name);
    // Only the ClMn name needs the client popup. The rest get SpMn prepared, which the main menu
    // items and buttons do not depend on.
    preparePopup(QString::fromLatin1(name).startsWith("ClMn") ? "ClMn" : "SpMn");
    QAction* a = window_->action(QString::fromLatin1(name));
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(a->toolTip().startsWith("Not available in this version")) << a->toolTip().toStdString();
    ran.clear();
    // Qt ignores a trigger on a disabled action, so nothing may be recorded.
    a->trigger();
    EXPECT_TRUE(ran.empty());
  }
  EXPECT_TRUE(window_->action("MnFileSaveAs")->isEnabled());
  EXPECT_TRUE(window_->action("MnFileSaveAs")->toolTip().isEmpty() ||
              !window_->action("MnFileSaveAs")->toolTip().startsWith("Not available"));
  // The reason is worded by the text table, as every text the user reads.
  test::FixtureTexts texts{{{12960, "Fehlt: %s."}, {12961, "Dokumentdateien"}}};
  // The second text is put in place of %s in the first: "Fehlt: %s." with "Dokumentdateien" gives
  // the sentence expected here.
  EXPECT_EQ(CommandUnavailableReason(Cmd::kFileOpen), "Fehlt: Dokumentdateien.");
}

TEST_F(MainWindowTest, CaptionsAndHelpIdsComeFromTheTextTable) {
  EXPECT_EQ(window_->menu("MnFile")->title(), "&File");
  EXPECT_EQ(window_->action("MnFileOpen")->text(), "&Open...");
  EXPECT_EQ(window_->action("MnFileOpen")->property("zkHelpContextId").toInt(), 12401);
  EXPECT_EQ(window_->action("SbMnHide")->text(), "Hide Statusbar");
  EXPECT_EQ(window_->action("SbMnHide")->property("zkHelpContextId").toInt(), 12434);
  EXPECT_EQ(window_->action("TbMnHide")->property("zkHelpContextId").toInt(), 12433);
  EXPECT_EQ(window_->action("ScMnOptionsTitle")->text(), "&Title...");
  EXPECT_EQ(window_->action("WvMnOptionsTitle")->text(), "&Titles...");
  EXPECT_EQ(window_->action("Cm4")->text(), "Print");
  QWidget* button = window_->toolBar()->widgetForAction(window_->toolButton(4));
  EXPECT_EQ(button->property("zkWhatsThisHelpId").toInt(), 16207);
  // The button numbers have gaps, and asking for a number without a button gives null, so callers
  // have to check.
  EXPECT_EQ(window_->toolButton(11), nullptr);
  EXPECT_EQ(window_->toolButton(12), nullptr);
  for (QAction* a : window_->findChildren<QAction*>()) {
    // Actions that share their name with a menu are left out, as are separators; what remains are
    // the main menu items proper.
    if (a->objectName().startsWith("Mn") && !a->isSeparator() && !window_->menu(a->objectName())) {
      EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
    }
  }
}

TEST_F(MainWindowTest, EveryPictureIsDrawn) {
  for (QAction* a : window_->toolBar()->actions()) {
    if (!a->isSeparator()) {
      // An icon whose picture cannot be loaded still exists as an object, so the test asks for a
      // drawn pixmap.
      EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << a->objectName().toStdString();
    }
  }
  // Goes through the picture numbers themselves, so a picture is checked whether or not a button
  // shows it.
  for (int16_t p = 0; p < kPicCount; ++p) {
    EXPECT_FALSE(QIcon(QString::fromLatin1(MenuPicturePath(p))).pixmap(16, 16).isNull()) << p;
  }
  EXPECT_FALSE(window_->connectedIcon()->pixmap().isNull());
  EXPECT_FALSE(window_->notConnectedIcon()->pixmap().isNull());
}

// The link facts change and a button is enabled by hand between two busy passes. Both must be left
// alone until the program is ready again.
TEST_F(MainWindowTest, WhileBusyTheFirstPassDisablesAndLaterPassesTouchNothing) {
  recordEveryCommand();
  EXPECT_TRUE(window_->toolButton(2)->isEnabled());
  StatSetBusy();
  window_->menuUpdateState();
  EXPECT_FALSE(window_->toolButton(2)->isEnabled());
  EXPECT_FALSE(window_->action("MnFile")->isEnabled());
  EXPECT_TRUE(window_->menusDisabled());
  // The link drops meanwhile: the icons stay as they were until ready.
  windows_->linkFacts = [] { return LinkFacts{}; };
  // Serves as a marker: a pass that did its work would disable the button again, so finding it
  // enabled shows that the pass was skipped.
  window_->toolButton(2)->setEnabled(true);
  window_->menuUpdateState();
  EXPECT_TRUE(window_->toolButton(2)->isEnabled()) << "the pass was skipped";
  EXPECT_FALSE(window_->connectedIcon()->isHidden());
  // Ends the one busy level set above. The next pass works again and catches up with the link that
  // dropped meanwhile.
  StatSetReady();
  window_->menuUpdateState();
  EXPECT_TRUE(window_->connectedIcon()->isHidden());
  EXPECT_FALSE(window_->notConnectedIcon()->isHidden());
  EXPECT_EQ(window_->action("MnInstrConnect")->text(), "C&onnect...");
}

// Escape is tried in each of the three stop states: idle stays idle, running becomes requested,
// and requested stays as it is. The button is enabled in the running state alone.
TEST_F(MainWindowTest, EscStopsOnlyARunningOperation) {
  CommandWorker(Cmd::kStop) = MenuStop;
  QAction* stop = window_->toolButton(kToolButtonStop);
  EXPECT_FALSE(stop->isEnabled());
  window_->keyUp(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(window_->stopState(), kStopIdle);
  MenuSetStopState(kStopRunning);
  EXPECT_TRUE(stop->isEnabled());
  window_->keyUp(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(window_->stopState(), kStopRequested);
  EXPECT_FALSE(stop->isEnabled());
  window_->keyUp(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(MenuStopState(), kStopRequested);
  MenuSetStopState(kStopIdle);
}

TEST_F(MainWindowTest, CtrlCAloneCopiesTheDescriptionSelectionOrTheGraph) {
  recordEveryCommand();
  bool selection = false;
  int copiedSelections = 0;
  windows_->descrHasSelection = [&selection](int16_t) { return selection; };
  windows_->descrCopySelection = [&copiedSelections](int16_t) { ++copiedSelections; };
  // Shift held as well makes it another key combination, so neither the graph nor a selection is
  // copied.
  window_->keyUp(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(ran.empty());
  window_->keyUp(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<Cmd>{Cmd::kCopyGraphics});
  selection = true;
  window_->keyUp(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copiedSelections, 1);
  // `ran` was not cleared, so a count still at 1 shows that copying the selection did not also
  // copy the graph.
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MainWindowTest, EscAndCtrlCReleasedInADescriptionLineReachTheMainWindow) {
  recordEveryCommand();
  CommandWorker(Cmd::kStop) = MenuStop;
  int copiedSelections = 0;
  windows_->descrHasSelection = [](int16_t) { return true; };
  windows_->descrCopySelection = [&copiedSelections](int16_t) { ++copiedSelections; };
  // A document form with one description line that has the focus.
  auto* form = new QWidget;
  // The area's subwindow takes the form over, so the form is deleted with the main window and the
  // test must not delete it.
  window_->mdiArea()->addSubWindow(form);
  auto* band = new DescrBand(form);
  band->editor().setCount(1);
  band->editor().setVisible(0, true);
  band->editor().setEnabled(0, true);
  band->place(0, 200, 20);
  band->apply();
  window_->show();
  form->show();
  DescrBox* line = band->box(0);
  // A widget gets the keyboard focus only in an active window, so this has to come before
  // setFocus().
  QApplication::setActiveWindow(window_.get());
  line->setFocus();
  ASSERT_TRUE(line->isVisible());

  // keyClick sends a press and a release to the line itself; the main window sees the release
  // although the focus is elsewhere. The state can change to requested because
  // recordEveryCommand() left it running.
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_EQ(window_->stopState(), kStopRequested);
  QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copiedSelections, 1);
}

// Each toggle has to agree in three places: the settings flag, the bar itself and the ticks in the
// menus. The second pair of toggles brings both bars back.
TEST_F(MainWindowTest, HidingTheBarsIsKeptInTheSettingsAndTicked) {
  recordEveryCommand();
  window_->show();
  window_->applyBars();
  window_->toggleToolBar();
  EXPECT_FALSE(settings::IniWindowFlags().toolbar);
  EXPECT_TRUE(window_->toolBar()->isHidden());
  EXPECT_FALSE(window_->action("MnViewToolbar")->isChecked());
  // The popup's tick is read after the popup has been prepared, as its items are brought up to
  // date at that point.
  window_->popupClient({}, false);
  EXPECT_FALSE(window_->action("ClMnViewToolbar")->isChecked());
  window_->toggleStatusBar();
  EXPECT_TRUE(window_->panels()->isHidden());
  window_->toggleToolBar();
  window_->toggleStatusBar();
  EXPECT_FALSE(window_->toolBar()->isHidden());
  EXPECT_TRUE(window_->action("MnViewStatusbar")->isChecked());
}

// The timer starts with an interval of 1000 ms and its first tick shortens it to 50. The loop ends
// at the first tick or after 20 seconds, so a timer that does not run fails the test instead of
// hanging it.
TEST_F(MainWindowTest, TheTipsTimerTicksAfterOneSecondAndThenEvery50Ms) {
  int ticks = 0;
  windows_->tipTimerTick = [&ticks] { ++ticks; };
  EXPECT_EQ(window_->tipsTimer()->interval(), 1000);
  QElapsedTimer waited;
  waited.start();
  while (ticks == 0 && waited.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  EXPECT_GE(ticks, 1);
  EXPECT_EQ(window_->tipsTimer()->interval(), 50);
}

TEST_F(MainWindowTest, TheHelpLinesOfTheToolButtonsAndTheBar) {
  ScopedHooks<StatusHooks> status{statusHooks()};
  status->windowAppIsActive = [] { return true; };
  StatClearHelp();
  window_->toolHelpLine(7);
  EXPECT_TRUE(StatPanel1Text().contains("Transfer and display the active screen"))
      << StatPanel1Text().toStdString();
  window_->toolHelpLine(1);
  EXPECT_TRUE(StatPanel1Text().contains("Connect to the")) << StatPanel1Text().toStdString();
  // Link facts of a connected instrument turn the line of button 1 from connecting to
  // disconnecting. It is worded anew at each call, so no menu update is needed in between.
  windows_->linkFacts = [] { return LinkFacts{true, 18, true, 4, 10}; };
  window_->toolHelpLine(1);
  EXPECT_TRUE(StatPanel1Text().contains("Disconnect from the")) << StatPanel1Text().toStdString();
}

// A refused close must leave no trace: close() returns false, the window stays visible and the
// settings are not saved.
TEST_F(MainWindowTest, ClosingWhileACommandRunsKeepsTheWindow) {
  ScopedHooks<LifecycleHooks> life{lifecycleHooks()};
  int saves = 0;
  life->iniSaveAll = [&saves] { ++saves; };
  window_->show();
  StatSetBusy();
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(saves, 0);
  // Balances StatSetBusy() above, since the busy depth is shared by the whole process.
  StatSetReady();
}

TEST_F(MainWindowTest, ClosingTheReadyWindowSavesAndShutsDown) {
  ScopedHooks<LifecycleHooks> life{lifecycleHooks()};
  QStringList calls;
  life->iniSaveAll = [&calls] { calls << "IniSaveAll"; };
  life->instrDisconnect = [&calls](bool restore) {
    calls << QStringLiteral("InstrDisconnect(%1)").arg(restore);
  };
  // Takes the place of the real ending, so that the test process lives on and the call can be
  // recorded.
  life->endProgram = [&calls] { calls << "EndProgram"; };
  window_->show();
  EXPECT_TRUE(window_->close());
  // The order is part of the check: settings are saved first, then the instrument is let go with
  // its restore flag set (true is written as 1), and the program ends last.
  EXPECT_EQ(calls, (QStringList{"IniSaveAll", "InstrDisconnect(1)", "EndProgram"}));
  EXPECT_TRUE(ProjShutdownDone());
}

}  // namespace
