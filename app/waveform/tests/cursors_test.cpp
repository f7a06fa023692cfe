// The cursors: snapped to sample points, moved point by point, kept inside
// the records; drawn and erased in the inverting mode in any order and at
// the same column, the picture always comes back as it was; moved by one
// column, drawn in that column.
#include <cstdlib>
#include <random>

#include "waveform/tests/paint_fixture.h"
#include "waveform/views/cursors.h"

namespace {

using namespace zk;
using namespace zk::testing;

class Cursors : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    w = openWindow();
    sim::Trace a = rampTrace(0);
    sim::Trace b = rampTrace(0);
    b.format = 0xC1;
    for (int i = 0; i < 500; ++i) {
      a.values.push_back((i * 7) % 160 - 80);
      b.values.push_back((i * 3) % 100 - 50);
      b.values.push_back((i * 3) % 100 - 30);
    }
    addTrace(w, a, InstrumentModel::kP59C, 0);
    addTrace(w, b, InstrumentModel::kP59C, 1);
  }
  WvCursor& cursor(int n) { return WavWindow(w)->cursors[n - 1]; }
  int16_t w = 0;
};

// 500 points of 2 µs: X from 0 to 998 µs.
TEST_F(Cursors, SnapToTheNearestPointOfAnyTrace) {
  struct Snap {
    double x;
    bool limit;
    double snapped;
  };
  // clang-format off
  const Snap table[] = {
      {101e-6, false, 102e-6},
      {100.9e-6, false, 100e-6},
      {-5e-3, false, 0},
      {5e-3, false, 998e-6},
  };
  // clang-format on
  paint(w, 480, 300);
  for (const Snap& s : table) {
    double result = 0;
    ASSERT_TRUE(WavSnapCursor(s.x, w, s.limit, result)) << s.x;
    EXPECT_NEAR(result, s.snapped, 1e-12) << s.x;
  }
  double result = 0;
  EXPECT_FALSE(WavSnapCursor(1, openWindow(), false, result));
}

TEST_F(Cursors, MovePointByPointAndStopAtTheEnds) {
  paint(w, 480, 300);
  double x = 998e-6;
  WavSetCursorX(box, w, 2, x);
  WavMoveCursor(box, w, 2, 1);
  EXPECT_NEAR(cursor(2).x, 998e-6, 1e-12);
  WavMoveCursor(box, w, 2, -1);
  EXPECT_NEAR(cursor(2).x, 996e-6, 1e-12);
  x = 1.0;
  WavSetCursorX(box, w, 1, x);
  EXPECT_NEAR(x, 998e-6, 1e-12) << "clamped into the records";
  cursor(1).x = kCursorUnset;
  WavMoveCursor(box, w, 1, 1);
  EXPECT_EQ(cursor(1).x, kCursorUnset);
}

// Two traces on different sample grids: the keys move a cursor to the next
// point of whichever trace has the nearest one in that direction, so it
// steps across both grids and stops only past the last point of every trace.
TEST_F(Cursors, KeysMoveACursorToTheNearestNextPointOfAnyTrace) {
  const int16_t two = openWindow();
  sim::Trace fine = rampTrace(500);  // 0, 2, 4 ... 998 µs
  sim::Trace coarse = rampTrace(200);
  coarse.xStart = {1, -6};  // 1, 6, 11 ... 996 µs
  coarse.xPerPoint = {5, -6};
  addTrace(two, fine, InstrumentModel::kP59C, 0);
  addTrace(two, coarse, InstrumentModel::kP59C, 1);
  paint(two, 480, 300);
  WvCursor& moved = WavWindow(two)->cursors[0];
  double x = 100e-6;
  WavSetCursorX(box, two, 1, x);
  struct Step {
    int16_t direction;
    double x;  // µs
  };
  // clang-format off
  const Step steps[] = {
      {1, 101}, {1, 102}, {-1, 101}, {-1, 100}, {-1, 98},
  };
  // clang-format on
  for (const Step& s : steps) {
    const double from = moved.x;
    WavMoveCursor(box, two, 1, s.direction);
    EXPECT_NEAR(moved.x, s.x * 1e-6, 1e-12) << "from " << from << (s.direction > 0 ? " right" : " left");
  }
  struct End {
    double from;  // µs
    int16_t direction;
    double to;
  };
  for (const End& e : {End{1, -1, 0}, End{0, -1, 0}, End{996, 1, 998}, End{998, 1, 998}}) {
    x = e.from * 1e-6;
    WavSetCursorX(box, two, 1, x);
    WavMoveCursor(box, two, 1, e.direction);
    EXPECT_NEAR(moved.x, e.to * 1e-6, 1e-12) << "from " << e.from;
  }
}

// Random draws, erases and moves of both cursors, often on one column: once
// both are erased the graph is as painted again (the readouts in the right
// column are written, not inverted, and change with the cursors).
TEST_F(Cursors, InvertingDrawsAlwaysLeaveThePictureAsItWas) {
  paint(w, 480, 300);
  const int graphWidth = WavWindow(w)->blockBox.left;
  auto graph = [&] { return box.picture().copy(0, 0, graphWidth, box.height()); };
  WavDrawCursors(box, w, false);
  const QImage clean = graph();
  WavDrawCursors(box, w, true);
  EXPECT_NE(graph(), clean);
  WavDrawCursors(box, w, false);
  EXPECT_EQ(graph(), clean);

  std::mt19937 random(7);
  for (int step = 0; step < 60; ++step) {
    const int16_t n = static_cast<int16_t>(random() % 2 + 1);
    switch (random() % 3) {
      case 0:
        WavUpdateCursor(box, w, n, true, n == 2);
        break;
      case 1:
        WavUpdateCursor(box, w, n, false, false);
        break;
      default: {
        // Often onto the other cursor's column.
        double x = random() % 2 == 0 ? cursor(n == 1 ? 2 : 1).x : (random() % 500) * 2e-6;
        if (x == kCursorUnset) x = 0;
        WavSetCursorX(box, w, n, x);
        break;
      }
    }
  }
  WavDrawCursors(box, w, false);
  EXPECT_EQ(graph(), clean);
}

// On a flat trace a cursor moved by one column keeps its level rows, so
// only its column tells the new figure from the old: the line must leave
// the old column and stand in the new one.
TEST_F(Cursors, ACursorMovedByOneColumnIsDrawnInTheNewColumn) {
  const int16_t flat = openWindow();
  sim::Trace level = rampTrace(0);
  level.values.assign(500, 20);
  level.xPerDiv = {1, -4};  // the record spans the graph, two points a column
  addTrace(flat, level, InstrumentModel::kP59C, 0);
  paint(flat, 480, 300);
  WavDrawCursors(box, flat, false);
  const QImage clean = box.picture().copy();
  WavDrawCursors(box, flat, true);
  const WvWindow& win = *WavWindow(flat);
  const WvCursor& moved = win.cursors[0];
  WavDragCursor(box, flat, 1, (win.clipRect.left + win.clipRect.right) / 2);
  const int32_t from = moved.pixelX;
  const int32_t row = moved.pixelY[0];
  // Point by point to the next column.
  for (int step = 0; step < 10 && moved.pixelX == from; ++step) WavMoveCursor(box, flat, 1, 1);
  ASSERT_EQ(moved.pixelX, from + 1);
  ASSERT_EQ(moved.pixelY[0], row);

  // The column's rows inside the graph, away from the level lines and the
  // crosses on them, where only the cursor's line can have changed a pixel.
  const auto changedRows = [&](int32_t x) {
    int changed = 0;
    for (int32_t y = win.clipRect.top + 2; y <= win.clipRect.bottom; ++y) {
      if (std::abs(y - row) > 10 && box.picture().pixel(x, y) != clean.pixel(x, y)) ++changed;
    }
    return changed;
  };
  EXPECT_EQ(changedRows(from), 0) << "the old line is erased";
  EXPECT_GT(changedRows(from + 1), 20) << "the new line is drawn";
}

TEST_F(Cursors, CursorsAndTheirValuesAsAPicture) {
  double x1 = 200e-6;
  double x2 = 200e-6;
  paint(w, 520, 320);
  WavSetCursorX(box, w, 1, x1);
  WavSetCursorX(box, w, 2, x2);
  EXPECT_TRUE(zk::test::MatchesGolden(box.picture(), QStringLiteral("cursors-same-column")));
}

}  // namespace
