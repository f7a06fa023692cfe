// Changes to an input of the open_file fuzz target that know the fields of
// its type, for libFuzzer's custom mutator: the fuzzer's byte changes seldom
// keep a table a table or a bitmap's header whole, and the readers that
// take them live in libraries the target does not see the coverage of, so
// on their own they stay near the seeds. Each change is what damage or
// another program does to such a file:
// - a table (.CSV, .TXT), in its header and description rows three times
//   in four: a cell deleted, doubled, swapped with another, emptied,
//   copied from another row, set to a number at a boundary or given a line
//   break, a note typed into an empty cell (the gap between two groups); its quotes dropped or added; a row deleted,
//   doubled or moved, a row of separators only put in, a lone CR or LF
//   put inside a row; and a row or the whole table as a spreadsheet saves
//   it back (blank cells emptied, quotes only where needed, rows ended at
//   their last text or not, an empty row as separators or not);
// - a bitmap (.BMP) or PCX picture: one field of its headers (offsets,
//   sizes, counts, the coding) set to a value at a boundary: 0, 1, the
//   largest, one past another field, inside the headers, the file's
//   length, and near its own value.
#pragma once

#include <QByteArray>
#include <random>
#include <string_view>

namespace zk::fuzz {

// Whether the type has changes of its own.
bool HasFormatMutations(std::string_view type);

// `file` (without the type byte) changed once as a file of `type`;
// unchanged when no change of the type applies to it.
QByteArray MutateAsFormat(std::string_view type, const QByteArray& file, std::mt19937& random);

}  // namespace zk::fuzz
