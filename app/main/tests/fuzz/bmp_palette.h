// The palette of an indexed bitmap (1, 4 or 8 bits a pixel, run-length
// coded or not), read from the file's own bytes: the open_file fuzz target
// holds the picture a window shows of it against its colours.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

namespace zk::fuzz {

struct BmpPalette {
  QList<QRgb> colours;
  // Whether every index a pixel can hold has a colour. Where not, an index
  // past the palette shows black, as the toolkit shows it.
  bool coversEveryIndex = false;
};

// None for a file that is no indexed bitmap or whose palette runs past its
// end.
std::optional<BmpPalette> BmpPaletteOf(const QByteArray& file);

// Whether every pixel of `picture` shows a colour of the palette.
bool ShowsOnlyPaletteColours(const QImage& picture, const BmpPalette& palette);

}  // namespace zk::fuzz
