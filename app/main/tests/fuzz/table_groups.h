// The column groups a table of the program's own layout holds, counted by
// the open_file fuzz target itself on the Type row (zktable.h: a group
// begins after each pair of adjacent separators, every group has its
// Type), not on the title row the program's reader finds them by: a note
// typed into the title row's gap must not make a group go unread without a
// word.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace zk::fuzz {

// The groups whose Type holds one of `waveformTypes`: each opens a window
// of its own. None for a table not of the program's layout (its first
// non-empty line holds no quoted text followed by a separator) or one cut
// before its Type row.
std::optional<int> WaveformGroupsOf(const QByteArray& table, const QStringList& waveformTypes);

}  // namespace zk::fuzz
