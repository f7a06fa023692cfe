#include "files/pictures/bmp_run_length.h"

#include <QImageIOHandler>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "files/pictures/bmp_fields.h"

namespace zk {
namespace {

using bmp::Field;

constexpr int64_t kLargestSide = 32767;
constexpr int kMostColours = 256;
constexpr int kEscape = 0;
constexpr int kEndOfLine = 0;
constexpr int kEndOfBitmap = 1;
constexpr int kDelta = 2;

// The stream's bytes from `at` on; -1 past the file's end.
class Stream {
 public:
  Stream(const QByteArray& bytes, qsizetype at) : bytes_(bytes), at_(at) {}
  int next() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : -1; }

 private:
  const QByteArray& bytes_;
  qsizetype at_;
};

// Writes pixels along the stream's rows; anything outside the picture is
// dropped, and a row is never continued on the next.
class Rows {
 public:
  Rows(QImage& image, bool topDown) : image_(image), topDown_(topDown) { seekRow(0); }
  bool done() const { return row_ >= image_.height(); }
  void nextLine() {
    x_ = 0;
    seekRow(row_ + 1);
  }
  void move(int dx, int dy) {
    x_ = std::min(x_ + dx, image_.width());
    seekRow(row_ + dy);
  }
  void put(int index) {
    if (line_ != nullptr && x_ < image_.width()) line_[x_] = static_cast<uchar>(index);
    x_ = std::min(x_ + 1, image_.width());
  }

 private:
  void seekRow(int row) {
    row_ = std::min(row, image_.height());
    line_ = done() ? nullptr : image_.scanLine(topDown_ ? row_ : image_.height() - 1 - row_);
  }

  QImage& image_;
  bool topDown_;
  int row_ = 0;
  int x_ = 0;
  uchar* line_ = nullptr;
};

// The stream's pixels into `rows`: runs of one byte's pixels, absolute runs
// of pixels one after the other (padded to two bytes), the end of a line, a
// jump right and down, and the end of the bitmap. At 4 bits a byte holds
// two pixels, the high half first. False when the file ends inside the
// stream, before its end-of-bitmap and its last row.
bool decode(Stream& in, Rows& rows, bool fourBits) {
  const auto pixelOf = [fourBits](int byte, int i) {
    return !fourBits ? byte : i % 2 == 0 ? byte >> 4 : byte & 0xF;
  };
  while (!rows.done()) {
    const int count = in.next();
    const int value = in.next();
    if (value < 0) return false;
    if (count != kEscape) {
      for (int i = 0; i < count; ++i) rows.put(pixelOf(value, i));
    } else if (value == kEndOfLine) {
      rows.nextLine();
    } else if (value == kEndOfBitmap) {
      return true;
    } else if (value == kDelta) {
      const int dx = in.next();
      const int dy = in.next();
      if (dy < 0) return false;
      rows.move(dx, dy);
    } else {
      const int bytes = fourBits ? (value + 1) / 2 : value;
      int byte = 0;
      for (int i = 0; i < value; ++i) {
        if (!fourBits || i % 2 == 0) byte = in.next();
        if (byte < 0) return false;
        rows.put(pixelOf(byte, i));
      }
      if (bytes % 2 != 0) in.next();
    }
  }
  return true;
}

}  // namespace

bool BmpIsRunLength(const QByteArray& head) {
  if (head.size() < bmp::kCompressionAt + 4 || Field(head, bmp::kHeaderSizeAt, 4) < bmp::kInfoHeader)
    return false;
  const uint32_t compression = Field(head, bmp::kCompressionAt, 4);
  const uint32_t bits = Field(head, bmp::kBitsAt, 2);
  return (compression == bmp::kRunLength8 && bits == 8) || (compression == bmp::kRunLength4 && bits == 4);
}

std::optional<BmpRunLengthPicture> BmpRunLengthRead(const QByteArray& file) {
  if (!BmpIsRunLength(file) || file.size() < bmp::kInfoEnd) return std::nullopt;
  const int64_t width = static_cast<int32_t>(Field(file, bmp::kWidthAt, 4));
  const int64_t height = static_cast<int32_t>(Field(file, bmp::kHeightAt, 4));
  if (width < 1 || width > kLargestSide || height == 0 || std::abs(height) > kLargestSide)
    return std::nullopt;
  const bool fourBits = Field(file, bmp::kCompressionAt, 4) == bmp::kRunLength4;
  const uint32_t used = Field(file, bmp::kColoursUsedAt, 4);
  const int64_t colours = used != 0 ? used : fourBits ? 16 : 256;
  const int64_t palette = bmp::kFileHeader + int64_t{Field(file, bmp::kHeaderSizeAt, 4)};
  if (colours > kMostColours || palette + 4 * colours > file.size()) return std::nullopt;
  QList<QRgb> table(kMostColours, qRgb(0, 0, 0));
  for (int i = 0; i < colours; ++i) {
    const qsizetype at = palette + 4 * i;
    table[i] = qRgb(static_cast<uint8_t>(file[at + 2]), static_cast<uint8_t>(file[at + 1]),
                    static_cast<uint8_t>(file[at]));
  }
  // The rows start where the header says, but never inside the palette.
  const int64_t start = std::max<int64_t>(Field(file, bmp::kPixelOffsetAt, 4), palette + 4 * colours);
  if (start >= file.size()) return std::nullopt;
  QImage image;
  // The toolkit's own limit, so that a few bytes claiming a huge picture
  // are refused as its reader refuses them.
  if (!QImageIOHandler::allocateImage(QSize(static_cast<int>(width), static_cast<int>(std::abs(height))),
                                      QImage::Format_Indexed8, &image))
    return std::nullopt;
  image.setColorTable(table);
  image.fill(0);
  Stream in(file, start);
  Rows rows(image, height < 0);
  const bool streamEnded = decode(in, rows, fourBits);
  // A file shorter than the pixel bytes its header gives lost its end,
  // whatever the stream draws; one whose header gives none, where the
  // stream runs past the file's end.
  const uint32_t imageSize = Field(file, bmp::kImageSizeAt, 4);
  const bool whole = imageSize != 0
                         ? int64_t{Field(file, bmp::kPixelOffsetAt, 4)} + int64_t{imageSize} <= file.size()
                         : streamEnded;
  return BmpRunLengthPicture{std::move(image), whole};
}

}  // namespace zk
