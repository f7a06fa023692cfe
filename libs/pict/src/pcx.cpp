// PCX pictures: the work record that the sheet-file library shares, the
// picture file info, and the program's write and read of PCX files. Pixels
// move between a drawing surface and the record one at a time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "file_io.h"
#include "file_replace.h"
#include "pcx_codec.h"
#include "zkdraw.h"
#include "zkpict.h"

namespace {

using namespace zk::pict;
using namespace zk::pict::pcx;

constexpr uint8_t kWrittenVersion = 5;
constexpr uint8_t kRunLength = 1;
constexpr uint16_t kResolutionX = 800;
constexpr uint16_t kResolutionY = 600;
constexpr size_t kIoChunk = 64 * 1024;
constexpr int32_t kMaxSide = 32767;  // the reader hands sizes out as int16_t

// The 16 standard colours written into the palette of every PCX file.
constexpr uint8_t kStandardPalette[48] = {
    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80,
    0x00, 0x80, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0xC0, 0xC0, 0xC0, 0xFF, 0x00, 0x00, 0x00, 0xFF,
    0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// BMP: "BM", then the bitmap header at 14, which starts with its size.
// The information header has the signed 32-bit width at 18 and height at
// 22; the older 12-byte core header has 16-bit ones, unsigned, at 18 and
// 20. A small bitmap is shorter than a PCX header: a 1 x 1 picture takes
// 58 bytes, so only the bitmap header itself must be there.
constexpr int kBmpHeaderSizeAt = 14;
constexpr int kBmpWidthAt = 18;
constexpr int kBmpHeightAt = 22;
constexpr int32_t kBmpCoreHeaderSize = 12;
constexpr int kBmpCoreHeightAt = 20;
constexpr int64_t kBmpCoreHeaderEnd = kBmpHeaderSizeAt + kBmpCoreHeaderSize;
constexpr int64_t kBmpInfoHeaderEnd = kBmpHeaderSizeAt + 40;

// The one picture that ImgPcxToMem reads and ImgMemToDc draws.
PcxImage gHeld = [] {
  PcxImage p{};
  PCX_Construct(&p);
  return p;
}();

void progress(int16_t step, int32_t* counter) {
  if (step == 0) return;
  if (counter != nullptr) *counter += step;
  DoEvents();
}

uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
}

uint32_t paletteColour(const PcxHeader& h, unsigned index) {
  return rgb(h.palette[3 * index], h.palette[3 * index + 1], h.palette[3 * index + 2]);
}

// Colour of pixel x of a row (its planes one after the other).
uint32_t pixelColour(const PcxHeader& h, Layout layout, const uint8_t* row, uint32_t x) {
  const size_t plane = h.bytesPerLine;
  if (layout == Layout::Rgb24) return rgb(row[x], row[plane + x], row[2 * plane + x]);
  unsigned index = 0;
  for (unsigned p = 0; p < 4; ++p)
    if (row[p * plane + x / 8] & (0x80 >> (x % 8))) index |= 1u << p;
  return paletteColour(h, index);
}

int32_t readLe32(const uint8_t* at) {
  return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24);
}

int32_t readLe16(const uint8_t* at) { return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8); }

class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Closes now; false when the close failed.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Writes header and rows; false on any write error.
bool writePcx(int fd, const PcxImage& pcx) {
  uint8_t header[PCX_HEADER_SIZE];
  headerToBytes(pcx.header, header);
  if (writeFully(fd, header, sizeof header) != sizeof header) return false;
  const size_t rowBytes = size_t(pcx.header.bytesPerLine) * pcx.header.planes;
  const uint32_t height = heightOf(pcx.header);
  std::vector<uint8_t> out;
  out.reserve(kIoChunk + 2 * rowBytes);
  for (uint32_t y = 0; y < height; ++y) {
    encodeRow(pcx.bits + y * rowBytes, rowBytes, out);
    if (out.size() >= kIoChunk || y + 1 == height) {
      if (writeFully(fd, out.data(), out.size()) != out.size()) return false;
      out.clear();
    }
  }
  return true;
}

// Reads header and pixels of an open file into `pcx`: the statuses of
// ImgPcxToMem.
int16_t readPcx(int fd, PcxImage& pcx) {
  uint8_t bytes[PCX_HEADER_SIZE];
  if (readFully(fd, bytes, sizeof bytes) != int64_t(sizeof bytes)) return IMG_PCX_NOT_PCX;
  headerFromBytes(bytes, pcx.header);
  PCX_UpdateExtraFields(&pcx);
  const PcxHeader& h = pcx.header;
  if (h.manufacturer != PCX_MANUFACTURER) return IMG_PCX_NOT_PCX;
  if (layoutOf(h) == Layout::Other) return IMG_PCX_UNSUPPORTED;
  // A header whose rows cannot hold its width, whose size is out of reach
  // or larger than the rest of the file could code, is not a picture we
  // can read whole.
  const uint32_t width = widthOf(h);
  const uint32_t height = heightOf(h);
  const uint64_t size = pixelBytes(h);
  struct stat st {};
  const uint64_t coded =
      ::fstat(fd, &st) == 0 && st.st_size > PCX_HEADER_SIZE ? uint64_t(st.st_size) - PCX_HEADER_SIZE : 0;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || size == 0 ||
      uint64_t(h.bytesPerLine) * 8 < uint64_t(width) * h.bitsPerPixel || size > coded * kLongestRun)
    return IMG_PCX_UNSUPPORTED;
  if (PCX_GetMemory(&pcx) == 0) return IMG_PCX_NO_MEMORY;
  RowDecoder decoder(pcx.bits, size);
  std::vector<uint8_t> chunk(kIoChunk);
  while (!decoder.full()) {
    const int64_t n = readFully(fd, chunk.data(), chunk.size());
    if (n <= 0) break;
    decoder.feed(chunk.data(), size_t(n));
  }
  if (!decoder.full()) {
    PCX_FreeMemory(&pcx);
    return IMG_PCX_UNSUPPORTED;
  }
  return IMG_PCX_OK;
}

}  // namespace

ZK_API PcxImage* PCX_Construct(PcxImage* pcx) {
  if (pcx != nullptr) {
    pcx->file = -1;
    pcx->pixels = 0;
    pcx->bits = nullptr;
  }
  return pcx;
}

ZK_API void PCX_Destruct(PcxImage* pcx) { PCX_FreeMemory(pcx); }

ZK_API void PCX_FreeMemory(PcxImage* pcx) {
  if (pcx == nullptr || pcx->pixels == 0) return;
  MemFree(pcx->pixels);  // also when locked
  pcx->pixels = 0;
  pcx->bits = nullptr;
}

ZK_API void PCX_UpdateExtraFields(PcxImage* pcx) {
  if (pcx == nullptr) return;
  pcx->width = uint16_t(pcx->header.xMax - pcx->header.xMin + 1);
  pcx->height = uint16_t(pcx->header.yMax - pcx->header.yMin + 1);
}

ZK_API int32_t PCX_GetMemory(PcxImage* pcx) {
  if (pcx == nullptr) return 0;
  PCX_FreeMemory(pcx);
  const uint64_t size = pixelBytes(pcx->header);
  if (size == 0) return 0;
  const uint32_t block = MemAlloc(uint32_t(size));
  if (block == 0) return 0;
  auto* bits = static_cast<uint8_t*>(MemLock(block));
  if (bits == nullptr) {
    MemFree(block);
    return 0;
  }
  std::memset(bits, 0, size_t(size));
  pcx->pixels = block;
  pcx->bits = bits;
  return 1;
}

ZK_API int32_t PCX_InitHeader(PcxImage* pcx, uint16_t width, uint16_t height) {
  if (pcx == nullptr) return 0;
  PcxHeader& h = pcx->header;
  std::memset(&h, 0, sizeof h);
  h.manufacturer = PCX_MANUFACTURER;
  h.version = kWrittenVersion;
  h.encoding = kRunLength;
  h.bitsPerPixel = 8;
  h.xMax = uint16_t(width - 1);
  h.yMax = uint16_t(height - 1);
  h.hRes = kResolutionX;
  h.vRes = kResolutionY;
  h.planes = 3;
  h.bytesPerLine = uint16_t((uint32_t(width) + 1) & ~1u);
  PCX_UpdateExtraFields(pcx);
  if (width == 0 || height == 0) {
    PCX_FreeMemory(pcx);
    return 0;
  }
  return PCX_GetMemory(pcx);
}

ZK_API void PCX_PicToMem(PcxImage* pcx, ZkDc* dc, int16_t progressStep, int32_t* progressCounter) {
  if (pcx == nullptr || dc == nullptr || layoutOf(pcx->header) != Layout::Rgb24 || !rowsFit(*pcx)) return;
  const PcxHeader& h = pcx->header;
  const size_t plane = h.bytesPerLine;
  const uint32_t width = widthOf(h);
  const uint32_t height = heightOf(h);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = pcx->bits + y * plane * 3;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t c = dc->getPixel(int32_t(x), int32_t(y));
      row[x] = uint8_t(c);
      row[plane + x] = uint8_t(c >> 8);
      row[2 * plane + x] = uint8_t(c >> 16);
    }
    progress(progressStep, progressCounter);
  }
  std::memcpy(pcx->header.palette, kStandardPalette, sizeof kStandardPalette);
}

ZK_API void PCX_MemToPic(PcxImage* pcx, ZkDc* dc, int16_t progressStep, int32_t* progressCounter) {
  if (pcx == nullptr || dc == nullptr) return;
  const PcxHeader& h = pcx->header;
  const Layout layout = rowsFit(*pcx) ? layoutOf(h) : Layout::Other;
  const uint32_t width = widthOf(h);
  const uint32_t height = heightOf(h);
  if (width == 0 || height == 0) return;
  const size_t rowBytes = size_t(h.bytesPerLine) * h.planes;
  // Filling the background first leaves single-pixel calls only for the
  // pixels that differ from the first one.
  const uint32_t background = layout == Layout::Other ? 0 : pixelColour(h, layout, pcx->bits, 0);
  dc->fillRect({0, 0, int32_t(width) - 1, int32_t(height) - 1}, background);
  if (layout == Layout::Other) return;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = pcx->bits + y * rowBytes;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t c = pixelColour(h, layout, row, x);
      if (c != background) dc->setPixel(int32_t(x), int32_t(y), c);
    }
    progress(progressStep, progressCounter);
  }
}

ZK_API int16_t ImgGetFileInfo(const char* path, ImageFileInfo* info) {
  if (path == nullptr || info == nullptr) return IMG_INFO_CANNOT_OPEN;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IMG_INFO_CANNOT_OPEN;
  FileCloser closer(fd);
  uint8_t bytes[PCX_HEADER_SIZE] = {};
  const int64_t got = readFully(fd, bytes, sizeof bytes);
  if (got < 2) return IMG_INFO_TOO_SHORT;
  if (bytes[0] == PCX_MANUFACTURER) {
    if (got != int64_t(sizeof bytes)) return IMG_INFO_TOO_SHORT;
    PcxHeader h;
    headerFromBytes(bytes, h);
    info->kind = IMG_FILE_PCX;
    info->width = int32_t(h.xMax) - int32_t(h.xMin) + 1;
    info->height = int32_t(h.yMax) - int32_t(h.yMin) + 1;
    return IMG_INFO_KNOWN;
  }
  if (bytes[0] != 'B' || bytes[1] != 'M') return IMG_INFO_UNKNOWN;
  // Both headers end inside the bytes read.
  static_assert(kBmpInfoHeaderEnd <= PCX_HEADER_SIZE);
  const bool core = got >= kBmpHeaderSizeAt + 4 && readLe32(bytes + kBmpHeaderSizeAt) == kBmpCoreHeaderSize;
  if (got < (core ? kBmpCoreHeaderEnd : kBmpInfoHeaderEnd)) return IMG_INFO_TOO_SHORT;
  info->kind = IMG_FILE_BMP;
  if (core) {
    info->width = readLe16(bytes + kBmpWidthAt);
    info->height = readLe16(bytes + kBmpCoreHeightAt);
  } else {
    info->width = readLe32(bytes + kBmpWidthAt);
    info->height = readLe32(bytes + kBmpHeightAt);
  }
  return IMG_INFO_KNOWN;
}

ZK_API int16_t ImgDcToPcx(const char* path, ZkDc* dc, int16_t width, int16_t height, int16_t progressStep,
                          int32_t* progressCounter) {
  if (width <= 0 || height <= 0) return IMG_PCX_NO_MEMORY;
  PcxImage pcx{};
  PCX_Construct(&pcx);
  if (PCX_InitHeader(&pcx, uint16_t(width), uint16_t(height)) == 0) return IMG_PCX_NO_MEMORY;
  PCX_PicToMem(&pcx, dc, progressStep, progressCounter);
  int16_t result = IMG_PCX_WRITE_FAILED;
  // The picture is written beside the old file and takes its place only
  // when it was written whole.
  zk::replace::Replacement replacement;
  const int fd = path != nullptr ? zk::replace::createReplacement(path, replacement) : -1;
  if (fd >= 0) {
    bool written = false;
    pcx.file = fd;
    FileCloser closer(fd);
    try {
      written = writePcx(fd, pcx) && ::fsync(fd) == 0;
    } catch (...) {
      result = IMG_PCX_NO_MEMORY;
    }
    written = closer.close() && written;
    pcx.file = -1;
    if (zk::replace::putReplacementInPlace(replacement, written)) result = IMG_PCX_OK;
  }
  PCX_Destruct(&pcx);
  return result;
}

ZK_API int16_t ImgPcxToMem(const char* path, int16_t* width, int16_t* height) {
  // A picture read before and never drawn is let go, not leaked.
  PCX_FreeMemory(&gHeld);
  if (path == nullptr) return IMG_PCX_NOT_PCX;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IMG_PCX_NOT_PCX;
  FileCloser closer(fd);
  gHeld.file = fd;
  int16_t result;
  try {
    result = readPcx(fd, gHeld);
  } catch (...) {
    PCX_FreeMemory(&gHeld);
    result = IMG_PCX_NO_MEMORY;
  }
  gHeld.file = -1;
  if (result == IMG_PCX_OK) {
    if (width != nullptr) *width = int16_t(gHeld.width);
    if (height != nullptr) *height = int16_t(gHeld.height);
  }
  return result;
}

ZK_API void ImgMemToDc(ZkDc* dc, int16_t progressStep, int32_t* progressCounter) {
  if (gHeld.pixels == 0) return;
  PCX_MemToPic(&gHeld, dc, progressStep, progressCounter);
  PCX_FreeMemory(&gHeld);
}
