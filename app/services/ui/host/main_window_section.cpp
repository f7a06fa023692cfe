/*
 * Places the main window from the settings file and writes its place back, converting between
 * pixels and twips by the screen's dpi. The reader keeps what it read in atStart, and the writer
 * starts from that copy: without a window, or for the state in server mode, the values read are
 * saved again. IniSetMainWindow has to run before the reader if the window is to be moved.
 */
#include "services/ui/host/main_window_section.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "services/core/settings/ini_file.h"

namespace zk::settings {
namespace {

QWidget* mainWindow = nullptr;
bool serverMode = false;
MainWindowPlacement atStart;

// Falls back to the primary screen, which is null when there is none, so callers test the result.
QScreen* screenOf(QWidget* window) {
  return window != nullptr && window->screen() != nullptr ? window->screen()
                                                          : QGuiApplication::primaryScreen();
}

// Twips are 1/1440 inch: the stored sizes do not depend on the screen's scale.
double twipsPerPixel(QScreen* screen) {
  // At 96 dpi a pixel is 15 twips, at 144 dpi it is 10. Without a screen, or with a dpi that is
  // not positive, 96 is assumed.
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips, double tpp) {
  // The clamp limits a huge value from the file to a million pixels either way, which fits an int.
  return static_cast<int>(std::lround(std::clamp(twips / tpp, -1e6, 1e6)));
}

Qt::WindowState qtState(int16_t state) {
  // Any other number in the file, such as 7, counts as normal.
  if (state == kWinMinimized) return Qt::WindowMinimized;
  if (state == kWinMaximized) return Qt::WindowMaximized;
  return Qt::WindowNoState;
}

}  // namespace

void IniSetMainWindow(QWidget* window) { mainWindow = window; }
void IniSetServerMode(bool server) { serverMode = server; }
const MainWindowPlacement& IniMainWindowAtStart() { return atStart; }

void IniReadMainWindow(const QString& path) {
  QScreen* screen = screenOf(mainWindow);
  const double tpp = twipsPerPixel(screen);
  const QSize screenPx = screen != nullptr ? screen->geometry().size() : QSize();
  const double screenWidth = screenPx.width() * tpp;
  const double screenHeight = screenPx.height() * tpp;

  // Each value is applied before the next is read: the default corner is
  // computed from the size already applied.
  MainWindowPlacement p;
  p.state = IniReadInt(path, "Zenkora", "WinState", kWinMaximized);
  p.width = IniReadSingle(path, "Zenkora", "WinWidth", static_cast<float>(screenWidth));
  p.height = IniReadSingle(path, "Zenkora", "WinHeight", static_cast<float>(screenHeight));
  // Without a stored corner the window goes to the bottom right. A screen 1920 pixels wide at 96
  // dpi has 28800 twips, so a stored width of 12000 gives a left of 16800.
  p.left = IniReadSingle(path, "Zenkora", "WinLeft", static_cast<float>(screenWidth - p.width));
  p.top = IniReadSingle(path, "Zenkora", "WinTop", static_cast<float>(screenHeight - p.height));
  atStart = p;

  if (mainWindow != nullptr) {
    // The geometry is set before the state, so that a maximized window has this rectangle to
    // return to.
    mainWindow->setGeometry(toPixels(p.left, tpp), toPixels(p.top, tpp), toPixels(p.width, tpp),
                            toPixels(p.height, tpp));
    mainWindow->setWindowState(qtState(p.state));
  }
}

void IniWriteMainWindow(const QString& path) {
  MainWindowPlacement p = atStart;
  if (mainWindow != nullptr) {
    const double tpp = twipsPerPixel(screenOf(mainWindow));
    if (!serverMode) {
      p.state = mainWindow->isMinimized()   ? kWinMinimized
                : mainWindow->isMaximized() ? kWinMaximized
                                            : kWinNormal;
    }
    // A maximized or minimized window stores the rectangle it returns to.
    const bool normal = !mainWindow->isMinimized() && !mainWindow->isMaximized();
    // If Qt knows no valid normal rectangle, the current one is stored instead.
    const QRect r = normal || !mainWindow->normalGeometry().isValid() ? mainWindow->geometry()
                                                                      : mainWindow->normalGeometry();
    // These rectangles leave out the window frame, as setGeometry in the reader does, so the
    // window does not creep from one start to the next.
    p.left = r.x() * tpp;
    p.top = r.y() * tpp;
    p.width = r.width() * tpp;
    p.height = r.height() * tpp;
  }
  IniWriteInt(path, "Zenkora", "WinState", p.state);
  IniWriteSingle(path, "Zenkora", "WinLeft", static_cast<float>(p.left));
  IniWriteSingle(path, "Zenkora", "WinTop", static_cast<float>(p.top));
  IniWriteSingle(path, "Zenkora", "WinWidth", static_cast<float>(p.width));
  IniWriteSingle(path, "Zenkora", "WinHeight", static_cast<float>(p.height));
}

}  // namespace zk::settings
