// A file written by a writer that takes a path (a library's, the
// toolkit's) put in place the way every save of the program is: written
// under a name of its own in the target's folder, committed to disk and
// renamed over the target only when complete. A failure leaves the old
// file as it was and no temporary file behind; a target that may not be
// written is left alone.
#pragma once

#include <QString>
#include <functional>

namespace zk {

// True when the writer succeeded on the temporary path and the file took
// the target's place.
bool FileWriteBeside(const QString& path, const std::function<bool(const QString& temporary)>& writer);

}  // namespace zk
