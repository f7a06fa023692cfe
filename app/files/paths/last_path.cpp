/*
 * Keeps folder and name in the settings but the extension in a static of this process, so setting
 * and forgetting a path must change both.
 */
#include "files/paths/last_path.h"

#include "services/core/settings/ini_sections.h"

namespace zk {
namespace {

QString& lastExtension() {
  static QString extension;
  return extension;
}

}  // namespace

LastFilePath FileLastPath() {
  const auto& stored = settings::IniLastUsedFile();
  return {stored.folder, stored.name, lastExtension()};
}

// Without a slash lastIndexOf gives -1, and mid(0) returns the whole path.
QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString FileExtensionOf(const QString& path) {
  const QString name = FileNameOf(path);
  const auto dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot + 1).trimmed().toUpper();
}

void FileSplitLastPath(const QString& path) {
  if (path.isEmpty()) return;
  settings::IniSplitLastPath(path);
  lastExtension() = FileExtensionOf(path);
}

void FileForgetLastName(const QString& path) {
  const LastFilePath last = FileLastPath();
  // The folder keeps its trailing slash, so plain joining rebuilds the path.
  if (last.folder + last.name != path) return;
  settings::IniLastUsedFile().name.clear();
  lastExtension().clear();
}

}  // namespace zk
