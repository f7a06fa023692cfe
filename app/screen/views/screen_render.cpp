#include "screen/views/screen_render.h"

#include "link/control/fm_remote.h"
#include "link/identity/identity.h"
#include "screen/data/screen_records.h"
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

}  // namespace

void ScrRenderImage(int16_t n, PictureBox& target, bool native) {
  MfSc* form = ScrFormOf(n);
  if (!form) return;
  const auto back = static_cast<uint32_t>(WindowBackColor(n));
  const auto fore = static_cast<uint32_t>(WindowTextColor(n));
  const int graphHeight = form->PbGraph->height();
  const int w = native ? form->PbDefGraph->width() : form->PbGraph->width();
  const int h = native ? form->PbDefGraph->height() : DescrHeight(n) + graphHeight;
  PbSetSizePixels(target, static_cast<int16_t>(w), static_cast<int16_t>(h));
  target.setBackColour(back);
  PbClear(target);
  const QImage& source = native ? form->PbDefGraph->picture() : form->PbGraph->picture();
  {
    PictureDc dc(target);
    PbDibCopy(dc.painter(), wholeOf(source), source, wholeOf(source));
  }
  if (native || !WindowDescrShown(n)) return;
  target.setForeColour(fore);
  target.setDrawStyle(PbDrawStyle::Dotted);
  {
    PictureDc dc(target);
    dc->moveTo(0, graphHeight);
    dc->lineTo(w, graphHeight);
  }
  target.setDrawStyle(PbDrawStyle::Solid);
  target.setFontName(form->font().family());
  target.setFontSize(form->font().pointSizeF());
  const int16_t lines = WindowDescrLineCount(n);
  for (int16_t i = 0; i < lines; ++i)
    PbTextOut(target, 1, graphHeight + 1 + i * DescrLineHeight(n), WindowDescrLine(n, i));
}

void ScrRenderForPage(int16_t n, QPainter& target, const QRect& area, bool print, bool monochrome) {
  MfSc* form = ScrFormOf(n);
  const ScreenRecord* record = ScrRecordOf(n);
  if (!form || !record || area.isEmpty()) return;
  if (record->type == SCR_TYPE_PICTURE || record->type == SCR_TYPE_UNSET) {
    const QImage& image = form->PbDefGraph->picture();
    PbDibCopy(target, {area.x(), area.y(), area.width(), area.height()}, image, wholeOf(image));
    return;
  }
  if (record->type != SCR_TYPE_SCREEN) return;
  // Drawn from a copy, so the window's colours stay as they are on every
  // path.
  const ScreenRecord drawn = monochrome ? ScrMonochromeCopy(*record) : *record;
  const auto model = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  const int16_t width = print ? (InstrIsNewGeneration(model) ? kPrintWidthNewGen : kPrintWidth)
                              : static_cast<int16_t>(form->PbDefGraph->width());
  PictureBox scratch;
  PbSetSizePixels(scratch, width, static_cast<int16_t>(form->PbDefGraph->height()));
  ScrDrawRecordImage(scratch, drawn, WindowInstrumentGet(n), RemoteControlActive());
  const QImage& image = scratch.picture();
  PbDibCopy(target, {area.x(), area.y(), area.width(), area.height()}, image, wholeOf(image));
}

}  // namespace zk
