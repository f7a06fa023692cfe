/*
 * Ties each cursor to a bar number and derives from it the pixel position, the inverted figure and
 * the readout. Drags and key steps go through FftPutCursorOnBar, which limits and stores the bar
 * and then calls FftUpdateCursor; FftDrawCursors calls FftUpdateCursor directly for both cursors.
 * Because the figure is removed by drawing it a second time, the stored x and y may change only
 * while the cursor is not drawn.
 */
#include "spectrum/views/cursors.h"

#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/views/bar_geometry.h"
#include "spectrum/views/cursor_box.h"
#include "spectrum/views/cursor_figure.h"
#include "spectrum/views/graph_box.h"
#include "windows/drawing/picture_box.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {

void FftUpdateCursor(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                     int16_t n, bool show) {
  // Erasing comes before the checks below, so a drawn cursor can still be removed once cursors are
  // hidden or the data is no longer valid.
  if (!show) {
    FftXorCursor(target, view, n, false);
    return;
  }
  if (!WindowCursorsShown(view.window) || data.status != SP_STATUS_VALID || settings.shownBars <= 0) return;
  SpCursor& c = FftCursor(view, n);
  // Bar -1 means not placed yet. With 40 shown bars starting at bar 10, cursor 1 lands on 10 + 10
  // = 20 and cursor 2 on 30 + 10 = 40.
  if (c.bar == -1 || c.bar > FftScaleBarCount(settings, data))
    c.bar = (n == 1 ? settings.shownBars / 4 : 3 * settings.shownBars / 4) +
            FftScaleFirstShownBar(settings, data);
  int32_t x = FftBarCentreX(c.bar, view, settings, data);
  const GraphRect& g = view.graphRect;
  // A bar outside the view parks its cursor two pixels beyond the plot, the farthest place where
  // FftXorCursor still draws the vertical line; the cross is left out there.
  if (x < g.left) x = g.left - 2;
  if (x > g.right) x = g.right + 2;
  const int32_t y = FftBarTopY(c.bar, view, settings, data);
  // The old figure has to go before x and y are overwritten, or it could not be inverted back. If
  // the position is unchanged, neither this nor the call below draws.
  if (c.drawn != 0 && (x != c.x || y != c.y)) FftXorCursor(target, view, n, false);
  c.x = x;
  c.y = y;
  FftXorCursor(target, view, n, true);
  FftCursorReadout(target, view, settings, data, n);
}

void FftDrawCursors(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                    bool show) {
  FftUpdateCursor(target, view, settings, data, 1, show);
  FftUpdateCursor(target, view, settings, data, 2, show);
}

bool FftPutCursorOnBar(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                       int16_t n, int32_t& bar) {
  bar = FftScaleClampBar(settings, data, bar, true);
  SpCursor& c = FftCursor(view, n);
  if (bar == c.bar) return false;
  c.bar = bar;
  FftUpdateCursor(target, view, settings, data, n, true);
  return true;
}

int32_t FftCursorKeyTarget(const SpSettings& settings, const SpData& data, int32_t bar, int16_t step,
                           bool intoView) {
  if (bar == -1) return -1;
  if (intoView) {
    const int32_t last = FftScaleLastShownBar(settings, data);
    const int32_t first = FftScaleFirstShownBar(settings, data);
    // With bars 10 to 20 shown and the cursor on 35, step -1 leads to 20 instead of 34, while step
    // 1 leads to 36. The sum is not limited here; FftPutCursorOnBar does that.
    if (step < 1 && bar > last) return last;
    if (step >= 1 && bar < first) return first;
  }
  return bar + step;
}

void FftSetCursorBar(int16_t w, int16_t n, int32_t& bar) {
  SpView* view = SpViewOf(w);
  const SpSettings* settings = SpSettingsOf(w);
  const SpData* data = SpDataOf(w);
  PictureBox* graph = FftGraphBox(w);
  if (view == nullptr || settings == nullptr || data == nullptr || graph == nullptr) return;
  FftPutCursorOnBar(*graph, *view, *settings, *data, n, bar);
}

void FftMoveCursor(int16_t w, int16_t n, int16_t step, bool intoView) {
  const SpView* view = SpViewOf(w);
  const SpSettings* settings = SpSettingsOf(w);
  const SpData* data = SpDataOf(w);
  if (view == nullptr || settings == nullptr || data == nullptr) return;
  int32_t bar = FftCursorKeyTarget(*settings, *data, view->cursor[n == 2 ? 1 : 0].bar, step, intoView);
  // Besides an unplaced cursor, this stops a step of -1 from bar 0, which stays where it is.
  if (bar == -1) return;
  FftSetCursorBar(w, n, bar);
  if (PictureBox* graph = FftGraphBox(w)) graph->update();
}

}  // namespace zk::spectrum
