// Fuzz target of the PCX description trailer, read from the end of any
// picture file the user opens. Beyond the sanitizers: the lines read lie
// inside the file, and there are no more of them than the count allows.
#include <QByteArray>
#include <cstdlib>

#include "files/pictures/pcx_trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QByteArray> text = zk::PcxTrailerText(file);
  if (!text) return 0;
  if (text->size() > file.size() || text->count('\0') > 99) std::abort();
  return 0;
}
