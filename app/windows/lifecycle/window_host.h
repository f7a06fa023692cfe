// What the document windows' lifecycle asks of the main window and of the
// parts of the program built apart from it. The defaults are neutral (no
// main window: no form can be loaded) or the layer's own minimal answer; the
// wiring at start-up installs the real ones, tests their own.
#pragma once

#include <QMdiArea>
#include <QMenu>
#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

struct WindowHostHooks {
  // The main window's MDI area, where the document windows live.
  std::function<QMdiArea*()> mdiArea = [] { return static_cast<QMdiArea*>(nullptr); };
  // The main window's Window menu, which lists the open windows.
  std::function<QMenu*()> windowMenu = [] { return static_cast<QMenu*>(nullptr); };
  // Whether the left mouse button is held (a border being dragged).
  std::function<bool()> leftButtonDown;
  // Whether the main window is the system's active window.
  std::function<bool()> mainIsActive;
  // The Save As command for a window (0: all windows).
  std::function<void(int16_t window)> fileSaveAsDialog = [](int16_t) {};
  // A window's caption: its title template expanded.
  std::function<QString(int16_t window)> windowTitleText;
  // The grid dialog of the active window.
  std::function<void()> gridDialog = [] {};
};
WindowHostHooks& windowHostHooks();

}  // namespace zk
