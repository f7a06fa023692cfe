// The seams of start-up, shut-down and the main window: the services whose
// test stand-ins script the program's answers (the libraries' check, the
// single instance, the settings file, the keyboard, the logo, the automation
// server, the end of the process), the calls into lower modules that ask the
// user or work the line, and the facts the menus read. The wiring fills the
// services at start-up; every other member starts as the real call, so
// nothing outside the tests replaces it. Tests install their own through a
// scoped guard.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>

#include "services/ui/commands/command_facts.h"

namespace zk {

// The calls of start-up, the close query and shut-down.
struct LifecycleHooks {
  // Services of this program whose place in the sequence matters.
  std::function<bool()> checkStartLibraries = [] { return true; };
  std::function<bool()> otherInstanceRunning = [] { return false; };
  // The automation server has its name on the session bus.
  std::function<bool()> automationServes = [] { return true; };
  // Why it does not, in words for the user: the end of "Zenkora cannot
  // serve: ...".
  std::function<QString()> automationLack = [] {
    return QStringLiteral("it cannot take its name on the session bus");
  };
  // The session bus took the connection but did not answer in time.
  std::function<bool()> busSilent = [] { return false; };
  std::function<void()> iniLoadAll = [] {};
  std::function<void()> iniSaveAll = [] {};
  std::function<void()> keyboardHookInstall = [] {};
  std::function<void()> keyboardHookRemove = [] {};
  // Leaves every running event loop, the nested ones of a waiting command
  // too, so that the process ends.
  std::function<void()> endProgram = [] {};

  // The start logo, shown modally; gives the dialog result.
  std::function<int16_t()> showLogo = [] { return int16_t{0}; };

  // The lower modules' calls that ask the user or work the line.
  // The save questions for the modified windows (0: all); false = cancelled.
  std::function<bool(int16_t window)> windowAskSave;
  std::function<void(bool connectedAtLastExit)> instrConnectOrAsk;
  std::function<void(bool restoreBaud)> instrDisconnect;
  std::function<int16_t(QString& path, bool forgetAnswer)> fileOpenByExt;

  // The reading logs, which the meter module keeps: their restore
  // at start-up, and at shut-down the deletion of those whose readings were
  // saved or dropped by a person, naming the logs kept because readings
  // logged into them or restored from them went unsaved.
  std::function<int16_t(const QString& path)> zkrRestoreLog = [](const QString&) { return int16_t{0}; };
  std::function<QStringList()> settleReadingLogs = [] { return QStringList(); };
  // Whether a kept log holds its run's readings only up to its last one:
  // the disk took no more.
  std::function<bool(const QString& log)> readingLogCut = [](const QString&) { return false; };
  // The logs on the disk that no offer was answered for yet, among those no
  // other copy holds.
  std::function<QStringList()> readingLogsNotOffered = [] { return QStringList(); };
};
LifecycleHooks& lifecycleHooks();

// What the menus read of the program's state, and the main window's calls
// whose effect its tests watch.
struct MainWindowHooks {
  std::function<LinkFacts()> linkFacts;
  std::function<int16_t()> activeWindow;
  std::function<DocumentFacts(int16_t window)> windowFacts;
  std::function<KindFacts()> kindFacts;
  std::function<bool()> anyWindowNotMinimized;
  std::function<bool()> anyWindowMinimized;

  // Gives the keyboard focus back to a document window (0: the active one).
  std::function<void(int16_t window)> windowFocus;
  // The description lines' selection, for Ctrl+C.
  std::function<bool(int16_t window)> descrHasSelection;
  std::function<void(int16_t window)> descrCopySelection;
  // The tool bar's tips on the main window's TmTips timer.
  std::function<void()> tipTimerTick;
};
MainWindowHooks& mainWindowHooks();

}  // namespace zk
