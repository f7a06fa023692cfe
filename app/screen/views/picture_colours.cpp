/*
 * Reads a picture screen's colours from its unscaled image into the record, and swaps one colour
 * in that image for another. Both work on the hidden PbDefGraph, which holds the true pixels; the
 * visible picture is only a stretched copy of it.
 */
#include "screen/views/picture_colours.h"

#include <array>

#include "screen/data/screen_records.h"
#include "screen/data/screen_text_ids.h"
#include "screen/views/screen_form.h"
#include "services/core/binding/zkpict_exports.h"
#include "services/ui/status/ready_state.h"
#include "windows/drawing/picture_ops.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {}  // namespace

void ImgReadColors(int16_t n) {
  MfSc* form = ScrFormOf(n);
  ScreenRecord* record = ScrRecordOf(n);
  if (!form || !record) return;
  form->PbGraph->update();
  // Entries the library does not fill stay -1, which marks a colour as absent.
  std::array<int32_t, 3> colours{-1, -1, -1};
  int16_t found = 0;
  {
    PictureDc dc(*form->PbDefGraph);
    found = libzkpict::ImgGetColors(&dc.dc(), form->PbDefGraph->width(), form->PbDefGraph->height(),
                                    colours.data());
  }
  record->coloursKnown = found == 2 || found == 3 ? int16_t{-1} : int16_t{0};
  record->colBg = colours[0];
  record->colFg = colours[1];
  record->colTx = colours[1];
  record->colMg = found == 3 ? colours[2] : -1;
}

void ScrRecolorPicture(int16_t n, const QImage& kept, int32_t before, int32_t after) {
  MfSc* form = ScrFormOf(n);
  if (!form) return;
  WindowStatusText(n, screen_text::kDrawing);
  // The pixels come from the kept image, not from the current picture, so a second change does not
  // build on the first one's result.
  PictureBox source;
  PbSetSizePixels(source, static_cast<int16_t>(kept.width()), static_cast<int16_t>(kept.height()));
  {
    PictureDc dc(source);
    dc.painter().drawImage(0, 0, kept);
  }
  {
    // The block above has closed its drawing context on the source by now; Qt allows one active
    // painter per device.
    PictureDc from(source);
    PictureDc to(*form->PbDefGraph);
    libzkpict::ImgChangeColor(&from.dc(), &to.dc(), form->PbDefGraph->width(), form->PbDefGraph->height(),
                              before, after);
  }
  PbCopyPicture(*form->PbDefGraph, *form->PbGraph, true);
  StatClearMessage();
}

}  // namespace zk
