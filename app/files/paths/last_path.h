// The last-used path: the folder and name the Open and Save As dialogs start
// from, and the extension whose type Save As preselects. Folder and name
// last from run to run in the settings file's File section.
#pragma once

#include <QString>

namespace zk {

struct LastFilePath {
  QString folder;     // with its trailing "/"
  QString name;       // name and extension
  QString extension;  // upper case, without the dot
};
LastFilePath FileLastPath();

// An empty path changes nothing; otherwise the path becomes the last
// folder, name and extension as it stands, blanks and all: it names the
// file, and a name trimmed would be another file's.
void FileSplitLastPath(const QString& path);
// When the last name is the path's, only its folder stays: the name and
// the extension are forgotten.
void FileForgetLastName(const QString& path);

// The extension of a path in upper case, without its dot; empty when the
// name has none.
QString FileExtensionOf(const QString& path);
// The file's name and extension without its folder.
QString FileNameOf(const QString& path);

}  // namespace zk
