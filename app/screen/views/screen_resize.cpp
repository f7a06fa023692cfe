/*
 * Reads the window's current sizes, lets the layout step the description font, then applies the
 * result to the form and redraws. A maximized window keeps its form size, so there only the font
 * and the picture inside are adjusted.
 */
#include "screen/views/screen_resize.h"

#include <QApplication>
#include <cmath>

#include "screen/views/screen_form.h"
#include "screen/views/screen_layout.h"
#include "windows/description/descr_window.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/arrange_geometry.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The band's largest share of a maximized window's height.
constexpr double kBandShare = 0.2;

// Lets the layout code work on a real window: measurements go by window number, while font steps
// act on the form itself. It holds no state of its own, so each query reflects the latest step.
class WindowDescrSteps : public DescrFontSteps {
 public:
  WindowDescrSteps(int16_t n, QWidget* form) : n_(n), form_(form) {}
  bool shown() override { return WindowDescrShown(n_); }
  int32_t height() override { return DescrHeight(n_); }
  int32_t lineWidth() override { return DescrLineWidthPixels(n_); }
  int32_t fitTo(int32_t width) override { return DescrFitFont(n_, width); }
  bool grow() override { return FmFontGrow(form_); }
  bool shrink() override { return FmFontShrink(form_); }

 private:
  int16_t n_;
  QWidget* form_;
};

ScreenArrangement arrangementNow() {
  switch (WindowArrangingGet()) {
    case kArrangeCascade:
      return ScreenArrangement::kCascade;
    case kArrangeTileVertical:
      return ScreenArrangement::kTileVertical;
    case kArrangeTileHorizontal:
      return ScreenArrangement::kTileHorizontal;
    default:
      return ScreenArrangement::kNone;
  }
}

void layoutMaximized(int16_t n, MfSc& form, WindowDescrSteps& descr) {
  form.PbGraph->hide();
  const int32_t w = form.width();
  const double h = form.height();
  int32_t dh = descr.height();
  // A band of height 0 has no font to fit, so the stepping and its wait cursor are skipped.
  if (dh != 0) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The width fit gives the starting font. Growth then runs until the band reaches a fifth of
    // the height, and the shrink loop takes back any excess in height or line width. At height
    // 1000, a step from 190 to 210 ends the growth and is then undone.
    dh = descr.fitTo(w);
    while (kBandShare * h > dh && descr.grow()) dh = descr.height();
    while ((dh > kBandShare * h || w < descr.lineWidth()) && descr.shrink()) dh = descr.height();
    QApplication::restoreOverrideCursor();
  }
  // A band that fills the whole form leaves no room for a picture, so nothing is fitted or
  // redrawn.
  if (h - dh > 0) {
    FmFitGraph(n);
    WindowRedraw(n, true);
  }
  form.PbGraph->show();
}

}  // namespace

void ScrResize(int16_t n) {
  MfSc* form = ScrFormOf(n);
  if (!form) return;
  WindowDescrSteps descr(n, form);
  if (WindowIsMaximized(n)) {
    layoutMaximized(n, *form, descr);
    return;
  }
  ScreenLayoutInput in;
  in.arrangement = arrangementNow();
  in.scaleWidth = form->width();
  in.scaleHeight = form->height();
  // The picture still has its size from before the resize here; the layout compares it with the
  // form to tell which side changed, so it must be read before FmFitGraph.
  in.graphWidth = form->PbGraph->width();
  in.graphHeight = form->PbGraph->height();
  in.imageWidth = form->PbDefGraph->width();
  in.aspect = ScrImageAspect(form->PbDefGraph->width(), form->PbDefGraph->height());
  const QSize size = ScrLayoutSize(in, descr);
  FmSizeToGraph(form, size.width(), size.height());
  FmFitGraph(n);
  WindowRedraw(n, true);
}

}  // namespace zk
