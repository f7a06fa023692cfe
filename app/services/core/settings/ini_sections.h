// Loading and saving the whole settings file. The sections are read and
// written in one fixed order; each section is a reader and a writer that take
// the settings file. This module owns File (last-used file) and Window (tool
// bar, status bar, auto-tile); the modules that own the other sections (the
// main window's Zenkora section among them) are registered by the program's
// wiring at start-up, until then their slot does nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// -- File: the last-used folder and file name -----------------------------------

struct LastUsedFile {
  QString folder;  // with a trailing "/"
  QString name;    // name and extension
};
LastUsedFile& IniLastUsedFile();
// Splits folder + name into the last-used file.
void IniSplitLastPath(const QString& pathAndName);
// Where the Open and Save As dialogs start before any file was used: the
// user's documents folder, else the home folder; with a trailing slash.
QString IniFirstFileFolder();

// Reading the last-used path is announced (core/events/program_events.h).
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
