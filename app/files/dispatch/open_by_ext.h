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
// the first; stops at the first that is not opened.
void FileOpenPaths(const QStringList& paths);
// Opens one file by its extension: the opener's result, not 0 when the file
// was opened; 0 after message 13600 for an extension no opener takes. With
// `forgetAnswer` the once-per-command question is asked anew; an answer No
// to it opens nothing more in this command.
int16_t FileOpenByExt(const QString& path, bool forgetAnswer);

}  // namespace zk
