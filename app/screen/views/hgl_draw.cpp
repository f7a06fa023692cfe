/*
 * Converts a window's HPGL text and plays the resulting metafile twice, into the hidden unscaled
 * picture and into the visible one. Nothing is resized or cleared until the conversion has
 * succeeded. Both exits after the status text is set clear it again.
 */
#include "screen/views/hgl_draw.h"

#include "screen/data/screen_records.h"
#include "screen/data/screen_text_ids.h"
#include "screen/views/hgl_convert.h"
#include "screen/views/hgl_fit.h"
#include "screen/views/screen_form.h"
#include "services/ui/status/ready_state.h"
#include "windows/description/descr_window.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/titles/window_titles.h"

namespace zk {

bool ScDrawHgl(int16_t n) {
  MfSc* form = ScrFormOf(n);
  ScreenRecord* record = ScrRecordOf(n);
  if (!form || !record) return false;
  WindowStatusText(n, screen_text::kDrawing);
  // Asked before the conversion, which supplies the extent that HglFitGraph reads; afterwards a
  // first drawing could not be told from a redraw.
  const bool needFit = record->drawingWidth == 0 || record->drawingHeight == 0;
  QByteArray metafile;
  if (HglToMetafile(*record, metafile) != IMG_HPGL_OK || metafile.isEmpty()) {
    StatClearMessage();
    return false;
  }
  // Labels and the description take the colour of the last pen in use.
  if (record->penCount >= 1 && record->penCount <= SCR_HPGL_PENS)
    record->colTx = record->penColours[record->penCount - 1];
  if (needFit) HglFitGraph(n);
  const auto background = static_cast<uint32_t>(record->colBg);
  HglPlayMetafile(metafile, *form->PbDefGraph, background);
  DescrRefresh(n);
  WindowUpdateCaption(n);
  form->PbGraph->hide();
  // Sized before playing, as the metafile is drawn to the box's current size.
  FmFitGraph(n);
  HglPlayMetafile(metafile, *form->PbGraph, background);
  form->PbGraph->show();
  StatClearMessage();
  return true;
}

}  // namespace zk
