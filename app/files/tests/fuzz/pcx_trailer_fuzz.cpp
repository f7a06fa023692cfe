// Fuzz target of the PCX description trailer, read from the end of any
// picture file the user opens. Beyond the sanitizers: the lines read lie
// inside the trailer's block, and there are no more of them than the count
// allows. The lines are counted as the description takes them: each NUL
// ends one, so a NUL that a line of the file holds splits that line in
// two; the trailer adds at most one line end for each line it counts.
#include <QByteArray>
#include <QList>
#include <cstdlib>

#include "files/pictures/pcx_trailer.h"

namespace {

// The block's length is a field of four digits.
constexpr qsizetype kLongestBlock = 9999;
// The line count is a field of two digits.
constexpr qsizetype kMostLines = 99;

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QByteArray> text = zk::PcxTrailerText(file);
  if (!text) return 0;
  const QByteArray block = file.right(kLongestBlock);
  check(text->size() <= block.size());
  check(text->count('\0') <= kMostLines + block.count('\0'));
  for (const QByteArray& line : text->split('\0')) check(block.contains(line));
  return 0;
}
