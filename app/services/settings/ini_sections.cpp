/*
 * Loads and saves the program's settings section by section through a table of reader and writer
 * hooks. The table starts with hooks for the main window, the file defaults and the window flags;
 * other modules fill the remaining slots through IniRegisterSection, which has to happen before
 * IniLoadAll or IniSaveAll for their hooks to run. The built-in readers leave their values in
 * shared state that the writers later store under the same keys.
 */
#include "settings/ini_sections.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "binding/library_binder.h"
#include "profile/profile.h"
#include "settings/ini_file.h"
#include "settings/ini_locale.h"

namespace zk::settings {
namespace {

// Either hook may be empty; loading or saving then passes over the section.
struct SectionSlot {
  std::string name;
  IniSectionHook reader;
  IniSectionHook writer;
};

std::vector<SectionSlot> defaultSlots() {
  std::vector<SectionSlot> table;
  for (const std::string& name : IniSectionOrder()) table.push_back({name, {}, {}});
  // These three slots are placed by position, so they must agree with IniSectionOrder: "Zenkora"
  // first, "File" second, "Window" last. Reordering that list alone would overwrite another
  // section's slot.
  table.front() = {"Zenkora", IniReadMainWindow, IniWriteMainWindow};
  table[1] = {"File", IniReadFileDefaults, IniWriteFileDefaults};
  table.back() = {"Window", IniReadWindowFlags, IniWriteWindowFlags};
  return table;
}

std::vector<SectionSlot>& sectionSlots() {
  static std::vector<SectionSlot> table = defaultSlots();
  return table;
}

// Not owned. While it is null, the placement is still read into atStart and written back from
// there, but no window is touched. It must be reset before the window is destroyed.
QWidget* mainWindow = nullptr;
bool serverMode = false;
MainWindowPlacement atStart;

QScreen* screenOf(QWidget* window) {
  return window != nullptr && window->screen() != nullptr ? window->screen()
                                                          : QGuiApplication::primaryScreen();
}

// Twips are 1/1440 inch: the stored sizes do not depend on the screen's scale.
double twipsPerPixel(QScreen* screen) {
  // At 96 dpi a pixel is 1440 / 96 = 15 twips; 96 also stands in when there is no screen or its
  // dpi is not positive.
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips, double tpp) {
  // Clamped before rounding, so an absurd stored value cannot overflow the int. At 15 twips per
  // pixel, 14400 twips become 960 pixels.
  return static_cast<int>(std::lround(std::clamp(twips / tpp, -1e6, 1e6)));
}

// A state other than minimized or maximized counts as normal.
Qt::WindowState qtState(int16_t state) {
  if (state == kWinMinimized) return Qt::WindowMinimized;
  if (state == kWinMaximized) return Qt::WindowMaximized;
  return Qt::WindowNoState;
}

QString withSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// The folder keeps its slash: "/data/a.txt" splits into "/data/" and "a.txt". Without a slash
// lastIndexOf gives -1, so the folder is empty and the whole text is the name.
void splitLastPath(const QString& pathAndName) {
  const auto slash = pathAndName.lastIndexOf(u'/');
  IniLastUsedFile().folder = pathAndName.left(slash + 1);
  IniLastUsedFile().name = pathAndName.mid(slash + 1);
}

}  // namespace

const std::vector<std::string>& IniSectionOrder() {
  static const std::vector<std::string> order = {"Zenkora",  "File",       "Print",  "Transfer",
                                                 "Rec",      "Instrument", "Screen", "Waveform",
                                                 "Spectrum", "Setup",      "Window"};
  return order;
}

// Registering a section again replaces both of its hooks. An unknown name adds nothing and returns
// false, so the set and order of sections stay fixed.
bool IniRegisterSection(const std::string& name, IniSectionHook reader, IniSectionHook writer) {
  for (SectionSlot& slot : sectionSlots()) {
    if (slot.name == name) {
      slot.reader = std::move(reader);
      slot.writer = std::move(writer);
      return true;
    }
  }
  return false;
}

// Also drops the hooks that other modules registered.
void IniResetSections() { sectionSlots() = defaultSlots(); }

void IniLoadAll() {
  const QString path = IniFileName();
  // The locale is loaded before any section reader runs.
  IniLoadLocale(path);
  for (const SectionSlot& slot : sectionSlots()) {
    if (slot.reader) slot.reader(path);
  }
}

void IniSaveAll() {
  const QString path = IniFileName();
  // Stays alive until the function returns, so it spans the writes of all sections.
  profile::WriteBatch batch;
  for (const SectionSlot& slot : sectionSlots()) {
    if (slot.writer) slot.writer(path);
  }
}

// -- Zenkora ------------------------------------------------------------------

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
  // On a screen 1920 pixels wide at 96 dpi, 28800 twips, a stored width of 14400 gives a default
  // left of 14400: the window sits against the right edge. Reading left before width would break
  // this.
  p.left = IniReadSingle(path, "Zenkora", "WinLeft", static_cast<float>(screenWidth - p.width));
  p.top = IniReadSingle(path, "Zenkora", "WinTop", static_cast<float>(screenHeight - p.height));
  // Kept even without a window, as IniWriteMainWindow starts from these values.
  atStart = p;

  if (mainWindow != nullptr) {
    // The geometry is set before the state, so that a maximized or minimized window has this
    // rectangle to return to.
    mainWindow->setGeometry(toPixels(p.left, tpp), toPixels(p.top, tpp), toPixels(p.width, tpp),
                            toPixels(p.height, tpp));
    mainWindow->setWindowState(qtState(p.state));
  }
}

void IniWriteMainWindow(const QString& path) {
  MainWindowPlacement p = atStart;
  if (mainWindow != nullptr) {
    const double tpp = twipsPerPixel(screenOf(mainWindow));
    // In server mode the state read at start is written back unchanged, while position and size
    // still follow the window.
    if (!serverMode) {
      // Minimized is tested first, as a window can be both minimized and maximized at once.
      p.state = mainWindow->isMinimized()   ? kWinMinimized
                : mainWindow->isMaximized() ? kWinMaximized
                                            : kWinNormal;
    }
    // A maximized or minimized window stores the rectangle it returns to.
    const bool normal = !mainWindow->isMinimized() && !mainWindow->isMaximized();
    // Falls back to the current geometry when Qt has no valid normal rectangle.
    const QRect r = normal || !mainWindow->normalGeometry().isValid() ? mainWindow->geometry()
                                                                      : mainWindow->normalGeometry();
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

// -- File -----------------------------------------------------------------------

LastUsedFile& IniLastUsedFile() {
  static LastUsedFile file;
  return file;
}

// Replaceable; when empty, IniReadFileDefaults leaves the last used file untouched.
std::function<void(const QString& pathAndName)> fileSplitLastPath = splitLastPath;

void IniReadFileDefaults(const QString& path) {
  const QString programFolder =
      withSlash(QFile::decodeName(QByteArray::fromStdString(binding::programFolder())));
  QString folder;
  QString name;
  IniReadString(path, "File", "Path", programFolder, folder);
  IniReadString(path, "File", "Name", QString(), name);
  // The default passed above covers a missing entry; this covers one that is present but blank.
  if (folder.trimmed().isEmpty()) folder = programFolder;
  // The slash is ensured before joining, so "/data" and "a.txt" become "/data/a.txt" and split
  // again at the right place.
  if (fileSplitLastPath) fileSplitLastPath(withSlash(folder) + name);
}

void IniWriteFileDefaults(const QString& path) {
  IniWriteString(path, "File", "Path", IniLastUsedFile().folder);
  IniWriteString(path, "File", "Name", IniLastUsedFile().name);
}

// -- Window ---------------------------------------------------------------------

WindowFlags& IniWindowFlags() {
  static WindowFlags flags;
  return flags;
}

// Fills the shared flags directly; bars default to shown and automatic tiling to off.
void IniReadWindowFlags(const QString& path) {
  WindowFlags& f = IniWindowFlags();
  f.toolbar = IniReadBool(path, "Window", "Toolbar", true);
  f.statusbar = IniReadBool(path, "Window", "Statusbar", true);
  f.autoTile = IniReadBool(path, "Window", "AutoTile", false);
}

void IniWriteWindowFlags(const QString& path) {
  const WindowFlags& f = IniWindowFlags();
  IniWriteBool(path, "Window", "Toolbar", f.toolbar);
  IniWriteBool(path, "Window", "Statusbar", f.statusbar);
  IniWriteBool(path, "Window", "AutoTile", f.autoTile);
}

}  // namespace zk::settings
