#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "zkdraw_qt.h"
#include "zkdraw_recording.h"
#include "zktest/curves.h"

namespace {

using namespace zk::test;

using Calls = std::vector<std::string>;

// 10 pixels per point and per level: point p at column 10 p, level l at
// row 40 - 10 l of a 100 x 80 plot showing points 0 to 10.
struct Scene {
  TestRecord t;
  WvTrace trace = makeTrace(0, 1, 0, 1);
  GraphRect rect{0, 0, 100, 80};
  ZkRecordingDc dc;
  Calls draw(int16_t count, int16_t first = 0, int32_t colour = 0x0000FF) {
    dc.calls.clear();
    WvCvsDraw(&dc, &t.r, &trace, &rect, 10, 8, colour, count, first);
    return dc.calls;
  }
};

TEST(CurveDrawing, NothingWithoutPointsOrYScale) {
  Scene s;
  s.t.curve(0, {1, 2}).curve(1, {3, 4});
  s.t.r.points = 0;
  EXPECT_TRUE(s.draw(2).empty());
  s.t.r.points = 2;
  s.trace.yPerDiv = 0;
  EXPECT_TRUE(s.draw(2).empty());
  s.trace.yPerDiv = 1;
  s.trace.xLeft = 20;  // the whole record lies left of the plot
  EXPECT_TRUE(s.draw(2).empty());
}

TEST(CurveDrawing, SpecialLevelsBreakTheLine) {
  Scene s;
  s.t.curve(0, {2, kOver, 2, 3, kNm, kUnder, 1});
  EXPECT_EQ(s.draw(1), (Calls{"pen 0000FF 1", "pixel 0 20 0000FF", "move 20 20", "line 30 10",
                              "pixel 30 10 0000FF", "pixel 60 30 0000FF"}));
}

TEST(CurveDrawing, PointsOnOnePixelCostNoCallButTheLastGetsItsPixel) {
  Scene s;
  s.t.curve(0, std::vector<int32_t>(10, 2));
  s.t.r.xPerPoint = 0.04;  // columns 0 0 1 1 2 2 2 3 3 4
  s.trace.xPerDiv = 0.1;
  s.rect.right = 10;
  EXPECT_EQ(s.draw(1), (Calls{"pen 0000FF 1", "move 0 20", "line 1 20", "line 2 20", "line 3 20", "line 4 20",
                              "pixel 4 20 0000FF"}));
  Scene same;
  same.t.curve(0, {2, 2, 2, 2, 2});
  same.t.r.xPerPoint = 0.01;  // all on column 0
  EXPECT_EQ(same.draw(1), (Calls{"pen 0000FF 1", "pixel 0 20 0000FF"}));
}

TEST(CurveDrawing, EnvelopeBetweenTheBoundsThenEveryLine) {
  Scene s;
  s.t.curve(0, {3, 3, kOver, 3}).curve(1, {2, 2, 2, 2}).curve(2, {1, 0, 1, 1});
  const Calls calls = s.draw(3);
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 9),
            (Calls{"pen 7F7FFF 1", "brush 7F7FFF",                 // pure red lightened
                   "move 0 10", "line 0 30", "pixel 0 30 7F7FFF",  // the first column
                   "polygon 0,10 0,30 10,40 10,10",                // curve 0 on top, curve 2 below
                   "move 30 10", "line 30 30",                     // after the gap it starts afresh
                   "pixel 30 30 7F7FFF"}));
  EXPECT_EQ(calls[9], "pen 0000FF 1");
  EXPECT_EQ(s.dc.only("move").size(), 2u + 3u);                // two in the band, then one before each line
  EXPECT_EQ(s.dc.only("pixel").back(), "pixel 30 30 0000FF");  // curve 2 closes last

  // Two curves: the band lies between curves 0 and 1.
  const Calls two = s.draw(2);
  EXPECT_EQ(two[5], "polygon 0,10 0,20 10,20 10,10");
  // A bound with an index array has no band, but its lines are drawn.
  Scene indexed;
  indexed.t.curve(0, {1, 2}, {0, 1}).curve(1, {3, 4});
  const Calls lines = indexed.draw(2);
  EXPECT_TRUE(indexed.dc.only("polygon").empty());
  EXPECT_EQ(indexed.dc.only("line"), (Calls{"line 10 20", "line 10 0"}));
}

TEST(CurveDrawing, EnvelopeOnOneColumnIsOneRun) {
  Scene s;
  s.t.curve(0, {3, 3, 2}).curve(1, {1, 3, 2});
  s.t.r.xPerPoint = 0.01;  // every point on column 0
  // First point: rows 10 .. 30; then max(10, 10) .. min(30, 10); then both
  // bounds on one pixel twice (row 20): all inside the first run.
  const Calls calls = s.draw(2);
  EXPECT_EQ(Calls(calls.begin() + 2, calls.begin() + 6),
            (Calls{"move 0 10", "line 0 30", "pixel 0 30 7F7FFF", "pen 0000FF 1"}));
  // Runs that do not meet stay apart, drawn from the top.
  s.t.curve(0, {3, 0, 1}).curve(1, {3, 0, 1});
  const Calls apart = s.draw(2);
  EXPECT_EQ(Calls(apart.begin() + 2, apart.begin() + 6),
            (Calls{"pixel 0 10 7F7FFF", "pixel 0 30 7F7FFF", "pixel 0 40 7F7FFF", "pen 0000FF 1"}));
}

TEST(CurveDrawing, AllPointsRunsPastThePlot) {
  Scene s;
  s.t.curve(0, std::vector<int32_t>(50, 1));
  s.draw(1);
  EXPECT_EQ(s.dc.only("line").back(), "line 100 30");  // point 10 lies on the right edge
  s.trace.allPoints = -1;
  s.draw(1);
  EXPECT_EQ(s.dc.only("line").back(), "line 490 30");
  // Scrolled to fractions of a point: the line starts at the point just left
  // of the plot (-5 rounds half up to -4) and ends just right of it.
  s.trace.allPoints = 0;
  s.trace.xLeft = 20.5;
  s.draw(1);
  EXPECT_EQ(s.dc.calls[1], "move -4 30");
  EXPECT_EQ(s.dc.only("line").back(), "line 105 30");
}

TEST(CurveDrawing, IndexArrayWalksTheSamplesAndInterpolatesAtTheEnds) {
  Scene s;
  s.t.curve(0, {0, 4, 8}, {0, 4, 8});
  s.t.r.points = 9;
  s.trace.xLeft = 1;
  s.trace.xPerDiv = 0.5;  // points 1 to 6, 20 pixels each
  EXPECT_EQ(s.draw(1),
            (Calls{"pen 0000FF 1", "move 0 30", "line 60 0", "line 100 -20", "pixel 100 -20 0000FF"}));
}

TEST(CurveDrawing, CurvesShorterThanTheRecordEndWhereTheirSamplesEnd) {
  Scene s;
  s.t.curve(0, {1, 1, 1, 1}).curve(1, {2, 2});
  s.draw(2);
  EXPECT_EQ(s.dc.only("polygon"), (Calls{"polygon 0,30 0,20 10,20 10,30"}));
  EXPECT_EQ(s.dc.only("pixel").back(), "pixel 10 20 0000FF");
}

TEST(CurveDrawing, PictureOnTheQtSurface) {
  // Two bounds 2 levels apart with the middle curve between them, 1 pixel a
  // level and 2 pixels a point.
  TestRecord t;
  t.curve(0, {6, 6, 5, 5}).curve(1, {4, 4, 3, 4}).curve(2, {2, 2, 1, 2});
  WvTrace trace = makeTrace(0, 1, 4, 1);
  const GraphRect rect{0, 0, 6, 8};
  QImage image(8, 9, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  ZkQtDc dc(painter, &image);
  WvCvsDraw(&dc, &t.r, &trace, &rect, 3, 8, 0x000000, 3, 0);
  painter.end();
  std::vector<std::string> art;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      row += c == qRgb(255, 255, 255) ? '.' : c == qRgb(0, 0, 0) ? '#' : c == qRgb(127, 127, 127) ? '+' : '?';
    }
    art.push_back(row);
  }
  // Curve 0 on rows 2-3, curve 1 on rows 4-5, curve 2 on rows 6-7; every
  // line leaves out its end and the last point gets its closing pixel.
  const std::vector<std::string> want = {
      "........",  //
      "........",  //
      "###+....",  //
      "+++####.",  //
      "###++##.",  //
      "+++##++.",  //
      "###++##.",  //
      "...##...",  //
      "........",  //
  };
  EXPECT_EQ(art, want);
}

}  // namespace
