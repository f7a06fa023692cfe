// How much of a file an open read into windows, and the message for a file
// of several windows that was read only in part.
#pragma once

#include <QString>

namespace zk {

enum class FileRead {
  // Every window of the file, as it was saved.
  kWhole,
  // The file counts as opened, but windows or points of it were left out
  // (and the user told): what was read stands, and no save may take the
  // file's place unasked.
  kPart,
  // The file was not opened (the user was told). Windows read whole before
  // the damage stand.
  kNone,
};

// Window `window` (from 1, in the file's order) of the file could not be
// read, while windows read before it stand: said instead of the file
// "cannot be opened".
void FileShowWindowNotRead(const QString& path, int window);

}  // namespace zk
