#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "files/paths/file_helpers.h"
#include "files/pictures/bmp_info_header.h"
#include "files/pictures/bmp_rows.h"
#include "files/pictures/bmp_run_length.h"
#include "files/pictures/pcx_trailer.h"
#include "files/pictures/picture_files.h"
#include "files/texts/files_text_ids.h"
#include "screen/data/screen_records.h"
#include "screen/screen_file_face.h"
#include "screen/views/screen_form.h"
#include "screen/views/screen_window.h"
#include "services/core/binding/libraries.h"
#include "services/core/binding/zkpict_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

enum class PictureKind { kBmp, kPcx };

// A trailer's block gives its length in four digits, so it lies within
// this many bytes of the end.
constexpr qint64 kTrailerTail = 9999 + 8;
constexpr int32_t kLargestSide = 32767;
// The file header and the largest bitmap header's fields that size the rows.
constexpr qint64 kBmpHeadBytes = 54;

TextId unreadable(PictureKind kind) {
  return kind == PictureKind::kBmp ? files_text::kBmpNotRead : files_text::kPcxNotRead;
}

// The bitmap read before any window is sized for it: a header that claims
// more rows than the file holds is refused without reading, and a picture
// too large for the loader leaves no window. The toolkit reads it, except
// run-length coded rows and the headers its reader does not know. It is
// handed the very bytes whose rows were found to fit: rows it cannot read
// it leaves as the memory held them. `whole` turns false for run-length
// coded rows that the file cuts short.
std::optional<QImage> readBmp(const QString& path, bool& whole) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (!BmpRowsFitFile(file.read(kBmpHeadBytes), file.size())) return std::nullopt;
  QImage image;
  try {
    file.seek(0);
    const QByteArray bytes = file.readAll();
    if (!BmpRowsFitFile(bytes, bytes.size())) return std::nullopt;
    if (BmpIsRunLength(bytes)) {
      std::optional<BmpRunLengthPicture> decoded = BmpRunLengthRead(bytes);
      if (!decoded) return std::nullopt;
      image = std::move(decoded->image);
      whole = decoded->whole;
    } else if (BmpHasMaskHeader(bytes)) {
      const std::optional<QByteArray> info = BmpInInfoLayout(bytes);
      if (!info || !image.loadFromData(*info, "BMP")) return std::nullopt;
    } else if (!image.loadFromData(bytes, "BMP")) {
      return std::nullopt;
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  if (image.width() > kLargestSide || image.height() > kLargestSide) return std::nullopt;
  // A palette shorter than its pixels' indices leaves the indices past it
  // without a colour; drawn as they stand, they take whatever lies after the
  // palette in memory, another colour at each open. They show black.
  if (image.colorCount() > 0 && image.depth() <= 8 && image.colorCount() < (1 << image.depth())) {
    QList<QRgb> colours = image.colorTable();
    colours.resize(qsizetype{1} << image.depth(), qRgb(0, 0, 0));
    image.setColorTable(colours);
  }
  return image;
}

bool loadBmp(const QImage& image, PictureBox& box) {
  PbSetSizePixels(box, static_cast<int16_t>(image.width()), static_cast<int16_t>(image.height()));
  if (box.picture().size() != image.size()) return false;
  PictureDc dc(box);
  dc.painter().drawImage(0, 0, image);
  return true;
}

// The picture the library holds goes with a draw into nothing.
void dropHeldPcx() {
  PictureBox none;
  PictureDc dc(none);
  libzkpict::ImgMemToDc(&dc.dc(), 0, nullptr);
}

// The picture read into the library's hold before any window is sized for
// it: a header whose rows the file cannot code is refused there.
std::optional<QSize> readPcx(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int16_t width = 0;
  int16_t height = 0;
  if (libzkpict::ImgPcxToMem(name.constData(), &width, &height) != IMG_PCX_OK) return std::nullopt;
  return QSize(width, height);
}

bool loadPcx(const QSize& size, PictureBox& box, int32_t background) {
  PbSetSizePixels(box, static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height()));
  if (box.picture().size() != size) {
    dropHeldPcx();
    return false;
  }
  box.setBackColour(static_cast<uint32_t>(background));
  PbClear(box);
  ProgressStart(size.height());
  int32_t progress = 0;
  {
    PictureDc dc(box);
    libzkpict::ImgMemToDc(&dc.dc(), 1, &progress);
  }
  ProgressStop();
  return true;
}

// The trailer's lines into the window's description; a frame along the
// picture's edges in the colour just inside them.
void takeTrailer(const QString& path, int16_t n, PictureBox& box) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const qint64 size = file.size();
  const qint64 tail = std::min(size, kTrailerTail);
  if (!file.seek(size - tail)) return;
  const std::optional<QByteArray> text = PcxTrailerText(file.read(tail));
  if (!text) return;
  DescrUnpack(n, *text);
  int16_t count = WindowDescrLineCount(n);
  while (count > 0 && WindowDescrLine(n, count).trimmed().isEmpty()) --count;
  if (text->isEmpty()) count = 0;
  WindowDescrLineCountStore(count, n);
  WindowDescrShownStore(count > 0, n);
  const QImage& picture = box.picture();
  if (picture.width() < 2 || picture.height() < 2) return;
  PictureDc dc(box);
  const uint32_t edge = dc->getPixel(1, 1);
  dc->setPen(edge, 1);
  dc->setNullBrush();
  dc->rectangle(ZkRect{0, 0, picture.width() - 1, picture.height() - 1});
}

FileRead openPicture(const QString& path, PictureKind kind) {
  if (!libcheck::LangCheckLibrary(binding::zkpictFile.fileName)) return FileRead::kNone;
  const QByteArray name = QFile::encodeName(path);
  ImageFileInfo info{};
  const bool known = libzkpict::ImgGetFileInfo(name.constData(), &info) == IMG_INFO_KNOWN;
  // A bitmap stored top-down gives its height negative.
  const int64_t height = info.height < 0 ? -int64_t{info.height} : int64_t{info.height};
  if (!known || info.width < 1 || height < 1 || info.width > kLargestSide || height > kLargestSide) {
    FileShowNameMsg(unreadable(kind), path);
    return FileRead::kNone;
  }
  // Read before the window is made, so that no window is sized for a
  // picture that cannot be had.
  std::optional<QImage> bmp;
  std::optional<QSize> pcx;
  bool whole = true;
  if (kind == PictureKind::kBmp ? !(bmp = readBmp(path, whole)) : !(pcx = readPcx(path))) {
    FileShowNameMsg(unreadable(kind), path);
    return FileRead::kNone;
  }
  const QSize size = bmp ? bmp->size() : *pcx;
  bool pcxDrawn = false;
  OpenDocument open =
      ScrOpenDocument(kSourcePictureFile, kind == PictureKind::kBmp ? QStringLiteral("ImgOpenBmp")
                                                                    : QStringLiteral("ImgOpenPcx"));
  const QSize shown = WindowGraphSizeOnDisplay(size);
  open.geometry =
      WindowGeometryMake(kGeometryNotSet, kGeometryNotSet, 0, 0, 0, 0, shown.width(), shown.height());
  // Read from a file, but stored in no container.
  open.markModified = false;
  open.fill = [&](WindowId window) {
    const int16_t n = window.value();
    ScreenRecord& record = *ScrRecordOf(n);
    MfSc* form = ScrFormOf(n);
    if (form == nullptr) return false;
    record.type = SCR_TYPE_PICTURE;
    WindowStatusText(n, files_text::kLoading);
    const QFileInfo file(path);
    record.date = file.exists() ? ClockDayNumber(file.lastModified()) : ClockDayNumber(ClockNow());
    PictureBox& box = *form->PbDefGraph;
    pcxDrawn = pcx.has_value();
    const bool loaded = bmp ? loadBmp(*bmp, box) : loadPcx(*pcx, box, record.colBg);
    if (!loaded) {
      FileShowNameMsg(unreadable(kind), path);
      return false;
    }
    if (kind == PictureKind::kPcx) takeTrailer(path, n, box);
    ScrReadPictureColours(n);
    return true;
  };
  const bool opened = WindowOpenDocument(open).window.value() != 0;
  // An open that ended before the fill (the user kept the oldest window)
  // leaves the picture held.
  if (pcx && !pcxDrawn) dropHeldPcx();
  if (!opened) return FileRead::kNone;
  // A picture cut short stands as far as the file holds it; the rest is
  // no part of it, so no save may take the file's place unasked.
  if (!whole) {
    FileShowNameMsg(files_text::kBmpCutShort, path);
    return FileRead::kPart;
  }
  return FileRead::kWhole;
}

}  // namespace

FileRead ImgOpenBmp(const QString& path) { return openPicture(path, PictureKind::kBmp); }

FileRead ImgOpenPcx(const QString& path) { return openPicture(path, PictureKind::kPcx); }

}  // namespace zk
