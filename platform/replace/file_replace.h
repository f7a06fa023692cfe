// The one way every writer of the system replaces a file. The new content
// is written under a name of its own beside the target ("<target>.tmp-" and
// six characters) and takes the target's place only once it is complete and
// on the disk; the folder is synced after the rename so that the new name
// survives a power cut. Until then (a full disk, a failed write, a crash,
// a refusal) the old file stays exactly as it was, and a failure leaves no
// temporary file behind. The new file keeps the old file's mode; a file
// that did not exist gets the mode the umask gives.
#pragma once

#include <string>
#include <string_view>

namespace zk::replace {

// Creates the new, empty file that is to take `target`'s place and returns
// its open descriptor (read and write) and its name; -1 with errno set when
// the target exists but may not be written (a replacement by rename would go
// round the user's read-only file) or no file can be made beside it.
int createReplacement(const char* target, std::string& name);

// Ends a replacement. When `complete`, commits the new file's bytes to the
// disk, renames it over the target and syncs the folder. Otherwise, or when
// one of those steps fails, removes it and leaves the target untouched. The
// writer may have closed its descriptor or still hold it. True when the
// target was replaced.
bool putReplacementInPlace(const std::string& name, const char* target, bool complete);
// The same for a new file whose writer has already committed its bytes to
// the disk through its own descriptor, and passes `complete` only when that
// succeeded: the bytes are not synced a second time.
bool putSyncedReplacementInPlace(const std::string& name, const char* target, bool complete);

// True when `name` is a replacement createReplacement made for `target`.
bool isReplacementOf(std::string_view name, std::string_view target);

// Replaces the target's content by `bytes` through a replacement. False
// (errno set) when it was not replaced.
bool replaceFileContent(const char* target, std::string_view bytes);

}  // namespace zk::replace
