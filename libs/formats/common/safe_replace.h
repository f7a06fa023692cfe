// Saving a document without ever leaving a damaged one behind: the new file
// is written under a name of its own beside the old one and only renamed over
// it once it is complete. Until then (a full disk, a failed write, a crash)
// the old file stays exactly as it was.
#pragma once

#include <cstdint>
#include <string>

#include "zkbase.h"

namespace zk::formats {

// Opens a new, empty replacement for `target` in the target's folder for
// reading and writing ("wb+"), with the permissions the target has (new
// files: as the process's umask allows). The file object holds the
// replacement's name as its path. 0 ok; -1 when the target exists but may
// not be written, or no replacement can be made (nothing is left behind).
int16_t openReplacement(ZkFile* file, const char* target);

// True when the file object holds a replacement that openReplacement opened
// for this target.
bool holdsReplacementOf(const ZkFile* file, const char* target);

// The same for writers that keep a file handle of their own: creates the
// replacement beside `target` as openReplacement does and returns its open
// descriptor (read and write) and its name, or -1 (nothing left behind).
int createReplacement(const char* target, std::string& name);

// Ends a replacement whose descriptor the writer has closed: when
// `complete`, renames `name` over the target; otherwise (or when that fails)
// removes it and leaves the target untouched. The writer commits the bytes to
// the disk (fsync) before it closes. True when the target was replaced.
bool putReplacementInPlace(const std::string& name, const char* target, bool complete);

// Ends a replacement: closes the file object and, when `complete`, commits
// it to the disk and renames it over the target; otherwise (or when that
// fails) removes it and leaves the target untouched. True when the target
// was replaced.
bool closeReplacement(ZkFile* file, const char* target, bool complete);

}  // namespace zk::formats
