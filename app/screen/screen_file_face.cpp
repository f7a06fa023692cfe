#include "screen/screen_file_face.h"

#include <algorithm>
#include <array>

#include "screen/data/screen_records.h"
#include "screen/hpgl/hgl_load.h"
#include "screen/views/hgl_draw.h"
#include "screen/views/screen_draw.h"
#include "screen/views/screen_form.h"
#include "screen/views/screen_window.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zkpict_exports.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/clock/clock.h"
#include "services/ui/progress/progress.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The base graph width of a screen window shown wide.
constexpr int32_t kWideScreenWidth = 336;

// The source of windows made from sheet sections.
constexpr int16_t kSheetSource = 253;
constexpr int32_t kLargestSide = 32767;
// A printer dump is a square page of this side; a page without grey has no
// middle colour.
constexpr int16_t kDumpSide = 240;
constexpr int32_t kNoMidColour = -1;

// Colours 1 to 7 of a screen section: HPGL drawings keep their pens, pages
// and pictures their middle and foreground colours.
std::array<int32_t, ZKS_COLOURS> sheetColours(const ScreenRecord& r) {
  if (r.type == SCR_TYPE_HPGL) {
    return {r.colBg,         r.colTx,         r.penColours[0], r.penColours[1],
            r.penColours[2], r.penColours[3], r.penColours[4]};
  }
  return {r.colBg, r.colTx, r.colMg, r.colFg, 0, 0, 0};
}

void takeColours(ScreenRecord& r, const std::array<int32_t, ZKS_COLOURS>& c) {
  r.colBg = c[0];
  r.colTx = c[1];
  if (r.type == SCR_TYPE_HPGL || r.type == SCR_TYPE_PICTURE) {
    std::copy(c.begin() + 2, c.end(), r.penColours);
  } else {
    r.colMg = c[2];
    r.colFg = c[3];
  }
}

int16_t writePages(ZkFile& file, ScreenRecord& r) {
  const int16_t first = std::clamp<int16_t>(r.firstPage, 0, SCR_PAGES - 1);
  const int16_t last = std::min<int32_t>(first + r.pageCount, SCR_PAGES);
  for (int16_t page = first; page < last; ++page) {
    if (const int16_t rc = libzksheet::ZksSvZk(&file, &r.pages[page])) return rc;
  }
  return ZKS_OK;
}

int16_t writePicture(ZkFile& file, int16_t n) {
  MfSc* form = ScrFormOf(n);
  if (form == nullptr) return ZKS_ERR_WRITE;
  PictureBox& box = *form->PbDefGraph;
  const QImage& picture = box.picture();
  if (picture.width() < 1 || picture.height() < 1 || picture.width() > kLargestSide ||
      picture.height() > kLargestSide)
    return ZKS_ERR_WRITE;
  int32_t progress = 0;
  PictureDc dc(box);
  return libzksheet::ZksSavehDcToPcx(&file, &dc.dc(), static_cast<int16_t>(picture.width()),
                                     static_cast<int16_t>(picture.height()), 1, &progress);
}

// Pages read until one is absent; the section's current page kept inside
// them.
int16_t readPages(ZkFile& file, ScreenRecord& r) {
  int16_t count = 0;
  for (; count < SCR_PAGES; ++count) {
    const int16_t rc = libzksheet::ZksRdZk(&file, &r.pages[count], count);
    if (rc == ZKS_ABSENT) break;
    if (rc != ZKS_OK) return rc;
  }
  if (count == 0) return ZKS_ABSENT;
  r.type = SCR_TYPE_SCREEN;
  r.pageCount = count;
  r.firstPage = 0;
  int16_t current = 0;
  if (libzksheet::ZksRdRgIdAct(&file, &current) != ZKS_OK) current = 0;
  r.currentPage = std::clamp<int16_t>(current, 0, static_cast<int16_t>(count - 1));
  int16_t mode = 0;
  int16_t choice = 0;
  if (libzksheet::ZksRdPalettes(&file, &mode, &choice, &r.palettes[0], &r.palettes[1]) == ZKS_OK) {
    r.paletteMode = mode;
    r.paletteChoice = choice;
  }
  return ZKS_OK;
}

// Pages an older producer kept as the instrument printed them: one band set
// per page, a second one on grey instruments. The band records are read as
// they stand; a set the converter does not take whole is damage.
int16_t readPrinterDumps(ZkFile& file, ScreenRecord& r) {
  int16_t count = 0;
  for (; count < SCR_PAGES; ++count) {
    ElemsHandle first = 0;
    const int16_t rc = libzksheet::ZksRdEps1(&file, &first, count);
    if (rc == ZKS_ABSENT) break;
    if (rc != ZKS_OK) return rc;
    ElemsHandle second = 0;
    const int16_t secondRc = libzksheet::ZksRdEps2(&file, &second, count);
    ScreenPage& page = r.pages[count];
    libzkbase::GenElemsFree(&page.pixels);
    if (secondRc == ZKS_OK) {
      libzkpict::ImgEpsBgwToZk(first, second, &page.pixels);
      page.colourMode = SCR_PAGE_THREE_COLOURS;
    } else {
      libzkpict::ImgEpsBwToZk(first, &page.pixels);
      page.colourMode = SCR_PAGE_TWO_COLOURS;
      r.colMg = kNoMidColour;
    }
    libzkbase::GenElemsFree(&first);
    libzkbase::GenElemsFree(&second);
    if (secondRc != ZKS_OK && secondRc != ZKS_ABSENT) return secondRc;
    if (page.pixels == 0) return ZKS_ERR_FORMAT;
    page.width = kDumpSide;
    page.height = kDumpSide;
  }
  if (count == 0) return ZKS_ABSENT;
  r.type = SCR_TYPE_SCREEN;
  r.pageCount = count;
  r.firstPage = 0;
  r.currentPage = 0;
  r.paletteMode = 0;
  r.paletteChoice = 0;
  return ZKS_OK;
}

int16_t readHpgl(ZkFile& file, ScreenRecord& r, int16_t n) {
  ElemsHandle text = 0;
  int32_t length = 0;
  const int16_t rc = libzksheet::ZksRdHgl(&file, &text, &length);
  if (rc != ZKS_OK) return rc;
  // The record's drawing is the block itself, which must hold the length.
  if (length < 0 || static_cast<uint32_t>(length) > libzkbase::MemSize(text)) {
    libzkbase::GenElemsFree(&text);
    return ZKS_ERR_FORMAT;
  }
  r.type = SCR_TYPE_HPGL;
  r.hpglText = text;
  r.hpglLength = length;
  WindowShownSet(true, n);
  return ScDrawHgl(n) ? ZKS_OK : ZKS_ERR_FORMAT;
}

int16_t readPicture(ZkFile& file, ScreenRecord& r, int16_t n) {
  MfSc* form = ScrFormOf(n);
  if (form == nullptr) return ZKS_ERR_READ;
  int16_t width = 0;
  int16_t height = 0;
  if (const int16_t rc = libzksheet::ZksLoadPcxToMem(&file, &width, &height)) return rc;
  PictureBox& box = *form->PbDefGraph;
  PbSetSizePixels(box, width, height);
  if (box.picture().width() != width || box.picture().height() != height) return ZKS_ERR_MEMORY;
  r.type = SCR_TYPE_PICTURE;
  box.setBackColour(static_cast<uint32_t>(r.colBg));
  PbClear(box);
  int32_t progress = 0;
  {
    PictureDc dc(box);
    libzksheet::ZksLoadhDCFromMem(&file, &dc.dc(), 1, &progress);
  }
  ProgressStep(progress);
  ScrReadPictureColours(n);
  return ZKS_OK;
}

// The section's content into the window's record: a picture, an HPGL
// drawing or instrument pages, the first present.
int16_t readContent(ZkFile& file, int16_t n) {
  ScreenRecord& r = *ScrRecordOf(n);
  int16_t source = 0;
  if (libzksheet::ZksRdSource(&file, &source) == ZKS_OK) r.screenRegister = source;
  double date = 0;
  r.date = libzksheet::ZksRdDateTime(&file, &date) == ZKS_OK && date != 0 ? date : ClockDayNumber(ClockNow());
  int16_t instrument = 0;
  if (libzksheet::ZksRdInstrument(&file, &instrument) != ZKS_OK) instrument = 0;
  WindowInstrumentSet(instrument, n);
  std::array<int32_t, ZKS_COLOURS> colours{};
  const bool haveColours = libzksheet::ZksRdColors(&file, colours.data()) == ZKS_OK;
  if (libzksheet::ZksSectType(&file) == ZKS_SECT_PICTURE) {
    r.type = SCR_TYPE_PICTURE;
    if (haveColours) takeColours(r, colours);
    return readPicture(file, r, n);
  }
  int16_t rc = readHpgl(file, r, n);
  if (rc == ZKS_ABSENT) rc = readPages(file, r);
  if (rc == ZKS_ABSENT) rc = readPrinterDumps(file, r);
  if (rc == ZKS_OK && haveColours) takeColours(r, colours);
  // A screen saved wide kept the wide base width; the flag is the window's
  // own, so the default of new windows stays as it was.
  WindowGeometry geometry{};
  if (rc == ZKS_OK && libzksheet::ZksRdWinPos(&file, &geometry) == ZKS_OK)
    r.wide = geometry.baseGraphWidth == kWideScreenWidth ? -1 : 0;
  if (rc == ZKS_OK) ScrTakeImageSize(n);
  return rc;
}

}  // namespace

QStringList ScreenFileFace::openedTypes() { return {QStringLiteral("HGL")}; }

int16_t ScreenFileFace::openFile(const QString& path) { return HglLoadFile(path); }

FileSection ScreenFileFace::section(int16_t) { return FileSection::kSheet; }

int16_t ScreenFileFace::sheetType(int16_t n) {
  if (ScrRecordOf(n) == nullptr) return 0;
  return ScrType(n) == SCR_TYPE_PICTURE ? ZKS_SECT_PICTURE : ZKS_SECT_SCREEN;
}

bool ScreenFileFace::readsSheetType(int16_t type) {
  return type == ZKS_SECT_SCREEN || type == ZKS_SECT_PICTURE;
}

int16_t ScreenFileFace::sheetSource(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r ? r->screenRegister : int16_t{0};
}

int32_t ScreenFileFace::sheetPictureRows(int16_t n) {
  const MfSc* form = ScrFormOf(n);
  if (ScrRecordOf(n) == nullptr || ScrType(n) != SCR_TYPE_PICTURE || form == nullptr) return 0;
  return form->PbDefGraph->picture().height();
}

int16_t ScreenFileFace::sheetWrite(int16_t n, ZkFile& file) {
  ScreenRecord* r = ScrRecordOf(n);
  if (r == nullptr) return ZKS_ERR_WRITE;
  // The window settings the files wrote for every kind take what only a
  // screen has: its seven colours, palettes and current page.
  std::array<int32_t, ZKS_COLOURS> colours = sheetColours(*r);
  if (const int16_t rc = libzksheet::ZksSvColors(&file, colours.data())) return rc;
  if (r->type == SCR_TYPE_SCREEN) {
    if (const int16_t rc = libzksheet::ZksSvPalettes(&file, r->paletteMode, r->paletteChoice, &r->palettes[0],
                                                     &r->palettes[1]))
      return rc;
    if (const int16_t rc =
            libzksheet::ZksSvRgIdAct(&file, static_cast<int16_t>(r->currentPage - r->firstPage)))
      return rc;
    // The base width tells a reader whether the pages were shown wide.
    WindowGeometry geometry = WindowGeometryGet(n);
    geometry.baseGraphWidth = ScrImageWidth(n);
    if (const int16_t rc = libzksheet::ZksSvWinPos(&file, &geometry)) return rc;
  }
  switch (r->type) {
    case SCR_TYPE_HPGL:
      return libzksheet::ZksSvHgl(&file, r->hpglText, r->hpglLength);
    case SCR_TYPE_PICTURE:
      return writePicture(file, n);
    case SCR_TYPE_SCREEN:
      return writePages(file, *r);
    default:
      return ZKS_ERR_WRITE;
  }
}

int16_t ScreenFileFace::sheetLoad(ZkFile& file, int16_t& status) {
  status = ZKS_OK;
  OpenDocument open = ScrOpenDocument(kSheetSource, QStringLiteral("ZksLoadSections"));
  // Whether it is stored in the current file is the sheet loader's to say.
  open.markModified = false;
  // Drawn once the loader has read its settings and placed it.
  open.shownByLoader = true;
  // A section that cannot be read leaves no window: the open ones stay as
  // they were.
  open.fill = [&](WindowId window) {
    status = readContent(file, window.value());
    return status == ZKS_OK;
  };
  const int16_t n = WindowOpenDocument(open).window.value();
  if (n == 0 && status == ZKS_OK) status = ZKS_ERR_READ;
  return n;
}

void ScrReadPictureColours(int16_t n) {
  ScreenRecord* record = ScrRecordOf(n);
  MfSc* form = ScrFormOf(n);
  if (record == nullptr || form == nullptr) return;
  PictureBox& box = *form->PbDefGraph;
  int32_t colours[3] = {-1, -1, -1};
  int16_t found = 0;
  {
    PictureDc dc(box);
    found = libzkpict::ImgGetColors(&dc.dc(), box.picture().width(), box.picture().height(), colours);
  }
  record->coloursKnown = found == 2 || found == 3 ? -1 : 0;
  record->colBg = colours[0];
  record->colFg = colours[1];
  record->colTx = colours[1];
  record->colMg = found >= 3 ? colours[2] : -1;
}

}  // namespace zk
