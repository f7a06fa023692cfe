// What the start-up wiring puts behind the services' hooks.
#include "main/wiring.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "files/paths/last_path.h"
#include "instrument.h"
#include "link/comm/link_hooks.h"
#include "link/comm/link_open.h"
#include "link/comm/link_state.h"
#include "link/identity/model_apply.h"
#include "main/app_context.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/help/help_service.h"
#include "main/main_hooks.h"
#include "main/main_tips.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "main/startup.h"
#include "meter/trend/log_table.h"
#include "page/model/page_layout.h"
#include "screen/data/screen_selection.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/events/program_events.h"
#include "services/core/failure/failure_report.h"
#include "services/core/general/error_text.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/automation_workers.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/commands/command_rules.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/window_handles.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/savedlg/save_as_dialog.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/keyboard_hook.h"
#include "setup/data/setup_selection.h"
#include "sim_driver.h"
#include "transfer/replay/replay_request.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_state.h"
#include "waveform/commands/source_selection.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/tests/waveform_windows.h"
#include "windows/clipboard/window_copy.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"
#include "zktest/data_folder.h"
#include "zktest/dialog_driver.h"
#include "zktest/program_folder.h"
#include "zktest/pump_events.h"
#include "zktest/scripted_message_box.h"

namespace {

using namespace zk;

// Each test wires the services and puts every hook back afterwards.
class WiringTest : public ::testing::Test {
 protected:
  WiringTest() { WireServices(); }
  ~WiringTest() override { settings::IniResetSections(); }

  // The main window's menus up, start-up done and no command running.
  static void readyForCommands(MfMain& window) {
    window.menuInit();
    appContext().startupDone = 1;
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
  }

  ScopedHooks<FailureHooks> failure_{failureHooks()};
  ScopedHooks<libcheck::LibCheckHooks> libCheck_{libcheck::libCheckHooks()};
  ScopedHooks<StatusHooks> status_{statusHooks()};
  ScopedHooks<KeyboardHooks> keyboard_{keyboardHooks()};
  ScopedHooks<CommandHooks> commands_{commandHooks()};
  ScopedHooks<CommandRuleHooks> rules_{commandRuleHooks()};
  ScopedHooks<LifecycleHooks> lifecycle_{lifecycleHooks()};
  ScopedHooks<MainWindowHooks> mainWindow_{mainWindowHooks()};
  ScopedHooks<LinkHooks> link_{linkHooks()};
  ScopedHooks<ErrorTextHooks> errorText_{errorTextHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
  ScopedHooks<HelpHooks> help_{helpHooks()};
  ScopedHooks<MsgBoxHooks> msgBox_{msgBoxHooks()};
  ScopedHooks<DialogHooks> dialog_{dialogHooks()};
  ScopedHooks<savedlg::SaveAsHooks> saveAs_{savedlg::saveAsHooks()};
  ScopedHooks<WindowHostHooks> windowHost_{windowHostHooks()};
  ScopedHooks<AutomationHooks> automation_{automationHooks()};
  ScopedHooks<AutomationWorkers> workers_{automationWorkers()};
  ScopedHooks<TransferHooks> transfer_{transferHooks()};
};

TEST_F(WiringTest, AFailureReportShowsTheSystemBoxWithAnOkButtonOnly) {
  QString shown;
  int buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  MsgProgramFailure("WvDraw", 9);
  EXPECT_EQ(shown, "Program Failure: WvDraw( )\nError = 9\n -> Index out of range");
  EXPECT_EQ(buttons, 1);
}

TEST_F(WiringTest, AMissingLibraryIsText12950InTheProgramsMessageBox) {
  zk::test::LinkedProgramFolder folder;
  zk::test::ScriptedMessageBox boxes;
  std::filesystem::remove(folder.file("libzkpict.so"));
  EXPECT_FALSE(libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kPictureFiles));
  EXPECT_EQ(
      boxes.shown(),
      QStringList{"12950: The library LIBZKPICT.SO can not be loaded. This function is not available."});
}

// Once everything is installed, no item, popup item or tool button is left
// disabled for want of a worker, and every command has its enable rule.
TEST_F(WiringTest, EveryCommandOfAnItemOrButtonHasItsWorkerAndEnableRule) {
  std::vector<MenuLayout> menus = MainMenus();
  menus.insert(menus.end(), PopupMenus().begin(), PopupMenus().end());
  for (const MenuLayout& menu : menus) {
    for (const MenuEntry& entry : menu.items) {
      if (!entry.isSeparator()) {
        EXPECT_TRUE(CommandAvailable(entry.cmd)) << entry.name << " runs " << CommandName(entry.cmd);
        EXPECT_TRUE(CommandHasRule(entry.cmd)) << entry.name << " runs " << CommandName(entry.cmd);
      }
    }
  }
  for (const ToolButton& button : ToolButtons()) {
    EXPECT_TRUE(CommandAvailable(button.cmd)) << "Cm" << button.number << " runs " << CommandName(button.cmd);
    EXPECT_TRUE(CommandHasRule(button.cmd)) << "Cm" << button.number << " runs " << CommandName(button.cmd);
  }
  for (std::size_t i = 0; i < kCommandCount; ++i)
    EXPECT_TRUE(CommandAvailable(static_cast<Cmd>(i))) << CommandName(static_cast<Cmd>(i));
}

TEST_F(WiringTest, TheServicesReachTheMainWindowAndItsOwnCommands) {
  zk::test::useProgramFolder();
  MfMain window;
  readyForCommands(window);
  window.menuUpdateState();
  EXPECT_TRUE(window.action("MnFileExit")->isEnabled());
  EXPECT_TRUE(window.toolButton(26)->isEnabled());

  // A command starting and ending refreshes the menus through the status.
  StatSetBusy();
  EXPECT_TRUE(window.menusDisabled());
  EXPECT_FALSE(window.toolButton(26)->isEnabled());
  StatSetReady();
  EXPECT_FALSE(window.menusDisabled());

  window.action("MnViewToolbar")->trigger();
  EXPECT_FALSE(settings::IniWindowFlags().toolbar);
  window.action("TbMnHide")->trigger();
  EXPECT_TRUE(settings::IniWindowFlags().toolbar);

  appContext().appTitle = "Zenkora";
  EXPECT_EQ(failureHooks().applicationTitle(), "Zenkora");
  appContext() = AppContext{};
  settings::IniWindowFlags() = settings::WindowFlags{};
}

// A dialog coming up over the main window takes the tool bar's tip away.
TEST_F(WiringTest, TheFirstDialogHidesTheToolBarsTip) {
  zk::test::useProgramFolder();
  MfMain window;
  readyForCommands(window);
  MainTipHost host;
  TipShow(host, 2, QPoint(10, 10), TipTextId(2));
  ASSERT_TRUE(TipWindow()->isVisible());
  emit programEvents().firstDialogOpening();
  EXPECT_FALSE(TipWindow()->isVisible());
}

TEST_F(WiringTest, EveryHelpButtonAndTheHelpMenuReachTheHelp) {
  zk::test::useProgramFolder();
  failureHooks().systemBox = [](const QString&, const QString& text) { ADD_FAILURE() << text.toStdString(); };
  appContext().helpFilePath = QStringLiteral(ZK_TEST_PROGRAM_DIR "/help/");
  for (Cmd cmd : {Cmd::kHelpContents, Cmd::kHelpIndex, Cmd::kHelpFind, Cmd::kHelpGettingStarted,
                  Cmd::kHelpHowTo, Cmd::kHelpSupport, Cmd::kAbout}) {
    EXPECT_TRUE(CommandAvailable(cmd)) << CommandName(cmd);
  }
  const auto page = [] {
    return HelpWindowIfOpen() != nullptr ? HelpWindowIfOpen()->currentPage() : QString();
  };
  CommandRun(Cmd::kHelpHowTo);
  EXPECT_EQ(page(), "how-to.html");
  msgBoxHooks().helpShowContext(nullptr, 10907);
  EXPECT_EQ(page(), "control-panel.html");
  linkHooks().helpShowContext(nullptr, 10807);
  EXPECT_EQ(page(), "connect.html#port-dialog");
  savedlg::saveAsHooks().help(QStringLiteral("zkdesk.hlp"), 11900);
  EXPECT_EQ(page(), "files.html#save");
  delete HelpWindowIfOpen();
  appContext() = AppContext{};
}

TEST_F(WiringTest, TheWindowMenuReachesTheDocumentWindows) {
  zk::test::useProgramFolder();
  EXPECT_EQ(windowHostHooks().mdiArea(), nullptr) << "no main window yet";
  MfMain window;
  EXPECT_EQ(windowHostHooks().mdiArea(), window.mdiArea());
  EXPECT_EQ(windowHostHooks().windowMenu(), window.menu("MnWindow"));
  for (const Cmd cmd :
       {Cmd::kCascade, Cmd::kTileHorizontal, Cmd::kTileVertical, Cmd::kArrangeIcons, Cmd::kAutoTile,
        Cmd::kDefaultSize, Cmd::kWindowClose, Cmd::kWindowCloseAll, Cmd::kFileClose})
    EXPECT_TRUE(CommandAvailable(cmd)) << CommandName(cmd);

  // Window > Autotile ticks its item and keeps the setting.
  settings::IniWindowFlags().autoTile = false;
  CommandRun(Cmd::kAutoTile);
  EXPECT_TRUE(settings::IniWindowFlags().autoTile);
  EXPECT_TRUE(window.action("MnWindowAutotile")->isChecked());
  settings::IniWindowFlags() = settings::WindowFlags{};
}

TEST_F(WiringTest, TheWindowOptionsAndCopiesAreTheWindowsOwn) {
  for (const Cmd cmd : {Cmd::kTitles, Cmd::kColors, Cmd::kGridDialog, Cmd::kCopyGraphics, Cmd::kCopyData})
    EXPECT_TRUE(CommandAvailable(cmd)) << CommandName(cmd);
  using TitleText = QString (*)(int16_t);
  const TitleText* caption = windowHostHooks().windowTitleText.target<TitleText>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(*caption, &WindowTitleText);
  using Copy = void (*)(int16_t);
  const Copy* graphics = automationWorkers().windowCopyGraphics.target<Copy>();
  ASSERT_NE(graphics, nullptr);
  EXPECT_EQ(*graphics, &WindowCopyGraphics);
}

// Two waveform windows with traces in the main window: Edit > Copy Data
// puts the active window's numbers on the clipboard as a table, and Edit >
// Copy waveform offers the other window and copies the active trace there.
TEST_F(WiringTest, TheEditMenuCopiesTheDataAndTheWaveformOfTheActiveWindow) {
  zk::test::useProgramFolder();
  MfMain window;
  readyForCommands(window);
  zk::testing::WaveformWindows waveforms;
  const int16_t source = waveforms.open(300);
  const int16_t target = waveforms.open(100);
  ASSERT_NE(source, 0);
  ASSERT_NE(target, 0);
  WindowActiveSet(source);
  window.menuUpdateState();
  QAction* copyData = window.action("MnEditCopyData");
  QAction* copyWaveform = window.action("MnEditCopyWv");
  ASSERT_TRUE(copyData->isEnabled()) << copyData->toolTip().toStdString();
  ASSERT_TRUE(copyWaveform->isEnabled()) << copyWaveform->toolTip().toStdString();

  QGuiApplication::clipboard()->clear();
  copyData->trigger();
  const QStringList rows = QGuiApplication::clipboard()->text().split(u'\n');
  const auto tabbed =
      std::count_if(rows.begin(), rows.end(), [](const QString& r) { return r.contains(u'\t'); });
  EXPECT_GE(tabbed, 300) << "a row of values for each of the 300 points";

  QStringList offered;
  zk::test::onDialog<FmWinSel>([&offered](FmWinSel& form) {
    for (int row = 0; row < form.list()->count(); ++row) offered << form.list()->item(row)->text();
    form.BtOk->click();
  });
  copyWaveform->trigger();
  EXPECT_EQ(offered, QStringList{WindowCaptionGet(target)});
  EXPECT_EQ(WavWindowTraceCount(target), 2);
  EXPECT_EQ(WavWindowTraceCount(source), 1);
  EXPECT_EQ(StatBusyDepth(), 0);
  appContext() = AppContext{};
}

// zkbase finds the window under a point through the program: the widget
// there, by the handle the program gives it.
TEST(WiringLibraries, TheWindowUnderAPointIsTheWidgetThere) {
  zk::test::useProgramFolder();
  WireLibraries();
  QWidget window;
  window.setGeometry(120, 80, 200, 100);
  auto* plot = new QWidget(&window);
  plot->setGeometry(10, 10, 50, 50);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint onPlot = plot->mapToGlobal(QPoint(25, 25));
  const QPoint beside = window.mapToGlobal(QPoint(150, 50));
  EXPECT_EQ(libzkbase::GenWindowFromPoint(onPlot.x(), onPlot.y()), WindowHandleOf(plot));
  EXPECT_EQ(libzkbase::GenWindowFromPoint(beside.x(), beside.y()), WindowHandleOf(&window));
  EXPECT_NE(WindowHandleOf(plot), 0u);
  libzkbase::ZkSetWindowFromPointProvider(nullptr);
  libzkbase::ZkSetDoEventsProvider(nullptr);
  libzkbase::GenSaveDlgSetProvider(nullptr);
}

// A newly identified model puts back what was chosen for the one before:
// the screens, the waveform sources, the setups and the kind the repeated
// transfer last chose, and for a model with a replay memory the replay
// request.
TEST_F(WiringTest, ANewModelPutsBackWhatWasChosenForTheOneBefore) {
  for (const InstrumentModel model : {InstrumentModel::kM42, InstrumentModel::kP59}) {
    screenSelection()[0].chosen = false;
    screenSelection()[3].chosen = true;
    wavSources()[0].selected = false;
    wavSources()[2].selected = true;
    setupSelection()[0] = false;
    setupSelection()[4] = true;
    replayRequest() = ReplayRequest{};
    transferState().lastDataKind = kTransferWaveform;
    InstrApplyModel(model);
    const bool replay = model == InstrumentModel::kP59;
    EXPECT_TRUE(screenSelection()[0].chosen) << int(model);
    EXPECT_FALSE(screenSelection()[3].chosen) << int(model);
    EXPECT_TRUE(wavSources()[0].selected) << int(model);
    EXPECT_FALSE(wavSources()[2].selected) << int(model);
    EXPECT_TRUE(setupSelection()[0]) << int(model);
    EXPECT_FALSE(setupSelection()[4]) << int(model);
    EXPECT_EQ(replayRequest().screen, replay) << int(model);
    EXPECT_EQ(transferState().lastDataKind, kTransferKindNone) << int(model);
  }
  linkState() = LinkState{};
}

// Once the last window of the kind a recording writes has closed, the
// recording's numbers start again; closing the last window of another kind
// leaves them.
TEST_F(WiringTest, ClosingTheLastWindowOfTheRecordedKindStartsTheNumbersAgain) {
  TransferState& t = transferState();
  t.currentKind = kTransferWaveform;
  t.updateCount = 5;
  emit programEvents().lastRecordedWindowClosed(kTransferScreen);
  EXPECT_EQ(t.updateCount, 5);
  emit programEvents().lastRecordedWindowClosed(kTransferWaveform);
  EXPECT_EQ(t.updateCount, 0);
  t = TransferState{};
}

// While start-up runs, an automation client reads status 26 (starting);
// once it has finished, 0.
TEST_F(WiringTest, TheAutomationStatusSaysStartingUntilStartUpHasFinished) {
  emit programEvents().startupBegun();
  EXPECT_EQ(DdeStatusItem(), " 26");
  emit programEvents().startupFinished();
  EXPECT_EQ(DdeStatusItem(), " 0");
}

// The updates a logging window holds are the count of the repeated
// transfer that paces logging: a counted run ends after its last.
TEST_F(WiringTest, TheLoggedUpdatesAreTheTransfersCount) {
  emit programEvents().loggingUpdatesCounted(7);
  EXPECT_EQ(transferState().updateCount, 7);
  transferState() = TransferState{};
}

// The last-used file that start-up reads from the settings is where the
// Open and Save As dialogs start, and its type the one Save As offers first.
TEST_F(WiringTest, TheLastFileReadFromTheSettingsGivesTheDialogsTheirStart) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("zkdesk.ini"));
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[File]\nPath=/data/run\nName=plot.hgl\n");
  file.close();
  settings::IniReadFileDefaults(ini);
  const LastFilePath last = FileLastPath();
  EXPECT_EQ(last.folder, "/data/run/");
  EXPECT_EQ(last.name, "plot.hgl");
  EXPECT_EQ(last.extension, "HGL");
  settings::IniLastUsedFile() = settings::LastUsedFile{};
}

// The waveform defaults' reset at start-up frees every quantity of the
// meter's readings log, so a first trend takes entry 1 again.
TEST_F(WiringTest, TheWaveformDefaultsResetEmptiesTheReadingsLog) {
  logTable()[1] = LogEntry{true, QStringLiteral("DC"), QStringLiteral("V")};
  logTable()[7] = LogEntry{true, QStringLiteral("AC"), QStringLiteral("A")};
  WavResetDefaults();
  for (const LogEntry& entry : logTable()) EXPECT_FALSE(entry.used);
}

// The repeated transfer works the main window's Stop command (the two agree
// on what its states mean), ends after one update in server mode and opens
// its dialog from the two commands that name it.
TEST_F(WiringTest, TheRepeatedTransferReachesTheMainWindow) {
  zk::test::useProgramFolder();
  MfMain window;
  EXPECT_TRUE(CommandAvailable(Cmd::kTransferMode));
  EXPECT_TRUE(CommandAvailable(Cmd::kMeterReadings));
  EXPECT_EQ(transferHooks().menuStopState(), kTransferStopIdle);
  emit programEvents().stopOffered(true);
  EXPECT_EQ(window.stopState(), kStopRunning);
  MenuStop();
  EXPECT_EQ(transferHooks().menuStopState(), kTransferStopRequested);
  emit programEvents().stopOffered(false);
  EXPECT_EQ(window.stopState(), kStopIdle);
  EXPECT_TRUE(transferHooks().interactive());
  appContext().runMode = kRunServer;
  EXPECT_FALSE(transferHooks().interactive());
  appContext() = AppContext{};
}

// A request to end and the instrument hanging up at the same moment
// (`kill <zkdesk> <instrument>`), in either order: the program lets the
// instrument go and ends, and the main window's tick, which offers to
// connect again after a lost line, asks nothing once the ending is under
// way: nobody would answer, and the question would hold the program.
TEST_F(WiringTest, NoQuestionIsAskedOnceAnEndingIsUnderWay) {
  constexpr int16_t kPort = 9;
  zk::test::useProgramFolder();
  for (const bool hangUpFirst : {true, false}) {
    SCOPED_TRACE(hangUpFirst ? "the hang-up, then the request to end"
                             : "the request to end, then the hang-up");
    MfMain window;
    readyForCommands(window);
    sim::Instrument instrument(sim::profileFor(23));
    sim::SimDriver driver(instrument);
    ASSERT_EQ(libzkbase::ComPortOverride(kPort, instrument.path().c_str()), 0);
    ASSERT_TRUE(CommOpenLink(kPort, instrument.rate()));
    linkState().firstContactBaud = instrument.rate();
    linkState().debts.rate = instrument.rate();
    int ended = 0;
    lifecycleHooks().endProgram = [&ended] { ++ended; };
    zk::test::ScriptedMessageBox boxes({kMsgYes});

    if (hangUpFirst) {
      instrument.hangUpNow();
    } else {
      // Gone while the ending sets its rate back.
      sim::Fault gone;
      gone.hangUp = true;
      instrument.setFault("PC", gone);
    }
    ProjTerminate();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(linkState().connected);
    // The tick runs a second after the window came up, then every 50 ms.
    zk::test::pumpUntil([] { return false; }, 1300);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(" | ").toStdString();

    libzkbase::ComPortOverride(kPort, nullptr);
    linkState() = LinkState{};
    appContext() = AppContext{};
  }
}

}  // namespace

TEST_F(WiringTest, PrintingGivesTheFileMenuItsWorkersAndKeepsItsLayoutsInTheSettings) {
  zk::test::useProgramFolder();
  for (Cmd cmd : {Cmd::kPageSetup, Cmd::kPrintSetup, Cmd::kPrintPreview, Cmd::kPrintAsk, Cmd::kPrintActive})
    EXPECT_TRUE(CommandAvailable(cmd)) << CommandName(cmd);
  // The page's layouts come and go with the settings file.
  zk::test::ScopedDataFolder data;
  pageLayout().slot(2) = {kKindSetup, {1, 2, 3, 4}, true, false, 1};
  settings::IniSaveAll();
  pageLayout() = PageLayout{};
  settings::IniLoadAll();
  EXPECT_EQ(pageLayout().slot(2).kind, kKindSetup);
  EXPECT_EQ(pageLayout().slot(2).rect, (InchRect{1, 2, 3, 4}));
  pageLayout() = PageLayout{};
}
