/*
 * Runs the loading and saving of the settings file as a walk over a table of slots, one for each
 * section name, each with a reader and a writer hook. The File and Window slots are filled from
 * the start, and registration puts hooks into the others or replaces these two. Loading sets the
 * locale values before the first reader runs, so readers can rely on them. The last-used file and
 * the window flags are shared state: readers fill it, the program changes it through the returned
 * references, and writers store what it holds at that moment.
 */
#include "services/core/settings/ini_sections.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "profile/profile.h"
#include "services/core/events/program_events.h"
#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_locale.h"

namespace zk::settings {
namespace {

struct SectionSlot {
  std::string name;
  IniSectionHook reader;
  IniSectionHook writer;
};

std::vector<SectionSlot> defaultSlots() {
  std::vector<SectionSlot> table;
  for (const std::string& name : IniSectionOrder()) table.push_back({name, {}, {}});
  // Slots are addressed by position here, so File must stay second and Window last in
  // IniSectionOrder. Moving either name without changing these lines would overwrite another
  // section's slot.
  table[1] = {"File", IniReadFileDefaults, IniWriteFileDefaults};
  table.back() = {"Window", IniReadWindowFlags, IniWriteWindowFlags};
  return table;
}

std::vector<SectionSlot>& sectionSlots() {
  static std::vector<SectionSlot> table = defaultSlots();
  return table;
}

QString withSlash(QString folder) {
  // An empty folder becomes "/", which is why IniReadFileDefaults replaces a blank one before it
  // calls this.
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

}  // namespace

const std::vector<std::string>& IniSectionOrder() {
  static const std::vector<std::string> order = {"Zenkora",  "File",       "Print",  "Transfer",
                                                 "Rec",      "Instrument", "Screen", "Waveform",
                                                 "Spectrum", "Setup",      "Window"};
  return order;
}

bool IniRegisterSection(const std::string& name, IniSectionHook reader, IniSectionHook writer) {
  for (SectionSlot& slot : sectionSlots()) {
    // The match is exact, including case. A second registration under the same name replaces the
    // first, and passing empty hooks silences the section.
    if (slot.name == name) {
      slot.reader = std::move(reader);
      slot.writer = std::move(writer);
      return true;
    }
  }
  return false;
}

void IniResetSections() { sectionSlots() = defaultSlots(); }

void IniLoadAll() {
  const QString path = IniFileName();
  IniLoadLocale(path);
  for (const SectionSlot& slot : sectionSlots()) {
    // Calling an empty std::function throws, so unregistered slots are skipped. A hook must not
    // call IniResetSections, which replaces the very elements being walked.
    if (slot.reader) slot.reader(path);
  }
}

void IniSaveAll() {
  const QString path = IniFileName();
  // Lives until the function returns and so spans all the writers; inside the loop it would cover
  // one section at a time.
  profile::WriteBatch batch;
  for (const SectionSlot& slot : sectionSlots()) {
    if (slot.writer) slot.writer(path);
  }
}

// -- File -----------------------------------------------------------------------

LastUsedFile& IniLastUsedFile() {
  static LastUsedFile file;
  return file;
}

void IniSplitLastPath(const QString& pathAndName) {
  // "/data/a.txt" splits into "/data/" and "a.txt". Without a slash the index is -1, so the folder
  // becomes empty and the whole text is the name.
  const auto slash = pathAndName.lastIndexOf(u'/');
  IniLastUsedFile().folder = pathAndName.left(slash + 1);
  IniLastUsedFile().name = pathAndName.mid(slash + 1);
}

QString IniFirstFileFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt can name a documents folder that does not exist, hence the test on disk.
  return withSlash(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

void IniReadFileDefaults(const QString& path) {
  const QString firstFolder = IniFirstFileFolder();
  QString folder = IniReadPath(path, "File", "Path", firstFolder);
  const QString name = IniReadPath(path, "File", "Name", QString());
  // Blanks serve only to judge whether the folder is empty; otherwise it keeps those at its ends,
  // since they belong to the path.
  if (folder.trimmed().isEmpty()) folder = firstFolder;
  const QString last = withSlash(folder) + name;
  // Joining and splitting again moves any folder part of the stored name into the folder. The
  // shared state is set before the signal goes out, so listeners already see the new file.
  IniSplitLastPath(last);
  emit programEvents().lastPathRead(last);
}

void IniWriteFileDefaults(const QString& path) {
  // Folder and name are kept whole, blanks at their ends too, so that the
  // next start proposes the same file. They are one path: one the file
  // cannot hold (a line break) leaves the path stored before, never its
  // folder with the other's name.
  const std::string folder = IniLastUsedFile().folder.toStdString();
  const std::string name = IniLastUsedFile().name.toStdString();
  // Both parts are tested before either is written, in the same UTF-8 form that IniWritePath
  // passes on.
  if (!profile::isWritableText(folder) || !profile::isWritableText(name)) return;
  IniWritePath(path, "File", "Path", IniLastUsedFile().folder);
  IniWritePath(path, "File", "Name", IniLastUsedFile().name);
}

// -- Window ---------------------------------------------------------------------

WindowFlags& IniWindowFlags() {
  static WindowFlags flags;
  return flags;
}

void IniReadWindowFlags(const QString& path) {
  WindowFlags& f = IniWindowFlags();
  // These defaults repeat the initial values of WindowFlags, so a missing file leaves the flags as
  // they started; change both together.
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
