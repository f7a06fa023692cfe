// The Zenkora section of the settings file: where the main window stands and
// whether it is maximized, kept in twips so that the stored sizes do not
// depend on the screen's scale. The program's wiring registers the reader and
// writer with the settings file's sections.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace zk::settings {

enum : int16_t { kWinNormal = 0, kWinMinimized = 1, kWinMaximized = 2 };

// The main window's state and normal rectangle in twips, as read or as to be
// written.
struct MainWindowPlacement {
  int16_t state = kWinMaximized;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The window that IniReadMainWindow and IniWriteMainWindow work on; without
// one, the values are only kept.
void IniSetMainWindow(QWidget* window);
// In server mode the state saved is the one read at start.
void IniSetServerMode(bool server);
// The values read at start (the state is used again at shut-down).
const MainWindowPlacement& IniMainWindowAtStart();

void IniReadMainWindow(const QString& path);
void IniWriteMainWindow(const QString& path);

}  // namespace zk::settings
