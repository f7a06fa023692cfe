// The stored form of the description lines in document files and picture
// trailers: the lines in the 8-bit code page, each followed by a NUL, with
// no other separator and no length. Reading it back fits the lines to the
// window's width: a line that is too long flows into the next one.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "windows/description/descr_limits.h"

namespace zk {

// The lines as they are (no trimming), each followed by a NUL; no lines
// give the empty text.
QByteArray DescrPackLines(const QStringList& lines);

// At most ten lines of at most `width` characters: each NUL ends a line,
// and what a line holds beyond the width goes in front of the next one;
// what is left at the end becomes further lines. Text after the last NUL
// is not a line. A width of 0 or below gives no lines.
QStringList DescrUnpackText(const QByteArray& packed, int width);

}  // namespace zk
