/*
 * Connects the window layer to the menus, dialogs, status bar and automation by storing functions
 * in slots that those parts call through. Apart from the two nested installers it only assigns, so
 * no window is touched until a command or hook is used. Rules decide when a command is enabled,
 * workers what it does.
 */
#include "windows/windows_install.h"

#include "services/ui/commands/automation_workers.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/status/ready_state.h"
#include "windows/clipboard/window_copy.h"
#include "windows/colours/colour_options.h"
#include "windows/colours/fm_grid.h"
#include "windows/description/descr_window.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_table.h"
#include "windows/titles/fm_title.h"
#include "windows/titles/window_titles.h"
#include "windows/windows_rules.h"

namespace zk {

void WindowsInstall() {
  // Every command given a worker below has its enable rule set in here; a new command needs both.
  WindowsRulesInstall();
  statusHooks().windowAppIsActive = WindowAppIsActive;
  dialogHooks().centerOnScreen = FmCenterOnScreen;
  dialogHooks().removeSysMenuItems = FmRemoveSysMenuItems;
  DescrInstallBandHooks();

  // Workers take no arguments, so a lambda fixes the direction, as those below fix the
  // arrangement.
  CommandWorker(Cmd::kPreviousRecord) = [] { WindowActiveGoRecord(kRecordStepPrevious); };
  CommandWorker(Cmd::kNextRecord) = [] { WindowActiveGoRecord(kRecordStepNext); };
  CommandWorker(Cmd::kCascade) = [] { WindowCmdArrange(kArrangeCascade); };
  CommandWorker(Cmd::kTileHorizontal) = [] { WindowCmdArrange(kArrangeTileHorizontal); };
  CommandWorker(Cmd::kTileVertical) = [] { WindowCmdArrange(kArrangeTileVertical); };
  CommandWorker(Cmd::kArrangeIcons) = [] { WindowCmdArrange(kArrangeIcons); };
  CommandWorker(Cmd::kAutoTile) = WindowCmdToggleAutoTile;
  CommandWorker(Cmd::kDefaultSize) = WindowCmdDefaultSize;
  CommandWorker(Cmd::kWindowClose) = WindowCmdClose;
  // File > Close closes the active window just as Window > Close does.
  CommandWorker(Cmd::kFileClose) = WindowCmdClose;
  CommandWorker(Cmd::kWindowCloseAll) = WindowCmdCloseAll;
  CommandWorker(Cmd::kToggleCursors) = WindowCmdToggleCursors;
  CommandWorker(Cmd::kToggleDataBlock) = WindowCmdToggleDataBlock;
  CommandWorker(Cmd::kToggleDescription) = WindowCmdToggleDescription;
  // Unlike the toggle above, this one is enabled only while the description is hidden.
  CommandWorker(Cmd::kAddDescription) = WindowCmdShowDescription;
  CommandWorker(Cmd::kZoomIn) = WindowCmdZoomIn;
  CommandWorker(Cmd::kZoomOut) = WindowCmdZoomOut;
  CommandWorker(Cmd::kZoomReset) = WindowCmdZoomReset;
  // The window popup offers this even where the window cannot be scaled, so the worker must cope
  // with that case.
  CommandWorker(Cmd::kScales) = WindowCmdScaleDialog;

  // The windows' captions and the options and copies of the active window.
  WindowHostHooks& host = windowHostHooks();
  // host has to be a reference: assignments to a copy would never reach the shared hooks.
  host.windowTitleText = WindowTitleText;
  host.gridDialog = GridDialogShow;
  CommandWorker(Cmd::kTitles) = TitlesCmdDialog;
  CommandWorker(Cmd::kColors) = ColorCmdOptions;
  CommandWorker(Cmd::kGridDialog) = WindowCmdGridDialog;
  CommandWorker(Cmd::kCopyGraphics) = WindowCmdCopyGraphics;
  // The active window is looked up when the command runs, not at installation.
  CommandWorker(Cmd::kCopyData) = [] { ClipCmdCopyData(WindowActiveGet()); };
  // The automation's "Screen" and "Waveform" commands copy the window they
  // filled.
  automationWorkers().windowCopyGraphics = WindowCopyGraphics;
  // Stored without the lambda used for the menu command, because the automation names the window
  // itself.
  automationWorkers().clipCopyData = ClipCmdCopyData;
}

}  // namespace zk
