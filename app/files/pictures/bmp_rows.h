// Whether a .BMP file holds the pixel rows its header announces, asked
// before a window is sized for the picture: a header that claims more rows
// than the file has bytes for is refused at once instead of sizing pictures
// for it, and a cut file instead of showing rows that were never read.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zk {

// `head`: the file's first bytes (at least its file and bitmap headers);
// `fileSize`: the whole file's. False when the header is cut short or its
// uncompressed rows end past the file's end, the rows taken to start where
// the toolkit's reader starts them: at the pixel offset, or after the
// headers, colour masks and palette it reads first where the offset points
// inside those. Compressed rows have no size known before they are read:
// they pass, and the loader is left to judge.
bool BmpRowsFitFile(const QByteArray& head, qint64 fileSize);

}  // namespace zk
