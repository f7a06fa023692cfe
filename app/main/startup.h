// Start-up, the close query and shut-down of the program. Start-up brings
// every part into its starting state in a fixed order; closing asks the close
// query and, when the close goes ahead, shuts down in order.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zk {

// The main window's share of start-up; the window implements it, tests
// record it.
class StartupWindow {
 public:
  virtual ~StartupWindow() = default;
  // Captions, help ids and pictures of the menus and the tool bar.
  virtual void menuInit() = 0;
  // Tool bar, status bar and the AutoTile tick as the settings say.
  virtual void applyBars() = 0;
  virtual void showMain(bool minimized) = 0;
  virtual void menuUpdateState() = 0;
  // The first tool button gets the focus when it can take it.
  virtual void focusFirstButton() = 0;
};

// ProjStartup goes on to the event loop with this result; any other result
// is the exit code of a program that ended during start-up.
inline constexpr int kStartupRunning = -1;
// A request to end (SIGTERM, SIGHUP, SIGINT) came while start-up waited; the
// program has shut down in order.
inline constexpr int kExitEndedOnRequest = 0;
inline constexpr int kExitLibraryMissing = 2;
inline constexpr int kExitOtherInstance = 3;
inline constexpr int kExitLogoFailed = 4;
// In server mode: the automation server cannot take its name on the bus.
inline constexpr int kExitCannotServe = 5;
// Before start-up: the display cannot be reached or refuses the program
// (main/display_check.h).
inline constexpr int kExitNoDisplay = 6;

// `arguments` are the command line's words after the program name.
int ProjStartup(StartupWindow& window, const QStringList& arguments, const QString& programFolder);

// The process command line as one text: the words joined by one blank.
QString CommandLineTextOf(const QStringList& arguments);
// Opens the file the command line names (surrounding double quotes are
// removed in place); gives the loader's result, 0 when nothing was opened.
int16_t ProjOpenCommandLineFile(QString& text);

// True when the close may go ahead. The settings are saved on every attempt
// that gets past the ready test, also when the close is refused.
bool ProjQueryClose(bool& mayAsk);
// Ends the program: from its first step on nobody is asked anything (a box
// is traced and answered at once); unhooks the keyboard, disconnects the
// instrument (no transfer runs by then: the disconnect pays what is still
// owed and sets back its first rate), deletes
// the reading log once its offer was answered, unless a restore was stopped
// or readings restored from it were neither saved nor dropped by a person's
// answer (a kept log is told on standard error), and leaves the event loops.
// Runs once; later calls do nothing.
void ProjShutdown();
bool ProjShutdownDone();
// The system asked the program to end: the settings are saved and the
// program shuts down without questions, once the command that works the
// line has stopped at its next safe point (main/end_request.h).
void ProjTerminate();

}  // namespace zk
