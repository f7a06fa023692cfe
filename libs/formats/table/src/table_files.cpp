// Opening and closing tables.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "file_replace.h"
#include "table_stream.h"
#include "zktable.h"

using zktable::TableStream;

namespace {

// Wraps an open file in a registered stream; 0 when memory runs out (the
// file is closed again).
uint32_t adopt(std::FILE* file, bool forWriting) {
  std::unique_ptr<TableStream> stream(new (std::nothrow) TableStream(file, forWriting));
  if (!stream) {
    std::fclose(file);
    return 0;
  }
  if (!forWriting && !stream->prepareForReading()) return 0;
  return zktable::registerStream(std::move(stream));
}

int16_t openWith(uint32_t* stream, const char* path, const char* mode, bool forWriting) {
  if (stream == nullptr) return CSV_ERR_OPEN;
  *stream = 0;
  if (path == nullptr || path[0] == '\0') return CSV_ERR_OPEN;
  std::FILE* file = std::fopen(path, mode);
  if (file == nullptr) return CSV_ERR_OPEN;
  *stream = adopt(file, forWriting);
  return *stream != 0 ? CSV_OK : CSV_ERR_MEMORY;
}

}  // namespace

ZK_API int16_t CsvFileOpen(uint32_t* stream, const char* path) { return openWith(stream, path, "rb", false); }

// Line ends are written as CR LF by the writer itself, so the file is
// opened in binary mode on every system. The table is written beside the
// old file, which it replaces only when it was written whole.
ZK_API int16_t CsvFileCreate(uint32_t* stream, const char* path) {
  if (stream == nullptr) return CSV_ERR_OPEN;
  *stream = 0;
  zk::replace::Replacement replacement;
  const int fd = zk::replace::createReplacement(path, replacement);
  if (fd < 0) return CSV_ERR_OPEN;
  std::FILE* file = ::fdopen(fd, "wb+");
  if (file == nullptr) {
    ::close(fd);
    zk::replace::putReplacementInPlace(replacement, false);
    return CSV_ERR_OPEN;
  }
  *stream = adopt(file, true);
  if (*stream == 0) {
    zk::replace::putReplacementInPlace(replacement, false);
    return CSV_ERR_MEMORY;
  }
  zktable::findStream(*stream)->replaces(std::move(replacement));
  return CSV_OK;
}

ZK_API int16_t CsvFileClose(uint32_t* stream, const char* /*path*/) {
  if (stream == nullptr) return CSV_OK;
  std::unique_ptr<TableStream> s = zktable::releaseStream(*stream);
  *stream = 0;
  return !s || s->close() ? CSV_OK : CSV_ERR_WRITE;
}

ZK_API void VbLoad(void) {}
