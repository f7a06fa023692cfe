// The program-wide values that start-up sets and every part of the program
// reads, and the small questions other modules ask of the main program: is it
// ready, what is its version.
#pragma once

#include <QString>
#include <cstdint>

#include "main/automation/dde_items.h"

namespace zk {

inline constexpr int16_t kRunServer = 2;
inline constexpr int16_t kRunInteractive = 3;

inline constexpr int32_t kTextAppTitle = 12300;
inline constexpr int32_t kTextAlreadyRunning = 12900;
inline constexpr int32_t kTextServerExit = 12920;
inline constexpr int32_t kTextFileUnreadable = 13800;
inline constexpr int32_t kTextCutLogKept = 13975;

struct AppContext {
  QString appTitle;
  // The program's folder, with a trailing "/": libraries, texts and help.
  QString programFolder;
  // The help folder beside the program, with a trailing "/".
  QString helpFilePath;
  QString commandLineText;
  int16_t runMode = kRunInteractive;
  bool ddeCommandRunning = false;
  int16_t lastWindow = 0;
  int16_t startupDone = 0;
  bool keyboardHookInstalled = false;
  bool remoteControlActive = false;
  // Start-up found no other copy running: the reading log is this copy's.
  bool soleInstanceConfirmed = false;
  // Start-up has read the settings: from then on they may be written back.
  bool settingsLoaded = false;
  // Shut-down has run; the program is on its way out.
  bool shutdownDone = false;
  // The exit status of an orderly end that a failure brought about (a
  // server whose session bus has gone); 0 for every other ending.
  int endStatus = 0;
  // The program has begun to end (a request to end, a close that goes
  // ahead, a script's Exit): nobody is asked anything any more.
  bool ending = false;
};
AppContext& appContext();

// Sets server mode when the text, without surrounding blanks, is exactly
// "-s"; gives the text back unchanged.
QString ProjParseCommandLine(const QString& text);
QString ProjProductTitle();
QString ProjVersionText();
// The ready flag is set and no dialog is open.
bool ProjIsReady();
// The main window's caption: the title, the current file and a mark while a
// window holds unsaved changes.
void ProjUpdateCaption();
QString ProjCaptionText(const QString& title, const QString& fileName, bool allSaved);

}  // namespace zk
