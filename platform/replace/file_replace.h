// The one way every writer of the system replaces a file. The new content
// is written under a name of its own beside the target (the target's name,
// cut short where the folder's limit on a name requires it, then ".tmp-"
// and six characters) and takes the target's place only once it is
// complete and on the disk; the folder is synced after the rename so that
// the new name survives a power cut. Until then (a full disk, a failed
// write, a crash, a refusal) the old file stays exactly as it was, and a
// failure leaves no temporary file behind. The new file keeps the old
// file's mode; a file that did not exist gets the mode the umask gives. A
// target that is a symbolic link (or a chain of them) stays one: the file
// it names is replaced, beside itself and with its own mode, as a save
// through the link means it. Only a regular file is ever replaced: a
// folder, a FIFO, a device or a socket is refused and left as it is.
#pragma once

#include <string>
#include <string_view>

namespace zk::replace {

// The file a save to `target` replaces: `target` itself when it is no
// symbolic link (whether it exists or not), else the file its links lead
// to, a relative link read from the link's own folder. False (errno set)
// when a link leads to no file (ENOENT) or goes round (ELOOP).
bool linkedFile(const char* target, std::string& file);

// A new file on its way to another's place. Both names are fixed when it
// is made, so the file it replaces is the one the target named then,
// whatever becomes of the target's links meanwhile.
struct Replacement {
  std::string name;  // the new file, beside `file`
  std::string file;  // the file it replaces: the target or what its links led to
};

// Creates the new, empty file that is to take the place of the file
// `target` names (linkedFile) and returns its open descriptor (read and
// write); -1 with errno set when that file exists but may not be written
// (a replacement by rename would go round the user's read-only file), is
// no regular file (EISDIR for a folder, EINVAL otherwise), a link leads to
// no file, or no file can be made beside it.
int createReplacement(const char* target, Replacement& replacement);

// Ends a replacement. When `complete`, commits the new file's bytes to the
// disk, renames it over the file it was made for and syncs that file's
// folder. Otherwise, or when one of those steps fails, removes it and leaves
// the target untouched. The writer may have closed its descriptor or still
// hold it. True when the target was replaced.
bool putReplacementInPlace(const Replacement& replacement, bool complete);
// The same for a new file whose writer has already committed its bytes to
// the disk through its own descriptor, and passes `complete` only when that
// succeeded: the bytes are not synced a second time.
bool putSyncedReplacementInPlace(const Replacement& replacement, bool complete);

// Replaces the target's content by `bytes` through a replacement. False
// (errno set) when it was not replaced.
bool replaceFileContent(const char* target, std::string_view bytes);

}  // namespace zk::replace
