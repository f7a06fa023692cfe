// Writes the seed of the HPGL file target that is too large to keep beside
// the others in hpgl_file_corpus: a drawing of a real plotter dump's size,
// fitted into a client area of 300 x 200 (the first two bytes).
#include <string>

#include "zkfuzz/corpus.h"
#include "zkfuzz/hpgl_drawing.h"

bool zkfuzz::writeCorpus(const std::string& root) {
  return zkfuzz::putSeed(root + "/hpgl_file", "drawing-100k",
                         std::string("\x2b\xc7", 2) + zkfuzz::hpglDrawing(100 * 1024));
}
