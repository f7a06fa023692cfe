// A setup file opened as a setup window.
#pragma once

#include <QString>

namespace zk {

// True when a window was made and shown; false after the message of a file that is
// no setup file, or when no window could be had. A file that cannot be read
// is a run-time error for the caller. The progress bar is stopped on every
// path.
bool SetLoadSetFile(const QString& path);

}  // namespace zk
