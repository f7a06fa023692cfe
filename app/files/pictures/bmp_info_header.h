// Bitmaps whose header is the 40-byte layout followed inside it by the
// colour masks (52 bytes: red, green and blue; 56 bytes: and alpha), which
// the toolkit's reader refuses although it reads every other header size.
// They are handed to it in the 40-byte layout: its masks follow the
// header when the pixels are coded by them, and are left out otherwise.
// Pixels coded by the four masks (alpha bit fields, which the toolkit's
// reader does not know) are handed over as coded by the colour masks.
#pragma once

#include <QByteArray>
#include <optional>

namespace zk {

// Whether `head` (at least the file's first 18 bytes) has a 52- or 56-byte
// header.
bool BmpHasMaskHeader(const QByteArray& head);

// The whole `file` with a 52- or 56-byte header in the 40-byte layout; the
// alpha mask is dropped with the header (the picture shows opaque, as a
// 40-byte header's does). Nothing when the header is cut short or the
// pixels are said to start inside it.
std::optional<QByteArray> BmpInInfoLayout(const QByteArray& file);

}  // namespace zk
