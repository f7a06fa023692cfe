// Run-length coded bitmaps (4 and 8 bits a pixel), decoded here and not by
// the toolkit's reader, which leaves the pixels a stream does not set as the
// memory held them: a damaged file showed noise, and another picture at
// each open. Here the picture is first filled with the colour of the
// palette's first entry, so a stream cut short, a jump or a run past an
// edge leaves pixels of that colour. Every run, jump and row is kept inside
// the picture; the stream is read up to its end-of-bitmap or the file's
// end, whichever comes first. A file shorter than the pixel bytes its
// header gives (or, where it gives none, that ends inside the stream,
// before its end-of-bitmap and its last row) is cut short: what it holds
// is shown, and the caller tells that it was read only in part.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace zk {

// Whether `head` (the file's first bytes, at least to the compression
// field) announces a run-length coding of its own depth.
bool BmpIsRunLength(const QByteArray& head);

struct BmpRunLengthPicture {
  QImage image;
  // False for a file cut short.
  bool whole = true;
};

// The picture of a run-length coded file, its palette's colours
// indexed, pixels the stream does not reach in the palette's first colour
// and indexes past the palette black. Rows are stored bottom-up unless the
// height is negative. Nothing for a size outside 1 to 32767 a side, a
// palette or rows the file does not hold, or a picture larger than the
// toolkit's reader would allocate.
std::optional<BmpRunLengthPicture> BmpRunLengthRead(const QByteArray& file);

}  // namespace zk
