#include "screen/views/screen_render.h"

#include <cmath>
#include "link/control/fm_remote.h"

#include "link/identity/identity.h"
#include "page/items/item_bands.h"
#include "page/model/page_layout.h"
#include "page/render/item_render.h"
#include "screen/data/screen_records.h"
#include "screen/views/hgl_convert.h"
#include "screen/views/screen_form.h"
#include "screen/views/screen_image.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int16_t kPrintWidthNewGen = 336;
constexpr int16_t kPrintWidth = 256;

PbRect wholeOf(const QImage& image) { return {0, 0, image.width(), image.height()}; }

int16_t printWidth(InstrumentModel model) {
  return InstrIsNewGeneration(model) ? kPrintWidthNewGen : kPrintWidth;
}

// The item's aspect; 1 for an item without one, so nothing divides by 0.
double itemAspect(int16_t item) {
  const double aspect = PrintItemAspect(pageLayout(), item);
  return aspect > 0 && std::isfinite(aspect) ? aspect : 1.0;
}

// A picture file's image as it stands, stretched into the item's graph.
void renderPicture(int16_t n, int16_t item, PictureBox& target, bool print) {
  MfSc* form = ScrFormOf(n);
  if (!form) return;
  const int32_t w = form->PbDefGraph->width();
  const auto h = static_cast<int32_t>(std::lround(std::nearbyint(w / itemAspect(item))));
  const PbRect r = print ? PrintItemGraphRect(target, w, h, item) : PrevDrawItemBands(target, w, h, item);
  const QImage& image = form->PbDefGraph->picture();
  PictureDc dc(target);
  PbDibCopy(dc.painter(), {r.left, r.top, r.right - r.left, r.bottom - r.top}, image, wholeOf(image));
}

// An HPGL drawing converted afresh from the copy and played at the size of
// the area; a failed conversion leaves the area empty.
void renderDrawing(ScreenRecord& drawn, PictureBox& target, const PbRect& area) {
  QByteArray metafile;
  if (HglToMetafile(drawn, metafile) != IMG_HPGL_OK) return;
  PictureBox scratch;
  PbSetSizePixels(scratch, static_cast<int16_t>(area.right), static_cast<int16_t>(area.bottom));
  HglPlayMetafile(metafile, scratch, static_cast<uint32_t>(drawn.colBg));
  const QImage& image = scratch.picture();
  PictureDc dc(target);
  PbDibCopy(dc.painter(), area, image, wholeOf(image));
}

}  // namespace

void ScrRenderImage(int16_t n, PictureBox& target, bool native) {
  MfSc* form = ScrFormOf(n);
  if (!form) return;
  const auto back = static_cast<uint32_t>(WindowBackColor(n));
  const auto fore = static_cast<uint32_t>(WindowTextColor(n));
  // A picture file's window gives the picture itself, at its own size however
  // large its window shows it: a picture larger than the display is shown
  // scaled down, and saved over its file as shown it would replace the
  // picture with a smaller one. Its description still goes under it.
  const bool ownSize = native || ScrIsPicture(n);
  const QImage& source = ownSize ? form->PbDefGraph->picture() : form->PbGraph->picture();
  const int w = source.width();
  const int imageHeight = source.height();
  const int h = native ? imageHeight : DescrHeight(n) + imageHeight;
  PbSetSizePixels(target, static_cast<int16_t>(w), static_cast<int16_t>(h));
  target.setBackColour(back);
  PbClear(target);
  {
    PictureDc dc(target);
    PbDibCopy(dc.painter(), wholeOf(source), source, wholeOf(source));
  }
  if (native || !WindowDescrShown(n)) return;
  target.setForeColour(fore);
  target.setDrawStyle(PbDrawStyle::Dotted);
  {
    PictureDc dc(target);
    dc->moveTo(0, imageHeight);
    dc->lineTo(w, imageHeight);
  }
  target.setDrawStyle(PbDrawStyle::Solid);
  target.setFontName(form->font().family());
  target.setFontSize(form->font().pointSizeF());
  int y = imageHeight + 1;
  for (const QString& line : DescrShownLines(n)) {
    PbTextOut(target, 1, y, line);
    y += DescrLineHeight(n);
  }
}

void ScrRenderForPage(int16_t n, PictureBox& target, const PbRect& rect, bool print) {
  MfSc* form = ScrFormOf(n);
  const ScreenRecord* record = ScrRecordOf(n);
  const PbRect area{rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1};
  if (!form || !record || area.right <= 0 || area.bottom <= 0) return;
  if (record->type != SCR_TYPE_SCREEN && record->type != SCR_TYPE_HPGL) return;
  // Drawn from a copy, so the window's colours stay as they are on every
  // path.
  ScreenRecord drawn = PrintIsColor() ? *record : ScrMonochromeCopy(*record);
  if (record->type == SCR_TYPE_HPGL) {
    renderDrawing(drawn, target, area);
    return;
  }
  const auto model = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  const int16_t width = print ? printWidth(model) : static_cast<int16_t>(form->PbDefGraph->width());
  PictureBox scratch;
  PbSetSizePixels(scratch, width, static_cast<int16_t>(form->PbDefGraph->height()));
  ScrDrawRecordImage(scratch, drawn, WindowInstrumentGet(n), RemoteControlActive());
  const QImage& image = scratch.picture();
  PictureDc dc(target);
  PbDibCopy(dc.painter(), area, image, wholeOf(image));
}

void ScrPrintRender(int16_t n, int16_t item, PictureBox& target) {
  const ScreenRecord* record = ScrRecordOf(n);
  if (!record) return;
  if (record->type == SCR_TYPE_PICTURE) {
    renderPicture(n, item, target, true);
    return;
  }
  int32_t w = 0;
  int32_t h = 0;
  if (record->type == SCR_TYPE_SCREEN) {
    w = printWidth(static_cast<InstrumentModel>(WindowInstrumentGet(n)));
    h = std::lround(std::nearbyint(ScrImageWidth(n) / itemAspect(item)));
  } else if (record->type == SCR_TYPE_HPGL) {
    w = PrintRenderWidth();
    h = PrintRenderHeight();
  }
  ScrRenderForPage(n, target, PrintItemGraphRect(target, w, h, item), true);
}

void ScrPreviewRender(int16_t n, int16_t item, PictureBox& target) {
  const ScreenRecord* record = ScrRecordOf(n);
  MfSc* form = ScrFormOf(n);
  if (!record || !form) return;
  if (record->type == SCR_TYPE_PICTURE) {
    renderPicture(n, item, target, false);
    return;
  }
  const int32_t w = form->PbDefGraph->width();
  const PbRect rect = PrevDrawItemBands(target, w, std::lround(std::nearbyint(w / itemAspect(item))), item);
  ScrRenderForPage(n, target, rect, false);
}

}  // namespace zk
