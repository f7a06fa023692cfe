// The folders of a recording: whether the chosen one exists, making the
// recording's own folder in it, and choosing a folder.
#pragma once

#include <QString>

class QWidget;

namespace zk {

// Where recordings go until the user chooses: the data folder, with its
// closing "/".
QString RecDefaultFolder();
// The folder a text names: without its surrounding blanks, and a relative
// text taken inside the data folder, as the stored default is, never inside
// whatever the current folder happens to be. Empty for an empty text.
QString RecResolveFolder(const QString& folder);
// The text names a folder that exists (as RecResolveFolder takes it).
bool RecFolderExists(const QString& folder);
// Makes the folder (one level); when that fails, says which folder and why
// and returns false.
bool RecCreateFolder(const QString& folder);
// The folder chooser, starting at `current`; `current` again when cancelled.
QString RecBrowseFolder(QWidget* owner, const QString& current);

}  // namespace zk
