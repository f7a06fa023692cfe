// Saving a document through a zkbase file object without ever leaving a
// damaged one behind: the file object writes the replacement that the one
// file replacement of the system (file_replace.h) makes beside the target,
// and it takes the target's place only when it is complete. Where the new
// file goes is decided when it is opened: a link repointed while the
// document is written changes nothing, and a close either puts the new
// file in that place or reports the failure.
#pragma once

#include <cstdint>

#include "file_replace.h"
#include "zkbase.h"

namespace zk::formats {

// Opens a new, empty replacement for `target` in the target's folder for
// reading and writing ("wb+"). The file object holds the replacement's name
// as its path. 0 ok; -1 when the target exists but may not be written, or
// no replacement can be made (nothing is left behind).
int16_t openReplacement(ZkFile* file, const char* target);

// True when the file object holds a replacement that openReplacement
// opened and no close has ended yet.
bool holdsReplacement(const ZkFile* file);

// Ends the replacement the file object holds: closes it and, when
// `complete` and `target` is the target it was opened for, commits it to
// the disk and renames it over the file chosen then; otherwise (or when
// that fails) removes it and leaves every file untouched. True when the
// target was replaced.
bool closeReplacement(ZkFile* file, const char* target, bool complete);

}  // namespace zk::formats
