// What the main window calls in the parts of the program built apart from it:
// the instrument link, the document windows and kinds, the document files,
// the automation server, help and the start logo. Each member does nothing
// (or answers "none") until the wiring at start-up installs the real one;
// tests install their own through a scoped guard.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "main/menu_rules.h"

namespace zk {

// The calls of start-up, the close query, shut-down and the caption.
struct LifecycleHooks {
  // Services of this program whose place in the sequence matters.
  std::function<bool()> checkStartLibraries = [] { return true; };
  std::function<bool()> otherInstanceRunning = [] { return false; };
  std::function<void()> iniLoadAll = [] {};
  std::function<void()> iniSaveAll = [] {};
  std::function<void()> keyboardHookInstall = [] {};
  std::function<void()> keyboardHookRemove = [] {};
  // Leaves every running event loop, the nested ones of a waiting command
  // too, so that the process ends.
  std::function<void()> endProgram = [] {};

  // The automation server's status item.
  std::function<void(int16_t status)> ddeSetStatus = [](int16_t) {};
  // The automation server takes its place on the bus once this copy of the
  // program is the one that runs, and runs the commands that waited for
  // start-up once it has finished.
  std::function<void()> ddeServerStart = [] {};
  std::function<void()> ddeServerResume = [] {};
  // The start logo, shown modally; gives the dialog result.
  std::function<int16_t()> showLogo = [] { return int16_t{0}; };

  // Document windows and kinds.
  std::function<void()> windowTableInit = [] {};
  std::function<void()> wavResetDefaults = [] {};
  std::function<void()> fftResetDefaults = [] {};
  // The save questions for the modified windows (0: all); false = cancelled.
  std::function<bool(int16_t window)> windowAskSave = [](int16_t) { return true; };
  std::function<int16_t()> windowCount = [] { return int16_t{0}; };
  std::function<bool()> windowAllSaved = [] { return true; };

  // The instrument link.
  std::function<void()> commEndExchange = [] {};
  std::function<void()> commInitTables = [] {};
  std::function<void()> instrResetLinkState = [] {};
  std::function<bool()> connectedAtLastExit = [] { return false; };
  std::function<void(bool connectedAtLastExit)> instrConnectOrAsk = [](bool) {};
  std::function<void(bool restoreBaud)> instrDisconnect = [](bool) {};

  // Document files and the reading log.
  std::function<int16_t(QString& path, bool forgetAnswer)> fileOpenByExt = [](QString&, bool) {
    return int16_t{0};
  };
  std::function<void(const QString& path)> fileSplitLastPath = [](const QString&) {};
  std::function<int16_t(const QString& path)> zkrRestoreLog = [](const QString&) { return int16_t{0}; };
  std::function<bool()> readingLogRestoreFlag = [] { return false; };
  std::function<QString()> recorderFileName = [] { return QString(); };
  std::function<void(const QString& path)> fileDeleteQuiet = [](const QString&) {};
  std::function<void(const QString& path)> zkfSetCurrentFile = [](const QString&) {};
  std::function<QString()> currentFileName = [] { return QString(); };
};
LifecycleHooks& lifecycleHooks();

// What the menus read of the program's state, and the window layer's part in
// the main window's commands and timers.
struct MainWindowHooks {
  std::function<LinkFacts()> linkFacts = [] { return LinkFacts{}; };
  std::function<int16_t()> activeWindow = [] { return int16_t{0}; };
  std::function<WindowFacts(int16_t window)> windowFacts = [](int16_t) { return WindowFacts{}; };
  std::function<bool()> wavCanSendWaveform = [] { return false; };
  std::function<int16_t()> setupWindowCount = [] { return int16_t{0}; };
  std::function<bool()> anyWindowNotMinimized = [] { return false; };
  std::function<bool()> anyWindowMinimized = [] { return false; };

  // Greys the Close item of the document windows' system menus (0: all).
  std::function<void(int16_t window, bool enabled)> windowEnableClose = [](int16_t, bool) {};
  // Tiles the windows again when AutoTile is on.
  std::function<void()> windowAutoTileApply = [] {};
  // Gives the keyboard focus back to a document window (0: the active one).
  std::function<void(int16_t window)> windowFocus = [](int16_t) {};
  std::function<void(int16_t window)> windowBringToFront = [](int16_t) {};
  // The description lines' selection, for Ctrl+C.
  std::function<bool(int16_t window)> descrHasSelection = [](int16_t) { return false; };
  std::function<void(int16_t window)> descrCopySelection = [](int16_t) {};
  // Shows a transfer selection dialog by form name; gives its result.
  std::function<int16_t(const std::string& form)> showSelectDialog = [](const std::string&) {
    return int16_t{3};
  };

  // The bodies of the main window's TmTips timer.
  std::function<void()> windowTipsTimerTick = [] {};
  std::function<void()> tipTimerTick = [] {};
  std::function<void()> commPollLineErrors = [] {};
  std::function<void()> instrOfferReconnect = [] {};
};
MainWindowHooks& mainWindowHooks();

}  // namespace zk
