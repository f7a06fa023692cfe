// Small file helpers of the file commands: the write probe before a save,
// the quiet delete and the checks of names typed by the user.
#pragma once

#include <QString>
#include <cstdint>

#include "zktexts.h"

namespace zk {

// True when the file can be created or written. Never truncates or removes
// an existing file: a save writes beside it and replaces it only when
// complete, so the probe must leave it as it was. A folder, a pipe, a
// device or a socket is no file to save over: refused at once, never
// opened. Nor is a path with a line break, which the settings cannot keep
// as the last path. When it cannot be written, the run-time failure text
// with the reason is shown.
bool FileCanWrite(const QString& path);
// Deletes the file; any failure is ignored.
void FileDeleteQuiet(const QString& path);
// Not empty and free of : * | ? / < > and the double quote.
bool FileNameCharsValid(const QString& name);
// The message of `id` with the path's file name and extension as argument.
void FileShowNameMsg(TextId id, const QString& path);
// A message about `count` things of the file: `one` (which takes the file
// name) for one, `many` (the file name and the count) for more, none for 0.
void FileShowCountMsg(TextId many, TextId one, const QString& path, int64_t count);

}  // namespace zk
