// By hand (--gtest_also_run_disabled_tests, in a RelWithDebInfo or Release
// build): the full redraw of a window of four long traces (band, grid,
// titles, data block, cursors) against drawing the same four curves as bare
// polylines into an image of the same size. The two are measured in turns,
// and the least of each is taken, so that a busy machine slows both alike.
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>

#include "waveform/tests/paint_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

constexpr int kRounds = 30;
constexpr int kCallsPerRound = 10;

sim::Trace longTrace(int points, int phase) {
  sim::Trace t = rampTrace(0);
  t.yZero = {0, 0};
  t.xPerDiv = {1, -2};
  for (int i = 0; i < points; ++i) t.values.push_back(static_cast<int>(90 * std::sin((i + phase) / 700.0)));
  return t;
}

double millis(const std::function<void()>& f) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kCallsPerRound; ++i) f();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6 / kCallsPerRound;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string line;
  std::getline(in, line);
  return line;
}

TEST_F(PaintTest, DISABLED_RedrawOfFourLongTracesAgainstPolylines) {
  std::cout << "load before: " << loadAverage() << "\n";
  for (int points : {1000, 54000}) {
    WavStoreReset();
    WindowTableInit();
    const int16_t w = openWindow();
    for (int16_t s = 0; s < 4; ++s) addTrace(w, longTrace(points, s * 300), InstrumentModel::kP59C, s);
    paint(w, 800, 500);
    QImage image(800, 500, QImage::Format_RGB32);
    std::vector<QPolygon> curves(4);
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < points; ++i)
        curves[static_cast<size_t>(s)]
            << QPoint(i * 600 / points, 250 + static_cast<int>(90 * std::sin((i + s * 300) / 700.0)));
    }
    double redraw = std::numeric_limits<double>::max();
    double polylines = redraw;
    for (int round = 0; round < kRounds; ++round) {
      redraw = std::min(redraw, millis([&] { WavPaint(box, w, true); }));
      polylines = std::min(polylines, millis([&] {
                             image.fill(Qt::white);
                             QPainter p(&image);
                             for (const QPolygon& c : curves) p.drawPolyline(c);
                           }));
    }
    std::cout << points << " points: redraw " << redraw << " ms, polylines " << polylines << " ms, ratio "
              << redraw / polylines << " (least of " << kRounds << " rounds of " << kCallsPerRound
              << " calls)\n";
  }
  std::cout << "load after: " << loadAverage() << "\n";
}

}  // namespace
