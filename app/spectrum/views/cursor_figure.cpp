#include "spectrum/views/cursor_figure.h"

#include "spectrum/calc/paint_lengths.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_ops.h"

namespace zk::spectrum {
namespace {

constexpr int16_t kTrue = -1;

bool inside(int32_t v, int32_t low, int32_t high) { return low <= v && v <= high; }

// A half-open span [from, to) of X along one diagonal.
struct Span {
  int32_t from;
  int32_t to;
};

// The part of `mine` that the other cross's span on the same diagonal does
// not already cover, cut at whichever end lies inside it.
Span cutBy(Span mine, Span theirs) {
  if (theirs.from <= mine.from && mine.from < theirs.to) mine.from = theirs.to;
  if (theirs.from < mine.to && mine.to <= theirs.to) mine.to = theirs.from;
  return mine;
}

// The diagonal through (x, y) rising (direction -1) or falling (+1) over the
// span, its end left out.
void diagonal(ZkDc& dc, int32_t x, int32_t y, Span span, int32_t direction) {
  if (span.from >= span.to) return;
  dc.moveTo(span.from, y + direction * (span.from - x));
  dc.lineTo(span.to, y + direction * (span.to - x));
}

}  // namespace

SpCursor& FftCursor(SpView& view, int16_t n) { return view.cursor[n == 2 ? 1 : 0]; }

void FftForgetCursorImages(SpView& view) { view.cursor[0].drawn = view.cursor[1].drawn = 0; }

void FftXorCursor(PictureBox& target, SpView& view, int16_t n, bool show) {
  SpCursor& c = FftCursor(view, n);
  if ((c.drawn != 0) == show) return;
  c.drawn = show ? kTrue : 0;
  const SpCursor& other = FftCursor(view, n == 1 ? 2 : 1);
  const bool otherDrawn = other.drawn != 0;
  const GraphRect& g = view.graphRect;
  const ZkPenMode mode = target.drawMode();
  const PbDrawStyle style = target.drawStyle();
  const uint32_t fore = target.foreColour();
  target.setDrawMode(ZkPenMode::Invert);
  target.setForeColour(static_cast<uint32_t>(c.colour) & 0xFFFFFF);
  const PbRect plot{g.left, g.top, g.right, g.bottom};
  if (inside(c.x, g.left - 2, g.right + 2))
    PbCursorLine(target, plot, c.x, FftScaleYPixels(view, 3), n, otherDrawn && other.x == c.x);
  if (inside(c.y, g.top, g.bottom)) {
    PictureDc dc(target);
    if (!(otherDrawn && other.y == c.y)) {
      // One-pixel lines, since a set pixel would not invert.
      for (int32_t x = g.left; x < g.right; x += 2) {
        dc->moveTo(x, c.y);
        dc->lineTo(x + 1, c.y);
      }
    }
    if (inside(c.x, g.left, g.right)) {
      const int32_t half = FftFitFactor(view);
      const bool otherCross =
          otherDrawn && inside(other.x, g.left, g.right) && inside(other.y, g.top, g.bottom);
      const Span theirs{other.x - half, other.x + half + 1};
      Span rising{c.x - half, c.x + half + 1};
      Span falling = rising;
      if (otherCross && other.x + other.y == c.x + c.y) rising = cutBy(rising, theirs);
      if (otherCross && other.x - other.y == c.x - c.y) falling = cutBy(falling, theirs);
      dc->setPen(static_cast<uint32_t>(c.colour) & 0xFFFFFF, 1);
      diagonal(dc.dc(), c.x, c.y, rising, -1);
      diagonal(dc.dc(), c.x, c.y, falling, 1);
    }
  }
  target.setDrawMode(mode);
  target.setDrawStyle(style);
  target.setForeColour(fore);
}

}  // namespace zk::spectrum
