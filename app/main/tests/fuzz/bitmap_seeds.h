// Bitmaps of every form the picture reader takes, as seeds of the
// open_file fuzz target: 1, 4 and 8 bits a pixel with a palette (also
// run-length coded at 4 and 8 bits, with jumps and lines ended early, so
// that pixels are left to the decoder's fill), 16, 24 and 32 bits (also
// with colour masks), every header size, a picture under 128 bytes, and
// pixels of every index past a short palette.
// The palettes hold no black, so that a pixel shown black where the
// palette covers every index was never set.
#pragma once

#include <QByteArray>
#include <string>
#include <utility>
#include <vector>

namespace zk::fuzz {

std::vector<std::pair<std::string, QByteArray>> BitmapSeeds();

// A picture larger than the fuzz target's display (800 x 600), which its
// window shows reduced, as a run-length coded 8-bit BMP and as a 16-colour
// PCX (4 planes of 1 bit, run-length coded), each a few tens of kilobytes:
// {type, bytes}.
std::vector<std::pair<std::string, QByteArray>> PicturesLargerThanTheDisplay();

}  // namespace zk::fuzz
