// The drawing gathers what lands on one pixel column before it draws. These
// tests hold it to the picture of the plain walk that draws every point on
// its own (written out here as the reference), pixel for pixel, on records
// that put many points, few points, special levels, crossing bounds and
// off-picture levels on the columns; and they hold it to drawing calls that
// follow the picture's width, not the record's length.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "zkdraw_qt.h"
#include "zkdraw_recording.h"
#include "zktest/curves.h"

namespace {

using namespace zk::test;

// With `points` empty, levels[p] belongs to point p; otherwise levels[k] belongs to point
// points[k]. The points must then ascend and match the levels in number, since line() walks both
// with one index.
struct Levels {
  // Has to stay implicit: pictures() builds its curves from nested braces, and
  // copy-list-initialisation refuses an explicit constructor.
  Levels(std::vector<int32_t> l, std::vector<int32_t> p = {}) : levels(std::move(l)), points(std::move(p)) {}
  std::vector<int32_t> levels;
  std::vector<int32_t> points;  // an index array when not empty
};

// The record's length `points` may exceed a curve's samples, and rect.left may be greater than
// rect.right. A `count` of 2 or more asks for the band as well as the lines.
struct Picture {
  const char* name;
  int32_t points;
  std::vector<Levels> curves;
  GraphRect rect;
  WvTrace trace;
  int16_t count;
  double yOffset = 0;
  bool clip = false;
};

// The plain walk: every point on its own, each piece drawn as it comes.
class PointByPoint {
 public:
  PointByPoint(ZkDc& dc, const WvRecord& r, const Picture& p) : dc_(dc), r_(r), p_(p) {}

  void draw(int32_t colour, int16_t count, int16_t firstCurve) {
    // Written as !(x > 0) so that a NaN scale is turned away along with zero and negative ones.
    if (r_.points <= 0 || !(8 * p_.trace.yPerDiv > 0)) return;
    int32_t first = 0, last = 0;
    if (!visible(first, last)) return;
    const uint32_t ink = static_cast<uint32_t>(colour) & 0xFFFFFF;
    if (count >= 2) {
      uint32_t band = 0;
      // Moves the three colour bytes halfway to 255, rounding down: 0xA02010 has the bytes 160, 32
      // and 16, which become 207, 143 and 135, so the band is 0xCF8F87. No result exceeds 255, so
      // nothing carries into the next byte.
      for (int shift = 0; shift < 24; shift += 8) band |= (((ink >> shift & 0xFF) + 255) / 2) << shift;
      dc_.setPen(band, 1);
      dc_.setBrush(band);
      envelope(0, count == 2 ? 1 : 2, first, last, band);
    }
    dc_.setPen(ink, 1);
    for (int c = firstCurve; c <= std::min(firstCurve + count - 1, 2); ++c)
      if (r_.curves[c].levelArray != 0) line(c, first, last, ink);
  }

 private:
  // The 10 and 8 divisions here and in row() must equal those handed to WvCvsDraw further down, or
  // the two pictures differ in scale.
  int32_t column(int32_t p) const { return WvXvalXcoor(WvPntXval(p, &r_), &p_.trace, &p_.rect, 10); }
  int32_t row(int32_t level) const { return WvLvlYcoor(level, &p_.trace, &r_, &p_.rect, 8); }
  // Beyond its samples a curve counts as not measured, so one shorter than the record ends there.
  // With an index array, WvXvalLvl supplies the level between samples, which line() needs at the
  // ends of the range.
  int32_t level(int c, int32_t p) const {
    const Levels& l = p_.curves[c];
    if (p < 0 || p >= r_.points) return kNm;
    if (l.points.empty()) return p < static_cast<int32_t>(l.levels.size()) ? l.levels[p] : kNm;
    return WvXvalLvl(WvPntXval(p, &r_), static_cast<int16_t>(c), &r_);
  }

  // Widens the range by one point where a plot edge falls between two points, so that the line
  // reaches the edge: with points one unit apart and xLeft 10.5, `first` is 10. Returns false when
  // nothing is left after clamping, as for a record wholly left of the plot.
  bool visible(int32_t& first, int32_t& last) const {
    int64_t lo = WvXvalPnt(p_.trace.xLeft, &r_);
    if (WvPntXval(static_cast<int32_t>(lo), &r_) > p_.trace.xLeft) --lo;
    int64_t hi = int64_t{r_.points} - 1;
    if (p_.trace.allPoints == 0) {
      const double xr = 10 * p_.trace.xPerDiv + p_.trace.xLeft;
      hi = WvXvalPnt(xr, &r_);
      if (WvPntXval(static_cast<int32_t>(hi), &r_) < xr) ++hi;
    }
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, int64_t{r_.points} - 1);
    first = static_cast<int32_t>(lo);
    last = static_cast<int32_t>(hi);
    return lo <= hi;
  }

  void line(int c, int32_t first, int32_t last, uint32_t ink) {
    int32_t x0 = column(first), y0 = row(level(c, first));
    bool ordinary0 = WvLvlValid(level(c, first)) != 0;
    dc_.moveTo(x0, y0);
    // Ordinary to ordinary draws a line, ordinary to special closes the run with its last pixel,
    // special to ordinary moves the pen, special to special draws nothing. Levels 2, kOver, 2, 3
    // thus give a pixel, a move and a line.
    auto to = [&](int32_t x, int32_t lvl) {
      const int32_t y = row(lvl);
      const bool ordinary = WvLvlValid(lvl) != 0;
      // A point on the previous pixel costs no call, yet the state below is still updated, so the
      // next step knows whether it leaves from an ordinary level.
      if (x != x0 || y != y0) {
        if (ordinary0 && ordinary)
          dc_.lineTo(x, y);
        else if (ordinary0)
          dc_.setPixel(x0, y0, ink);
        else if (ordinary)
          dc_.moveTo(x, y);
      }
      x0 = x, y0 = y, ordinary0 = ordinary;
    };
    const Levels& l = p_.curves[c];
    if (l.points.empty()) {
      for (int32_t p = first + 1; p <= last; ++p) to(column(p), level(c, p));
    } else {
      // The pen already stands at `first`, with an interpolated level if no sample lies there, so
      // samples up to and including it are skipped.
      std::size_t k = 0;
      while (k < l.points.size() && l.points[k] <= first) ++k;
      // With samples at points 0, 4 and 8 and a range of 1 to 6, the walk goes from 1 to 4 and
      // then meets 8, which is pulled back to 6 with the level interpolated there. Samples that
      // run out before `last` end the line early.
      for (int32_t point = first; point < last && k < l.points.size(); ++k) {
        point = l.points[k];
        int32_t lvl = l.levels[k];
        if (point > last) point = last, lvl = level(c, last);
        to(column(point), lvl);
      }
    }
    // A line leaves out its end pixel, so a run still open after the last point needs this one.
    if (ordinary0) dc_.setPixel(x0, y0, ink);
  }

  // Fills between curves `ca` and `cb`, step by step from one point to the next. A point counts as
  // ordinary when both bounds are; otherwise the band has a gap there.
  void envelope(int ca, int cb, int32_t first, int32_t last, uint32_t band) {
    if (!p_.curves[ca].points.empty() || !p_.curves[cb].points.empty()) return;
    auto ordinary = [&](int32_t p) { return WvLvlValid(level(ca, p)) != 0 && WvLvlValid(level(cb, p)) != 0; };
    int32_t px = column(first), pya = row(level(ca, first)), pyb = row(level(cb, first));
    if (ordinary(first)) {
      if (pya != pyb) dc_.moveTo(px, pya), dc_.lineTo(px, pyb);
      dc_.setPixel(px, pyb, band);
    }
    bool prevOrdinary = ordinary(first);
    for (int32_t p = first + 1; p <= last; ++p) {
      const int32_t x = column(p), ya = row(level(ca, p)), yb = row(level(cb, p));
      // After a gap the point becomes its own predecessor. That sends it down the one-column path,
      // where it is drawn as a lone vertical run instead of a polygon across the gap.
      if (!prevOrdinary) px = x, pya = ya, pyb = yb;
      prevOrdinary = ordinary(p);
      if (prevOrdinary) {
        if (x == px) {
          if (ya == yb && pya == pyb) {
            dc_.setPixel(x, ya, band);
          } else {
            // Draws the rows this point's run shares with the previous one: after rows 10 to 30, a
            // point with both bounds on row 10 gives just row 10.
            dc_.moveTo(x, std::max(pya, ya));
            dc_.lineTo(x, std::min(pyb, yb));
            dc_.setPixel(x, std::min(pyb, yb), band);
          }
        } else {
          // The corners go from `ca` to `cb` on the previous column and back on this one. The
          // outline is simple while the bounds keep their order and crosses itself where they
          // swap, which "bounds that cross" exercises.
          const ZkPoint corners[4] = {{px, pya}, {px, pyb}, {x, yb}, {x, ya}};
          dc_.polygon(corners, 4);
        }
      }
      px = x, pya = ya, pyb = yb;
    }
  }

  ZkDc& dc_;
  const WvRecord& r_;
  const Picture& p_;
};

struct Built {
  TestRecord t;
  explicit Built(const Picture& p) {
    for (std::size_t c = 0; c < p.curves.size(); ++c)
      t.curve(static_cast<int>(c), p.curves[c].levels, p.curves[c].points);
    // The length comes from the picture, not from the curves, which lets a curve stop short of its
    // record.
    t.r.points = p.points;
    t.r.yOffset = p.yOffset;
  }
};

// Passes on the drawing done with the first pen only: the band of a record
// with two or three curves, without the lines that cover most of it.
class FirstPenOnly final : public ZkDc {
 public:
  explicit FirstPenOnly(ZkDc& dc) : dc_(dc) {}
  // Pen 1 is the band's and pen 2 the lines', so from the second pen on lines, pixels and polygons
  // are dropped, while moves and settings still pass. This needs a count of 2 or more: with one
  // curve the first pen is already the line's.
  void setPen(uint32_t colour, int32_t width) override { ++pens_, dc_.setPen(colour, width); }
  void setNullPen() override { dc_.setNullPen(); }
  void setBrush(uint32_t colour) override { dc_.setBrush(colour); }
  void setNullBrush() override { dc_.setNullBrush(); }
  void setPenMode(ZkPenMode mode) override { dc_.setPenMode(mode); }
  void setClip(const ZkRect* clip) override { dc_.setClip(clip); }
  void moveTo(int32_t x, int32_t y) override { dc_.moveTo(x, y); }
  void lineTo(int32_t x, int32_t y) override {
    if (pens_ < 2) dc_.lineTo(x, y);
  }
  void setPixel(int32_t x, int32_t y, uint32_t colour) override {
    if (pens_ < 2) dc_.setPixel(x, y, colour);
  }
  uint32_t getPixel(int32_t x, int32_t y) const override { return dc_.getPixel(x, y); }
  void rectangle(const ZkRect& r) override { dc_.rectangle(r); }
  void fillRect(const ZkRect& r, uint32_t colour) override { dc_.fillRect(r, colour); }
  void polygon(const ZkPoint* points, int32_t count) override {
    if (pens_ < 2) dc_.polygon(points, count);
  }
  void setFont(const char* face, double points, bool bold, bool italic) override {
    dc_.setFont(face, points, bold, italic);
  }
  void setTextColour(uint32_t colour) override { dc_.setTextColour(colour); }
  void textOut(int32_t x, int32_t y, const char* text, int32_t length) override {
    dc_.textOut(x, y, text, length);
  }
  ZkPoint textExtent(const char* text, int32_t length) const override { return dc_.textExtent(text, length); }
  void bitmapCopy(int32_t x, int32_t y, const ZkBitmap& bitmap) override { dc_.bitmapCopy(x, y, bitmap); }

 private:
  ZkDc& dc_;
  int pens_ = 0;
};

// What a picture shows: everything, the band alone, or one curve alone.
enum class Layer { All, Band, Curve0, Curve1, Curve2 };

QImage draw(const Picture& p, Layer layer, bool pointByPoint) {
  Built b(p);
  // Leaves two columns and two rows beyond the right and bottom edges, where drawing that
  // overshoots shows up: a plot to 199, 149 gets an image of 202 by 152. The greater of left and
  // right covers plots that run backwards.
  QImage image(std::max(p.rect.left, p.rect.right) + 3, p.rect.bottom + 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  ZkQtDc qt(painter, &image);
  FirstPenOnly band(qt);
  ZkDc& dc = layer == Layer::Band ? static_cast<ZkDc&>(band) : qt;
  if (p.clip) {
    const ZkRect clip{p.rect.left, p.rect.top, p.rect.right, p.rect.bottom};
    dc.setClip(&clip);
  }
  // Relies on the order of the enum: All and Band come before Curve0, and the distance from Curve0
  // is the curve's slot, so Curve2 gives 2. A count of 1 leaves out the band.
  const bool alone = layer >= Layer::Curve0;
  const int16_t count = alone ? 1 : p.count;
  const int16_t first =
      alone ? static_cast<int16_t>(static_cast<int>(layer) - static_cast<int>(Layer::Curve0)) : 0;
  if (pointByPoint)
    PointByPoint(dc, b.t.r, p).draw(0x00A02010, count, first);
  else
    WvCvsDraw(&dc, &b.t.r, &p.trace, &p.rect, 10, 8, 0x00A02010, count, first);
  painter.end();
  return image;
}

// Deterministic noise.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  // Gives a number from 0 to range - 1; `range` must be positive. Unsigned arithmetic wraps by
  // definition, so a seed yields the same sequence on any platform. The low 8 bits are dropped
  // because in a generator modulo a power of two they repeat after few steps.
  int32_t next(int32_t range) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int32_t>((state_ >> 8) % static_cast<uint32_t>(range));
  }

 private:
  uint32_t state_;
};

// A slow wave with noise around `middle`, and runs of special levels where
// `specials` asks for them (one run per that many points on average).
std::vector<int32_t> wave(int32_t n, int32_t middle, int32_t amplitude, int32_t noise, int32_t specials,
                          uint32_t seed) {
  Noise rnd(seed);
  std::vector<int32_t> v(static_cast<std::size_t>(n));
  const int32_t kinds[3] = {kOver, kUnder, kNm};
  for (int32_t i = 0; i < n; ++i) {
    v[i] = middle + static_cast<int32_t>(amplitude * std::sin(i * 6.283185307179586 / (n / 3.0 + 1))) +
           (noise > 0 ? rnd.next(2 * noise + 1) - noise : 0);
    if (specials > 0 && rnd.next(specials) == 0) {
      const int32_t kind = kinds[rnd.next(3)];
      // Writes 1 to 4 special levels, as `j` starts at 0 to 3, and stops at the end of the vector.
      // The loop has already stepped `i` past the run, so --i makes up for the outer ++i; without
      // it the next point would keep its initial 0.
      for (int32_t j = rnd.next(4); j >= 0 && i < n; --j, ++i) v[i] = kind;
      --i;
    }
  }
  return v;
}

WvTrace traceOver(int32_t points, double yPerDiv, double xLeft = 0, int16_t allPoints = 0) {
  WvTrace t = makeTrace(xLeft, points / 10.0, 0, yPerDiv);
  t.allPoints = allPoints;
  return t;
}

std::vector<Picture> pictures() {
  const int32_t n = 6000;
  std::vector<Picture> out;
  out.push_back(
      {"many points a column, specials in every curve",
       n,
       {{wave(n, 150, 600, 40, 700, 1)}, {wave(n, 0, 600, 40, 500, 2)}, {wave(n, -150, 600, 40, 900, 3)}},
       {0, 0, 199, 149},
       traceOver(n, 250),
       3});
  out.push_back({"bounds that cross",
                 3000,
                 {{wave(3000, 0, 300, 200, 0, 4)}, {wave(3000, 0, 300, 200, 0, 5)}},
                 {3, 2, 302, 101},
                 traceOver(3000, 100),
                 2});
  out.push_back(
      {"fewer points than columns",
       80,
       {{wave(80, 100, 200, 30, 20, 6)}, {wave(80, 0, 200, 30, 0, 7)}, {wave(80, -100, 200, 30, 25, 8)}},
       {0, 0, 399, 99},
       traceOver(80, 100),
       3});
  out.push_back({"about one point a column",
                 500,
                 {{wave(500, 50, 100, 60, 60, 9)}, {wave(500, -50, 100, 60, 0, 10)}},
                 {0, 0, 498, 79},
                 traceOver(500, 60),
                 2});
  std::vector<int32_t> index;
  // The gaps vary from 7 to 19 points: 0, 7, 21, 36 and so on.
  for (int32_t p = 0; p < n; p += 7 + p % 13) index.push_back(p);
  out.push_back({"a bound with an index array",
                 n,
                 {{wave(static_cast<int32_t>(index.size()), 0, 300, 80, 50, 11), index},
                  {wave(n, 0, 300, 80, 400, 12)}},
                 {0, 0, 149, 119},
                 traceOver(n, 120),
                 2});
  out.push_back({"curves of different lengths",
                 n,
                 {{wave(n, 100, 300, 20, 0, 13)},
                  {wave(n / 2, 0, 300, 20, 300, 14)},
                  {wave(n / 3, -100, 300, 20, 0, 15)}},
                 {0, 0, 249, 99},
                 traceOver(n, 120),
                 3});
  out.push_back({"all points, scrolled by a fraction of a point",
                 2 * n,
                 {{wave(2 * n, 50, 200, 50, 800, 16)}, {wave(2 * n, -50, 200, 50, 800, 17)}},
                 {0, 0, 199, 99},
                 traceOver(n, 80, 10.5, -1),
                 2});
  // Eight divisions of 200 show 1600 levels, while curves 0 and 2 swing by about 30000 either way.
  // The plot sits 10 pixels inside the image, so ink that escaped the clip would be seen in the
  // margin.
  out.push_back({"levels far beyond the picture, clipped",
                 n,
                 {{wave(n, 0, 30000, 3000, 300, 18)},
                  {wave(n, 0, 300, 30, 0, 19)},
                  {wave(n, -2000, 30000, 3000, 0, 20)}},
                 {10, 10, 209, 109},
                 traceOver(n, 200),
                 3,
                 0,
                 true});
  // Not-measured levels lie on the row of yOffset, which ordinary levels
  // around zero share: moves and closing pixels on one pixel.
  out.push_back({"not measured on the rows of ordinary levels",
                 n,
                 {{wave(n, 0, 3, 2, 30, 21)}, {wave(n, 0, 3, 2, 25, 22)}, {wave(n, 0, 3, 2, 35, 23)}},
                 {0, 0, 99, 59},
                 traceOver(n, 2),
                 3});
  out.push_back({"two points a column, special levels between levels around zero",
                 200,
                 {{wave(200, 0, 2, 1, 4, 24)}, {wave(200, 0, 2, 1, 3, 25)}, {wave(200, 0, 2, 1, 5, 26)}},
                 {0, 0, 99, 59},
                 traceOver(200, 1),
                 3});
  // Curves shorter than the record that end on level 0, the row of the
  // not-measured points behind them.
  std::vector<Levels> ending;
  // The length doubles as the seed, which gives the three curves different noise. The forced
  // levels 2 and 0 make the last step a drop of about 15 rows onto the shared row.
  for (int32_t length : {150, 201, 333}) {
    std::vector<int32_t> v = wave(length, 0, 3, 1, 0, static_cast<uint32_t>(length));
    v[length - 2] = 2;
    v[length - 1] = 0;
    ending.emplace_back(v);
  }
  out.push_back({"curves that end on the row of the points behind them",
                 400,
                 ending,
                 {0, 0, 99, 59},
                 traceOver(400, 1),
                 3});
  out.push_back(
      {"a plot that runs from right to left",
       n,
       {{wave(n, 100, 300, 40, 500, 27)}, {wave(n, 0, 300, 40, 0, 28)}, {wave(n, -100, 300, 40, 600, 29)}},
       {199, 0, 0, 99},
       traceOver(n, 120),
       3});
  return out;
}

TEST(CurveDrawingPixels, SameAsDrawingEveryPointOnItsOwn) {
  // The lines cover most of the band, so the band and each curve are also
  // compared on their own.
  for (const Picture& p : pictures()) {
    std::vector<Layer> layers = {Layer::All, Layer::Curve0, Layer::Curve1, Layer::Curve2};
    // With an index array on curve 0 there is no band, and the check against a blank image below
    // would fail.
    if (p.count >= 2 && p.curves[0].points.empty()) layers.push_back(Layer::Band);
    for (Layer layer : layers) {
      if (layer >= Layer::Curve0 &&
          static_cast<int>(layer) - static_cast<int>(Layer::Curve0) >= int(p.curves.size()))
        continue;
      const QImage want = draw(p, layer, true);
      const QImage got = draw(p, layer, false);
      int differing = 0;
      std::string firstDifference;
      for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
          if (want.pixel(x, y) != got.pixel(x, y) && differing++ == 0)
            firstDifference = std::to_string(x) + "," + std::to_string(y);
      EXPECT_EQ(differing, 0) << p.name << ", layer " << static_cast<int>(layer) << ": first at "
                              << firstDifference;
      // Two empty images would agree as well, so the reference must also show something.
      QImage blank(want.size(), want.format());
      blank.fill(Qt::white);
      EXPECT_NE(want, blank) << p.name << ", layer " << static_cast<int>(layer);
    }
  }
}

// Fifty points a column: per column the band's run and polygon, and per
// curve a run, a move and a line, about twenty calls (drawn point by point,
// some 275).
TEST(CurveDrawingPixels, CallsFollowTheColumnsNotThePoints) {
  const int32_t n = 10000;
  Picture p{"",
            n,
            {{wave(n, 150, 600, 40, 0, 1)}, {wave(n, 0, 600, 40, 0, 2)}, {wave(n, -150, 600, 40, 0, 3)}},
            {0, 0, 199, 149},
            traceOver(n, 250),
            3};
  Built b(p);
  ZkRecordingDc dc;
  WvCvsDraw(&dc, &b.t.r, &p.trace, &p.rect, 10, 8, 0, 3, 0);
  const std::size_t columns = 200;
  EXPECT_LT(dc.calls.size(), 25 * columns);
  EXPECT_LT(dc.only("polygon").size(), columns);
}

// A record may claim far more points than its curves hold; the walk ends
// with the curves' own samples. (Walking two billion points took minutes.)
TEST(CurveDrawingPixels, PointsBeyondTheSamplesCostNothing) {
  TestRecord t;
  t.curve(0, {3, 1, 2}).curve(1, {2, 0, 1}).curve(2, {1, -1, 0});
  t.r.points = 0x7FFFFFFF;
  WvTrace trace = makeTrace(0, 1, 0, 1);
  // Makes the claimed length the end of the range instead of the plot's right edge, so that the
  // samples alone can stop the walk early.
  trace.allPoints = -1;
  const GraphRect rect{0, 0, 100, 80};
  ZkRecordingDc dc;
  WvCvsDraw(&dc, &t.r, &trace, &rect, 10, 8, 0x0000FF, 3, 0);
  // Three samples on columns 0, 10 and 20 make two joins, hence two polygons.
  EXPECT_EQ(dc.only("polygon").size(), 2u);
  EXPECT_EQ(dc.only("pixel").back(), "pixel 20 40 0000FF");  // curve 2 closes at its last sample
}

}  // namespace
