/*
 * Redraws a screen window according to its record's type. ScDraw first brings the unscaled image
 * to the size its pages need, then fills the hidden and the visible picture, and last refreshes
 * caption and description. HPGL windows branch off early to ScDrawHgl, which does its own sizing
 * and status text.
 */
#include "screen/views/screen_draw.h"

#include <cmath>

#include "link/control/fm_remote.h"
#include "screen/data/screen_records.h"
#include "screen/data/screen_text_ids.h"
#include "screen/views/hgl_draw.h"
#include "screen/views/screen_form.h"
#include "screen/views/screen_image.h"
#include "services/ui/status/ready_state.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk {

void ScrDrawImage(PictureBox& box, int16_t n) {
  const ScreenRecord* record = ScrRecordOf(n);
  if (!record) return;
  ScrDrawRecordImage(box, *record, WindowInstrumentGet(n), RemoteControlActive());
}

bool ScrTakeImageSize(int16_t n) {
  const int16_t type = ScrType(n);
  MfSc* form = ScrFormOf(n);
  if (!form || (type != SCR_TYPE_SCREEN && type != SCR_TYPE_UNSET)) return false;
  const int16_t width = ScrImageWidth(n);
  // A window that held a picture file before keeps that picture's height
  // otherwise, and would stretch the screens to it.
  if (form->PbDefGraph->width() == width && form->PbDefGraph->height() == kScreenImageHeight) return false;
  PbSetSizePixels(*form->PbDefGraph, width, kScreenImageHeight);
  return true;
}

void ScrApplyImageWidth(int16_t n) {
  // An unchanged image size ends here, so an ordinary redraw leaves the window's size alone.
  if (!ScrTakeImageSize(n)) return;
  const int32_t height = ScrFormOf(n)->PbGraph->height();
  // The visible height is kept and the width follows: at twice kScreenImageHeight the picture
  // becomes twice ScrImageWidth wide.
  WindowSetGraphSize(
      n, static_cast<int32_t>(std::nearbyint(double(ScrImageWidth(n)) * height / kScreenImageHeight)),
      height);
}

bool ScDraw(int16_t n, bool recompute) {
  MfSc* form = ScrFormOf(n);
  if (!form || !WindowShownGet(n)) return false;
  const int16_t type = ScrType(n);
  MfScSetHelpIds(n);
  // A plain repaint keeps the drawing already played.
  if (type == SCR_TYPE_HPGL) return recompute && ScDrawHgl(n);
  WindowStatusText(n, screen_text::kDrawing);
  // A resize caused here must not draw again on its way.
  WindowShownSet(false, n);
  ScrApplyImageWidth(n);
  // While the flag was off, a nested ScDraw returned at its check of WindowShownGet. It must be on
  // again before this function ends, or later redraws would do nothing.
  WindowShownSet(true, n);
  if (type == SCR_TYPE_SCREEN) {
    // Pages are drawn separately into each box at its own size, so the visible picture is not a
    // stretched copy of the unscaled one.
    ScrDrawImage(*form->PbDefGraph, n);
    ScrDrawImage(*form->PbGraph, n);
  } else {
    PbCopyPicture(*form->PbDefGraph, *form->PbGraph, true);
  }
  form->PbGraph->update();
  form->PbGraph->show();
  WindowUpdateCaption(n);
  DescrRefresh(n);
  StatClearMessage();
  return true;
}

}  // namespace zk
