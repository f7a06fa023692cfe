/*
 * Keeps a window's two cursors on recorded points, draws them by inverting pixels and carries out
 * cursor and trace drags. Moves and drags choose a point and pass it through WavSetCursorX to
 * WavUpdateCursor, which snaps it, works out pixel positions, erases the old figure, stores the
 * new state, draws and refreshes the cursor box. WavXorCursor both draws and erases, taking the
 * figure from the positions stored in the cursor entry. Those positions must therefore not change
 * while the entry's drawn flag is set. Each figure is cached in a hidden child of the box.
 */
#include "waveform/views/cursors.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/axis_labels.h"
#include "waveform/views/cursor_box.h"
#include "waveform/views/paint_geometry.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

constexpr uint32_t kFigure = 0x000000;
constexpr uint32_t kEmpty = 0xFFFFFF;

WvCursor& cursorOf(WvWindow& win, int16_t n) { return win.cursors[n == 1 ? 0 : 1]; }

bool cursorsApply(int16_t w) {
  const WvWindow* win = WavWindow(w);
  return win != nullptr && !WavWindowShowsReadings(w) && WindowCursorsShown(w) && win->activeTrace != 0;
}

// The default range is empty, so without a shown record the curve loops do not run.
struct Displayed {
  int16_t first = 0;
  int16_t last = -1;
};

Displayed displayedCurves(const WvWindow& win) {
  Displayed d;
  const WvRecord* rec = WavTraceShownRecord(win.activeTrace);
  if (rec != nullptr) libzksignal::WvCurvesToDisp(rec, win.singleCurve, &d.first, &d.last);
  return d;
}

// The figure's pixels as runs along its rows: y, first x, last x.
struct FigureRun {
  int32_t y;
  int32_t from;
  int32_t to;
};

// Where a cursor's figure can lie: in the columns around its line (the line,
// the marker and number above the graph, the crosses) and in the rows around
// its levels.
std::vector<FigureRun> runsOf(const QImage& figure, const WvCursor& c, int32_t reach) {
  std::vector<FigureRun> runs;
  const auto nearLevel = [&c, reach](int32_t y) {
    return std::any_of(std::begin(c.pixelY), std::end(c.pixelY),
                       [y, reach](int32_t level) { return std::abs(y - level) <= reach; });
  };
  const int width = figure.width();
  for (int y = 0; y < figure.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(figure.constScanLine(y));
    // Rows near a level are scanned across the full width because the dotted level line crosses
    // the whole graph; in other rows only the columns around the cursor line can hold figure
    // pixels.
    const bool wholeRow = nearLevel(y);
    const int from = wholeRow ? 0 : std::max(0, c.pixelX - reach);
    const int to = wholeRow ? width - 1 : std::min(width - 1, c.pixelX + reach);
    for (int x = from; x <= to; ++x) {
      if ((row[x] & 0xFFFFFF) != kFigure) continue;
      // Adjacent pixels of a row join into one run: x 4, 5, 6 and 8 become 4 to 6 and 8 to 8. The
      // dots of a level line stay runs of one pixel.
      if (!runs.empty() && runs.back().y == y && runs.back().to == x - 1)
        runs.back().to = x;
      else
        runs.push_back({y, x, x});
    }
  }
  return runs;
}

// Refers into the cursor's scratch box and copies nothing, so it holds only until that scratch is
// drawn again or destroyed.
struct Figure {
  const QImage& picture;
  const std::vector<FigureRun>& runs;
};

// A picture of the box's size for the figure of cursor n, and the runs of
// its pixels. Both stay with the box (a hidden child), so that the cursors
// of a redraw allocate nothing and look at no other pixel.
struct FigureScratch : PictureBox {
  using PictureBox::PictureBox;
  // The input values of the last drawing as raw bytes, compared to decide whether the picture can
  // be reused.
  QByteArray drawn;
  std::vector<FigureRun> runs;
};

FigureScratch& scratchOf(PictureBox& box, int16_t n) {
  // Each cursor has its own scratch, so fetching one figure leaves a reference to the other
  // intact. WavXorCursor holds both at once.
  const QString name = n == 1 ? QStringLiteral("cursorFigure1") : QStringLiteral("cursorFigure2");
  auto* scratch = dynamic_cast<FigureScratch*>(box.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
  if (scratch == nullptr) {
    // The box owns the scratch as its Qt parent and deletes it with itself; the object name is how
    // later calls find it.
    scratch = new FigureScratch(&box);
    scratch->setObjectName(name);
    scratch->hide();
  }
  return *scratch;
}

// The figure of a cursor as it stands in its entry, drawn black on white
// into a picture of the box's size. It is drawn again only when something
// it shows changed: a redraw erases and draws each cursor, and a cursor
// moved by the user leaves the other's figure as it was.
Figure figureOf(PictureBox& box, int16_t w, int16_t n) {
  WvWindow& win = *WavWindow(w);
  const WvCursor& c = cursorOf(win, n);
  FigureScratch& scratch = scratchOf(box, n);
  const Displayed d = displayedCurves(win);
  const GraphRect& clip = win.clipRect;
  const GraphRect& g = win.graphRect;
  // These are the values the figure depends on. Anything new that affects the drawing below must
  // be added, or an outdated picture would be reused. An array of int32_t has no padding, so
  // comparing bytes compares the values.
  const std::array<int32_t, 17> drawn{box.width(),
                                      box.height(),
                                      clip.left,
                                      clip.top,
                                      clip.right,
                                      clip.bottom,
                                      g.left,
                                      g.top,
                                      g.right,
                                      g.bottom,
                                      WavScaleYPixels(w, 3),
                                      c.pixelX,
                                      c.pixelY[0],
                                      c.pixelY[1],
                                      c.pixelY[2],
                                      d.first,
                                      d.last};
  const QByteArray key(reinterpret_cast<const char*>(drawn.data()), sizeof drawn);
  if (scratch.drawn == key && scratch.picture().size() == box.size())
    return {scratch.picture(), scratch.runs};
  scratch.drawn = key;
  PbSetSizePixels(scratch, static_cast<int16_t>(box.width()), static_cast<int16_t>(box.height()));
  scratch.setBackColour(kEmpty);
  PbClear(scratch);
  scratch.setForeColour(kFigure);
  scratch.setDrawMode(ZkPenMode::Copy);
  const int32_t x = c.pixelX;
  // The two extra pixels on each side match WavUpdateCursor, which parks a cursor outside the view
  // exactly there: its line is still drawn, but the crosses below are left out.
  if (x >= clip.left - 2 && x <= clip.right + 2)
    PbCursorLine(scratch, {clip.left, clip.top, clip.right, clip.bottom}, x, WavScaleYPixels(w, 3), n, false);
  const int32_t o = WavFitFactor(g, 40, 30);
  {
    // The inner block ends the drawing context before runsOf reads the picture.
    PictureDc dc(scratch);
    dc->setPen(kFigure, 1);
    for (int16_t i = d.first; i <= d.last && i >= 0 && i < 3; ++i) {
      const int32_t y = c.pixelY[i];
      if (y < clip.top || y > clip.bottom) continue;
      // Every second pixel is set, counted from the clip's left edge, so the dots of both cursors
      // fall on the same columns.
      for (int32_t px = clip.left; px <= clip.right; px += 2) dc->setPixel(px, y, kFigure);
      if (x < clip.left || x > clip.right) continue;
      dc->moveTo(x - o, y - o);
      dc->lineTo(x + o + 1, y + o + 1);
      dc->moveTo(x - o, y + o);
      dc->lineTo(x + o + 1, y - o - 1);
    }
  }
  // The reach has to cover the cross arms and the marker, since pixels outside the scanned area
  // would be missing from the runs and never be inverted. With o 6 and a scaled 3 it is 8.
  const int32_t reach = std::max({o + 2, WavScaleYPixels(w, 3) + 2, 4});
  scratch.runs = runsOf(scratch.picture(), c, reach);
  return {scratch.picture(), scratch.runs};
}

double xOfPoint(const WvRecord& rec, int32_t point) { return libzksignal::WvPntXval(point, &rec); }

}  // namespace

// Finds the recorded point nearest to x among all traces of the window. With `limit`, x and the
// point are kept within the visible columns of the active trace. Returns false, leaving `result`
// untouched, when no trace offers a point.
bool WavSnapCursor(double x, int16_t w, bool limit, double& result) {
  const WvWindow* win = WavWindow(w);
  const WvTrace* active = win ? WavTrace(win->activeTrace) : nullptr;
  if (win == nullptr) return false;
  const int16_t xDivs = WavWindowDivisions(w, true);
  double lo = 0, hi = 0;
  if (limit && active != nullptr) {
    lo = libzksignal::WvXcoorXval(win->clipRect.left, active, &win->graphRect, xDivs);
    hi = libzksignal::WvXcoorXval(win->clipRect.right, active, &win->graphRect, xDivs);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    x = std::clamp(x, lo, std::max(lo, hi));
  }
  const int16_t e = WavWindowXStepExp(w);
  bool found = false;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr || rec->points <= 0) return;
    const double first = xOfPoint(*rec, 0);
    const double last = xOfPoint(*rec, rec->points - 1);
    double c = 0;
    // At or beyond an end, within tolerance, the end point itself is taken, so the index lookup
    // handles only x strictly inside the record. A record of one point never reaches it.
    if (!GeneralLessTol(x, last, e)) {
      c = last;
    } else if (!GeneralGreaterTol(x, first, e)) {
      c = first;
    } else {
      const int32_t p = libzksignal::WvXvalPnt(x, rec);
      c = xOfPoint(*rec, p);
      // The point found can lie just outside the view, so its inner neighbour is tried: with
      // points at 0, 10 and 20 and a view from 12 to 30, x 12 may find 10 and then takes 20. A
      // trace whose neighbour is outside too is skipped below.
      if (limit && c < lo) c = xOfPoint(*rec, p + 1);
      if (limit && c > hi) c = xOfPoint(*rec, p - 1);
    }
    if (limit && !GeneralInRangeTol(c, lo, hi, e)) return;
    // The comparison is strict, so at equal distance the earlier trace keeps its point.
    if (!found || std::fabs(c - x) < std::fabs(result - x)) result = c;
    found = true;
  });
  return found;
}

void WavXorCursor(PictureBox& box, int16_t w, int16_t n, bool wanted) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  WvCursor& c = cursorOf(*win, n);
  // Inverting twice restores the picture, so a request for the state already reached must do
  // nothing.
  if ((c.drawn != 0) == wanted) return;
  c.drawn = wanted ? kWvTrue : kWvFalse;
  const Figure mine = figureOf(box, w, n);
  const WvCursor& other = cursorOf(*win, n == 1 ? 2 : 1);
  static const QImage none;
  // Pixels shared with the other drawn cursor are skipped, or the second inversion would make them
  // vanish. For a shared pixel, drawing 1 inverts it, drawing 2 and erasing 1 leave it alone, and
  // erasing 2 restores it. If the other is not drawn, the empty image covers nothing.
  const QImage& theirs = other.drawn != 0 ? figureOf(box, w, n == 1 ? 2 : 1).picture : none;
  const int32_t theirWidth = theirs.width();
  const int32_t theirHeight = theirs.height();
  const uchar* theirBits = theirs.constBits();
  const qsizetype theirStride = theirs.bytesPerLine();
  const auto coveredByTheirs = [&](int32_t x, int32_t y) {
    return y < theirHeight && x < theirWidth &&
           (reinterpret_cast<const QRgb*>(theirBits + y * theirStride)[x] & 0xFFFFFF) == kFigure;
  };
  PictureDc dc(box);
  QImage* image = ZkQtDc::directPicture(dc.painter());
  // Without direct access to the image, the same inversion goes through the drawing context pixel
  // by pixel.
  if (image == nullptr) {
    for (const FigureRun& run : mine.runs) {
      for (int32_t x = run.from; x <= run.to; ++x) {
        if (!coveredByTheirs(x, run.y)) dc->setPixel(x, run.y, ~dc->getPixel(x, run.y) & 0xFFFFFF);
      }
    }
    return;
  }
  const int32_t width = image->width();
  const int32_t height = image->height();
  uchar* bits = image->bits();  // detaches once, not per run
  const qsizetype stride = image->bytesPerLine();
  for (const FigureRun& run : mine.runs) {
    if (run.y >= height) continue;
    QRgb* row = reinterpret_cast<QRgb*>(bits + run.y * stride);
    for (int32_t x = run.from; x <= run.to && x < width; ++x) {
      // Only the colour bits are inverted and alpha is set to opaque: 0x102030 becomes 0xEFDFCF,
      // and a second pass gives 0x102030 again.
      if (!coveredByTheirs(x, run.y)) row[x] = 0xFF000000 | (~row[x] & 0xFFFFFF);
    }
  }
}

void WavUpdateCursor(PictureBox& box, int16_t w, int16_t n, bool show, bool last) {
  // Hiding comes before the checks below, so a drawn figure can still be erased after cursors were
  // switched off or the record is gone.
  if (!show) {
    WavXorCursor(box, w, n, false);
    return;
  }
  if (!cursorsApply(w)) return;
  WvWindow& win = *WavWindow(w);
  WvCursor& c = cursorOf(win, n);
  const WvTrace* tr = WavTrace(win.activeTrace);
  const WvRecord* rec = WavTraceShownRecord(win.activeTrace);
  if (tr == nullptr || rec == nullptr) return;
  const int16_t e = WavWindowXStepExp(w);
  double x = c.x;
  if (x == kCursorUnset) {
    // An unset cursor starts at a quarter (cursor 1) or three quarters (cursor 2) of the record
    // part in view: with left 0, largest X 10 and a view 8 wide, at 2 and 6 before snapping.
    double span = WavWindowMaxX(w) - tr->xLeft;
    const double width = WavRecXDivs(*rec) * tr->xPerDiv;
    if (GeneralGreaterTol(span, width, e)) span = width;
    x = tr->xLeft + WavSnap(span * (n == 1 ? 0.25 : 0.75), WavScalePow10(e));
  }
  double snapped = 0;
  // Snapping is not limited to the view, so a cursor keeps its X when the view scrolls away from
  // it.
  if (!WavSnapCursor(x, w, false, snapped)) return;
  c.x = snapped;
  const int16_t xDivs = WavWindowDivisions(w, true);
  const int16_t yDivs = WavWindowDivisions(w, false);
  int32_t px = libzksignal::WvXvalXcoor(snapped, tr, &win.graphRect, xDivs);
  if (px < win.clipRect.left) px = win.clipRect.left - 2;
  if (px > win.clipRect.right) px = win.clipRect.right + 2;
  // Curves not displayed or without a valid level keep these defaults: not measured, on a row just
  // below the graph.
  int32_t levels[3] = {WV_LEVEL_NOT_MEASURED, WV_LEVEL_NOT_MEASURED, WV_LEVEL_NOT_MEASURED};
  int32_t rows[3] = {win.graphRect.bottom + 1, win.graphRect.bottom + 1, win.graphRect.bottom + 1};
  const Displayed d = displayedCurves(win);
  for (int16_t i = d.first; i <= d.last && i >= 0 && i < 3; ++i) {
    levels[i] = libzksignal::WvXvalLvl(snapped, i, rec);
    if (libzksignal::WvLvlValid(levels[i]) != 0)
      rows[i] = libzksignal::WvLvlYcoor(levels[i], tr, rec, &win.graphRect, yDivs);
  }
  const bool moved = px != c.pixelX || !std::equal(rows, rows + 3, c.pixelY);
  // The old figure must be erased before the entry is overwritten, because it is rebuilt from the
  // stored positions. If nothing moved, the figure stays and the draw call below returns at once.
  if (c.drawn != 0 && moved) WavXorCursor(box, w, n, false);
  std::copy(levels, levels + 3, c.level);
  std::copy(rows, rows + 3, c.pixelY);
  c.pixelX = px;
  WavXorCursor(box, w, n, true);
  WavCursorReadout(box, w, n, last);
}

// Cursor 1 clears the difference rows and cursor 2, with `last` set, writes them, so this order
// matters.
void WavDrawCursors(PictureBox& box, int16_t w, bool show) {
  WavUpdateCursor(box, w, 1, show, false);
  WavUpdateCursor(box, w, 2, show, true);
}

void WavSetCursorX(PictureBox& box, int16_t w, int16_t n, double& x) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  // x is handed back limited to the window's X range; an empty range collapses to its lower end.
  x = std::clamp(x, WavWindowMinX(w), std::max(WavWindowMinX(w), WavWindowMaxX(w)));
  WvCursor& c = cursorOf(*win, n);
  if (x == c.x) return;
  c.x = x;
  WavUpdateCursor(box, w, n, true, true);
}

// Moves the cursor to the next point to the right for a direction of 1 or more, otherwise to the
// left, choosing the closest candidate among all traces. An unset cursor does not move.
void WavMoveCursor(PictureBox& box, int16_t w, int16_t n, int16_t direction) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || !WindowCursorsShown(w) || WavWindowIsEmpty(w)) return;
  const double x = cursorOf(*win, n).x;
  if (x == kCursorUnset) return;
  double best = x;
  bool found = false;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    const WvRecord* rec = WavTraceShownRecord(t);
    if (rec == nullptr || rec->points <= 0) return;
    const int16_t e = WavScaleUsableExponent(rec->xStepExp);
    int64_t g = 0;
    double c = x;
    // Outside the record, g becomes the index just before the first or after the last point. With
    // 100 points and x past the end, g is 100: a step left gives 99, a step right gives 101 and is
    // rejected.
    if (GeneralLessTol(x, xOfPoint(*rec, 0), e)) {
      g = -1;
    } else if (GeneralGreaterTol(x, xOfPoint(*rec, rec->points - 1), e)) {
      g = rec->points;
    } else {
      g = libzksignal::WvXvalPnt(x, rec);
      c = xOfPoint(*rec, static_cast<int32_t>(g));
    }
    int64_t target = g;
    // x may lie between this trace's points, having been snapped to another trace. With points at
    // 0, 10 and 20, x 12 and g at 10, a step right goes to 20, but a step left goes to 10 itself,
    // which is already on that side.
    if (direction < 1 && GeneralLessEqualTol(x, c, e)) target = g - 1;
    if (direction >= 1 && GeneralGreaterEqualTol(x, c, e)) target = g + 1;
    if (target < 0 || target >= rec->points) return;
    const double candidate = xOfPoint(*rec, static_cast<int32_t>(target));
    if (!found || std::fabs(candidate - x) < std::fabs(best - x)) best = candidate;
    found = true;
  });
  WavSetCursorX(box, w, n, best);
  box.update();
}

void WavDragCursor(PictureBox& box, int16_t w, int16_t n, int32_t column) {
  WvWindow* win = WavWindow(w);
  const WvTrace* tr = win ? WavTrace(win->activeTrace) : nullptr;
  if (tr == nullptr) return;
  column = std::clamp(column, win->clipRect.left, win->clipRect.right);
  const double x = libzksignal::WvXcoorXval(column, tr, &win->graphRect, WavWindowDivisions(w, true));
  double snapped = 0;
  // Snapping is limited to the view here, so a dragged cursor stays among the visible points.
  if (WavSnapCursor(x, w, true, snapped)) WavSetCursorX(box, w, n, snapped);
  box.update();
}

void WavDragTrace(PictureBox& box, int16_t t, int32_t offset, bool apply) {
  WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  const WvWindow* win = tr ? WavWindow(tr->windowNo) : nullptr;
  if (win == nullptr || rec == nullptr) return;
  const int32_t height = win->graphRect.bottom - win->graphRect.top + 1;
  const int32_t per = height / WavWindowDivisions(tr->windowNo, false);
  // Less than a pixel a division: no offset has a meaning; the trace stays.
  const int32_t tenths = per > 0 ? static_cast<int32_t>(int64_t{offset} * 10 / per) : 0;
  const ScaleRange range = WavTraceYCentreRange(t);
  double centre = WavSnap(tr->yCentre - tenths * 0.1 * tr->yPerDiv, WavRecYValueGrain(*rec));
  centre = std::clamp(centre, range.low, std::max(range.low, range.high));
  // Until the drag is applied only the labels are redrawn for the new centre; the trace's stored
  // yCentre stays, so each call measures its offset from the same start.
  if (apply) {
    WavScaleSetYCentre(centre, t, true, false);
    return;
  }
  WavDrawYLabels(box, tr->windowNo, t, centre);
  box.update();
}

}  // namespace zk
