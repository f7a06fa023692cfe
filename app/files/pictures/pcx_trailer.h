// The description a PCX file may carry after its picture: a block at the
// end of the file of C lines (2-character length with the line's ending
// character, then the line), its own length N in 4 characters and "PCX_".
// Numbers are decimal texts in fixed-width fields; one that does not start
// with a number reads as 0.
#pragma once

#include <QByteArray>
#include <optional>

namespace zk {

// The lines of the file's trailer packed as the description is stored
// (each followed by a NUL); nothing when the file has no trailer, or one
// whose length or lines leave its block (the description then stays as it
// was).
std::optional<QByteArray> PcxTrailerText(const QByteArray& file);

}  // namespace zk
