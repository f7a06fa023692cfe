/*
 * Computes the picture sizes for an HPGL drawing from its width-to-height ratio and applies them
 * to a screen window. HglFitSizesFor is pure arithmetic, and HglFitGraph feeds it the record's
 * extent and the form's size. The record must already hold the extent of a converted drawing.
 */
#include "screen/views/hgl_fit.h"

#include <algorithm>
#include <cmath>

#include "screen/data/screen_records.h"
#include "screen/views/screen_form.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/forms/form_helpers.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Halves round to even; never below one pixel.
int pixels(double v) {
  // A NaN would pass through the clamp, and converting it to int is undefined.
  if (!std::isfinite(v)) return 1;
  // The upper limit is 20480, which still fits the int16_t casts in HglFitGraph.
  return static_cast<int>(std::clamp(std::nearbyint(v), 1.0, double(kHglNominalSide) * 64));
}

QSize sizeOf(double w, double h) { return {pixels(w), pixels(h)}; }

}  // namespace

HglFitSizes HglFitSizesFor(double drawingWidth, double drawingHeight, QSize client, QSize nominalImage) {
  // A drawing on one vertical line has no width; dividing by it would give
  // no picture at all.
  double r = 1;
  if (drawingHeight > 0 && std::isfinite(drawingHeight) && std::isfinite(drawingWidth))
    r = std::max(drawingWidth, 1.0) / drawingHeight;
  HglFitSizes sizes;
  // The longer side gets 320: a ratio of 2 gives 320 x 160, a ratio of 0.5 gives 160 x 320.
  sizes.nominal =
      r >= 1 ? sizeOf(kHglNominalSide, kHglNominalSide / r) : sizeOf(kHglNominalSide * r, kHglNominalSide);
  if (client == nominalImage) {
    sizes.fitted = sizes.nominal;
  } else {
    const double w = std::max(client.width(), 1);
    const double h = std::max(client.height(), 1);
    // With a ratio of 2, a client area of 400 x 300 is limited by its width and gives 400 x 200;
    // one of 400 x 100 is limited by its height and gives 200 x 100.
    sizes.fitted = w / r > h ? sizeOf(r * h, h) : sizeOf(w, w / r);
  }
  return sizes;
}

void HglFitGraph(int16_t n) {
  MfSc* form = ScrFormOf(n);
  const ScreenRecord* record = ScrRecordOf(n);
  if (!form || !record) return;
  const HglFitSizes sizes = HglFitSizesFor(record->drawingWidth, record->drawingHeight, form->size(),
                                           {ScrImageWidth(n), kScreenImageHeight});
  PbSetSizePixels(*form->PbDefGraph, static_cast<int16_t>(sizes.nominal.width()),
                  static_cast<int16_t>(sizes.nominal.height()));
  WindowBaseGraphSizeSet(sizes.nominal.width(), sizes.nominal.height(), n);
  PbClear(*form->PbGraph);
  if (!WindowIsMaximized(n)) form->PbGraph->resize(sizes.fitted);
  if (WindowStateGet(n) == kStateNormal) {
    // Raised just for the resize made here, and lowered again straight after it.
    WindowLayoutGuardSet(true, n);
    FmSizeToGraph(form, sizes.fitted.width(), sizes.fitted.height());
    WindowLayoutGuardSet(false, n);
  }
  if (WindowDescrShown(n)) DescrFitWindowHeight(n);
}

}  // namespace zk
