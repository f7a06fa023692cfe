// File > Open and the door every file passes through on its way in: the
// Open dialog with multiple selection and the dispatch of a path to the
// opener of its extension.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zk {

// The File > Open command, busy for its run; a run-time failure inside ends
// it quietly.
void FileOpenCommand();
// The Open dialog, then each chosen file in turn until one is not opened.
void FileOpenSelected();
// Opens the files in turn, forgetting the once-per-command answer before
// the first; goes on past a file read in part, whose windows stand, and
// stops at the first that is not opened, naming the files chosen after it
// that were therefore not opened (message 13640).
void FileOpenPaths(const QStringList& paths);
// Opens one file by its extension: -1 when the file was opened, whole or
// in part (windows of it stand, whatever failed after them); 0 when not
// (said: message 13600 for an extension no opener takes). With `forgetAnswer` the once-per-command question
// is asked anew; an answer No to it opens nothing more in this command. A file not read whole leaves no
// window the user did not see whole (closed without a question), is never the current file
// (ZkfCurrentFileName) and is not the last name (FileLastPath), which Save As would propose.
int16_t FileOpenByExt(const QString& path, bool forgetAnswer);

}  // namespace zk
