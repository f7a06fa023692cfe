// The HPGL exports: a drawing into a temporary placeable metafile whose name
// goes into the screen record, and the HPGL text itself into a new file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "file_io.h"
#include "hpgl_interpreter.h"
#include "wmf_writer.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;

constexpr uint16_t kUnitsPerInch = 1000;
constexpr uint32_t kNameNumbers = 100000000;  // "ZK_" and up to eight digits
constexpr int kNameAttempts = 1000;

std::string tempFolder() {
  for (const char* variable : {"TMPDIR", "TMP"}) {
    const char* folder = std::getenv(variable);
    if (folder != nullptr && *folder != '\0') return folder;
  }
  return "/tmp";
}

// A file this call created: removed again unless it is kept.
struct CreatedFile {
  int fd = -1;
  std::string path;
  bool keep = false;

  CreatedFile() = default;
  CreatedFile(const CreatedFile&) = delete;
  CreatedFile& operator=(const CreatedFile&) = delete;
  ~CreatedFile() {
    if (fd >= 0) ::close(fd);
    if (!keep && !path.empty()) ::unlink(path.c_str());
  }
  // Closes now; false when the close failed.
  bool close() {
    const int f = fd;
    fd = -1;
    return f < 0 || ::close(f) == 0;
  }
};

// Creates "ZK_<number>.WMF" in the temporary folder, new and readable only
// by the user: the name and the file come into being together, so no other
// program can slip a file of its own in between.
bool createTempMetafile(CreatedFile& file) {
  const std::string folder = tempFolder();
  uint32_t number = std::random_device{}() % kNameNumbers;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt, number = (number + 1) % kNameNumbers) {
    std::string path = folder + "/ZK_" + std::to_string(number) + ".WMF";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file.fd = fd;
      file.path = std::move(path);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

int16_t convert(ScreenRecord& screen, const HpglOptions& options, int16_t penCount) {
  CreatedFile file;
  if (!createTempMetafile(file)) {
    zkStdToBstr(&screen.metafileName, std::string());
    return IMG_HPGL_NO_FILE;
  }
  zkStdToBstr(&screen.metafileName, file.path);
  WmfWriter writer;
  HpglDrawing drawing;
  {
    // The length comes from files of the user's: it is held to the block.
    ZkLockedBlock text(screen.hpglText);
    const uint32_t length =
        text && screen.hpglLength > 0 ? std::min<uint32_t>(uint32_t(screen.hpglLength), text.size()) : 0;
    drawing = interpretHpgl(text.data(), length, options, penCount, screen.penColours, uint32_t(screen.colBg),
                            writer);
  }
  screen.drawingWidth = drawing.drawingWidth;
  screen.drawingHeight = drawing.drawingHeight;
  screen.penCount = drawing.pensUsed;
  for (int i = 0; i < SCR_HPGL_PENS; ++i) screen.penColours[i] = drawing.penColours[i];
  if (drawing.pensUsed == 0) return IMG_HPGL_NO_PEN;
  const std::vector<uint8_t> bytes = writer.finish(drawing.right, drawing.bottom, kUnitsPerInch);
  const size_t written = writeFully(file.fd, bytes.data(), bytes.size());
  if (!file.close() || written != bytes.size()) return IMG_HPGL_SHORT_WRITE;
  file.keep = true;
  return IMG_HPGL_OK;
}

}  // namespace

ZK_API int16_t ImgHPGLtoMeta(ScreenRecord* screen, const HpglOptions* options, int16_t penCount) {
  if (screen == nullptr || options == nullptr) return IMG_HPGL_NO_PEN;
  try {
    return convert(*screen, *options, penCount);
  } catch (const std::bad_alloc&) {
    return IMG_HPGL_NO_MEMORY;
  } catch (...) {
    return IMG_HPGL_NO_FILE;
  }
}

ZK_API int16_t ImgHPGLtoFile(const char* path, uint32_t text, int32_t length) {
  const uint32_t size = MemSize(text);
  if (size == 0 || length < 0 || uint32_t(length) > size) return IMG_HGL_FILE_NO_TEXT;
  if (path == nullptr) return IMG_HGL_FILE_FAILED;
  try {
    CreatedFile file;
    file.fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.fd < 0) return IMG_HGL_FILE_FAILED;
    file.path = path;
    ZkLockedBlock block(text);
    if (!block) return IMG_HGL_FILE_NO_TEXT;
    const size_t written = writeFully(file.fd, block.data(), size_t(length));
    if (!file.close() || written != size_t(length)) return IMG_HGL_FILE_FAILED;
    file.keep = true;
    return IMG_HGL_FILE_OK;
  } catch (...) {
    return IMG_HGL_FILE_FAILED;
  }
}
