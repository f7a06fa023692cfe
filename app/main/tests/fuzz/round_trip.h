// Save As in the open_file fuzz target: the windows a file opened, written
// again as a file of its own type, must open as the same windows. A writer
// that drops or shrinks what the reader gave (a picture written at the size
// its window shows) would replace the user's file with less.
#pragma once

#include <QString>
#include <string_view>

namespace zk::fuzz {

// The type the windows of a file of `type` read whole are saved as: their
// own type where Save As writes it (a picture, a table, a drawing, a
// container), a container for those of a curve file, which Save As does
// not write; empty for the others.
std::string_view RoundTripType(std::string_view type);

enum class SavedAs { kWritten, kNotOffered, kNotWritten };

// Every window standing saved through Save As's dispatch to `path`, with
// the types Save As offers for them, the last name as the open left it.
// Not offered when the dialog would not offer the path's type for them (a
// drawing read from a file is saved as a picture).
SavedAs SaveStandingWindowsAs(const QString& path);

}  // namespace zk::fuzz
