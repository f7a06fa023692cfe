// The exports of the picture record: a surface written as a 24-bit PCX
// image into the current section, and read back into the state's picture
// work record until it is drawn.
#include <algorithm>

#include "pcx_record.h"
#include "sheet_walk.h"
#include "zksheet.h"

using namespace zk::sheet;

namespace {

constexpr int32_t kBufferSize = 512;  // rows go to and from the file in pieces of this size

// Appends bytes at a position through a buffer; the first failure sticks.
class BufferedWriter {
 public:
  BufferedWriter(Sheet& sheet, int64_t at) : sheet_(sheet), at_(at) {}
  void put(unsigned char byte) {
    buffer_[used_++] = byte;
    if (used_ == kBufferSize) flush();
  }
  void flush() {
    if (status_ == 0 && used_ > 0) status_ = sheet_.write(at_, buffer_, used_);
    at_ += used_;
    used_ = 0;
  }
  int16_t status() const { return status_; }
  int64_t at() const { return at_; }

 private:
  Sheet& sheet_;
  int64_t at_;
  unsigned char buffer_[kBufferSize];
  int32_t used_ = 0;
  int16_t status_ = 0;
};

// Header and rows as the record's content, appended to the current section;
// its length is known only at the end.
int16_t writePicture(Sheet& sheet, const PcxImage& pcx) {
  int64_t content;
  uint32_t existing;
  // One picture per section: an empty record left by a failed write would
  // otherwise be "replaced in place" by bytes running over what follows it.
  int16_t status = findRecord(sheet, kRecPicture, 0, content, existing);
  if (status == 0) return ZKS_ERR_LENGTH;
  if (status != ZKS_ABSENT) return status;
  if ((status = reserveRecord(sheet, kRecPicture, 0, content)) != 0) return status;

  BufferedWriter out(sheet, content);
  unsigned char header[pcx::kHeaderSize];
  pcx::headerToBytes(pcx.header, header);
  for (unsigned char byte : header) out.put(byte);
  const std::size_t rowBytes = std::size_t{pcx.header.planes} * pcx.header.bytesPerLine;
  for (uint32_t y = 0; y < pcx.height && out.status() == 0; ++y) {
    pcx::encodeRow(pcx.bits + y * rowBytes, rowBytes, [&](unsigned char byte) { out.put(byte); });
  }
  out.flush();
  if (out.status() != 0) return out.status();

  const int64_t size = out.at() - content;
  if (size < 0 || size > UINT32_MAX || growSectionLength(sheet, size) != 0 ||
      sheet.writeLength(content - (sheet.frame() - 1), static_cast<uint32_t>(size)) != 0)
    return ZKS_ERR_INVALID;
  return 0;
}

// The picture record's header, when it is one this library reads.
int16_t findPicture(Sheet& sheet, PcxHeader& header, int64_t& data, uint32_t& dataLength) {
  int64_t content;
  uint32_t length;
  int16_t status = findRecord(sheet, kRecPicture, 0, content, length);
  if (status != 0) return status;
  if (length < pcx::kHeaderSize) return ZKS_ERR_FORMAT;
  unsigned char bytes[pcx::kHeaderSize];
  if ((status = readContent(sheet, content, bytes, pcx::kHeaderSize)) != 0) return status;
  pcx::headerFromBytes(bytes, header);
  if (pcx::readablePixelBytes(header) == 0) return ZKS_ERR_FORMAT;
  data = content + pcx::kHeaderSize;
  dataLength = length - pcx::kHeaderSize;
  return 0;
}

int16_t decodePicture(Sheet& sheet, PcxImage& picture, int64_t data, uint32_t dataLength) {
  const uint64_t need = pcx::readablePixelBytes(picture.header);
  // Two bytes of code give at most 63 bytes of pixels: a record too short to
  // hold the picture is refused before its block is allocated.
  if (need > 63 * (uint64_t{dataLength} / 2) + dataLength % 2) return ZKS_ERR_FORMAT;
  if (PCX_GetMemory(&picture) == 0 || picture.bits == nullptr || MemSize(picture.pixels) < need)
    return ZKS_ERR_MEMORY;
  pcx::Decoder decoder(picture.bits, need);
  unsigned char buffer[kBufferSize];
  for (uint32_t done = 0; done < dataLength && !decoder.full();) {
    const int32_t n = static_cast<int32_t>(std::min<uint32_t>(kBufferSize, dataLength - done));
    const int16_t status = readContent(sheet, data + done, buffer, static_cast<uint32_t>(n));
    if (status != 0) return status;
    decoder.feed(buffer, static_cast<std::size_t>(n));
    done += static_cast<uint32_t>(n);
  }
  return decoder.full() ? int16_t{0} : int16_t{ZKS_ERR_FORMAT};
}

}  // namespace

ZK_API int16_t ZksSavehDcToPcx(ZkFile* file, ZkDc* dc, int16_t width, int16_t height, int16_t progressStep,
                               int32_t* progressCounter) {
  if (dc == nullptr) return ZKS_ERR_INVALID;
  PcxImage pcx;
  PCX_Construct(&pcx);
  if (width < 1 || height < 1 ||
      PCX_InitHeader(&pcx, static_cast<uint16_t>(width), static_cast<uint16_t>(height)) == 0) {
    PCX_Destruct(&pcx);
    return ZKS_ERR_MEMORY;
  }
  // The surface is read before the state is locked: reading lets window
  // events through, and one of them may close the file.
  PCX_PicToMem(&pcx, dc, progressStep, progressCounter);
  int16_t status = ZKS_ERR_MEMORY;
  {
    Sheet sheet(file);
    if (sheet.ok()) status = writePicture(sheet, pcx);
  }
  PCX_Destruct(&pcx);
  return status;
}

ZK_API int16_t ZksLoadPcxToMem(ZkFile* file, int16_t* width, int16_t* height) {
  Sheet sheet(file);
  if (!sheet.ok()) return ZKS_ERR_MEMORY;
  PcxImage& picture = sheet.state().picture;
  PCX_Destruct(&picture);  // a picture read before and never drawn
  PCX_Construct(&picture);
  int64_t data;
  uint32_t dataLength;
  int16_t status = findPicture(sheet, picture.header, data, dataLength);
  if (status != 0) return status;
  PCX_UpdateExtraFields(&picture);
  if ((status = decodePicture(sheet, picture, data, dataLength)) != 0) {
    PCX_Destruct(&picture);
    return status;
  }
  *width = static_cast<int16_t>(picture.width);
  *height = static_cast<int16_t>(picture.height);
  return 0;
}

ZK_API int16_t ZksRdImgHeight(ZkFile* file) {
  Sheet sheet(file);
  if (!sheet.ok()) return 0;
  PcxHeader header;
  int64_t data;
  uint32_t dataLength;
  if (findPicture(sheet, header, data, dataLength) != 0) return 0;
  return static_cast<int16_t>(header.yMax - header.yMin + 1);
}

ZK_API void ZksLoadhDCFromMem(ZkFile* file, ZkDc* dc, int16_t progressStep, int32_t* progressCounter) {
  // The picture leaves the state before it is drawn: drawing lets window
  // events through, and one of them may close the file.
  PcxImage picture;
  {
    Sheet sheet(file);
    if (!sheet.ok()) return;
    picture = sheet.state().picture;
    PCX_Construct(&sheet.state().picture);
  }
  if (picture.pixels == 0) return;
  if (dc != nullptr) PCX_MemToPic(&picture, dc, progressStep, progressCounter);
  PCX_Destruct(&picture);
}
