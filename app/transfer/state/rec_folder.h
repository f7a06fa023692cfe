// The folders of a recording: whether the chosen one exists, making the
// recording's own folder in it, and choosing a folder.
#pragma once

#include <QString>

class QWidget;

namespace zk {

// The text (without its surrounding blanks) names a folder that exists.
bool RecFolderExists(const QString& folder);
// Makes the folder (one level); when that fails, says which folder and why
// and returns false.
bool RecCreateFolder(const QString& folder);
// The folder chooser, starting at `current`; `current` again when cancelled.
QString RecBrowseFolder(QWidget* owner, const QString& current);

}  // namespace zk
