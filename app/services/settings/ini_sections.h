// Loading and saving the whole settings file. The sections are read and
// written in one fixed order; each section is a reader and a writer that take
// the settings file. This module owns Zenkora (main window), File (last-used
// file) and Window (tool bar, status bar, auto-tile); the subsystems that own
// the other sections register their hooks when they start, until then their
// slot does nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace zk::settings {

using IniSectionHook = std::function<void(const QString& path)>;

// The sections in the order they are loaded and saved.
const std::vector<std::string>& IniSectionOrder();

// Replaces the reader and writer of a section of IniSectionOrder(); false for
// any other name. An empty hook does nothing.
bool IniRegisterSection(const std::string& name, IniSectionHook reader, IniSectionHook writer);
// Back to this module's own sections and empty slots for the others.
void IniResetSections();

// Reads every section, and the locale values, from IniFileName().
void IniLoadAll();
// Writes every section to IniFileName() in one replace of the file.
void IniSaveAll();

// -- Zenkora: the main window --------------------------------------------------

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

// -- File: the last-used folder and file name -----------------------------------

struct LastUsedFile {
  QString folder;  // with a trailing "/"
  QString name;    // name and extension
};
LastUsedFile& IniLastUsedFile();
// Splits folder + name into the last-used file; the document files replace it.
extern std::function<void(const QString& pathAndName)> fileSplitLastPath;

void IniReadFileDefaults(const QString& path);
void IniWriteFileDefaults(const QString& path);

// -- Window: program-wide flags --------------------------------------------------

struct WindowFlags {
  bool toolbar = true;
  bool statusbar = true;
  bool autoTile = false;
};
WindowFlags& IniWindowFlags();

void IniReadWindowFlags(const QString& path);
void IniWriteWindowFlags(const QString& path);

}  // namespace zk::settings
