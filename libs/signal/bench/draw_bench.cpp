// WvCvsDraw of a 54000-point three-curve record (envelope and three lines)
// into a 1000 x 500 picture, on the Qt surface and on the recording one,
// against the yardstick of a bare QPainter polyline of its middle curve on
// the same picture.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <vector>

#include "zkbase.h"
#include "zkdraw_qt.h"
#include "zkdraw_recording.h"
#include "zksignal.h"

namespace {

constexpr int kPoints = 54000;

struct BigRecord {
  WvRecord r{};
  WvTrace trace{};
  GraphRect rect{0, 0, 999, 499};
  BigRecord() {
    r.points = kPoints;
    r.xPerPoint = 1.0;
    r.yPerLevel = 1.0;
    for (int c = 0; c < 3; ++c) r.curves[c].count = kPoints;
    int32_t* levels[3] = {};
    WvSmpsAllocAndLock(&r, nullptr, &levels[0], nullptr, &levels[1], nullptr, &levels[2]);
    for (int i = 0; i < kPoints; ++i) {
      const int32_t mid =
          static_cast<int32_t>(1000 * std::sin(i * 2 * 3.141592653589793 / 6000) + (i * 7919 % 61) - 30);
      levels[0][i] = mid + 150;  // the envelope's bounds are curves 0 and 2
      levels[1][i] = mid;
      levels[2][i] = mid - 150;
    }
    WvSmpsUnlock(&r, nullptr, levels[0], nullptr, levels[1], nullptr, levels[2]);
    trace.xLeft = 0;
    trace.xPerDiv = kPoints / 10.0;
    trace.yCentre = 0;
    trace.yPerDiv = 2400 / 8.0;
  }
  ~BigRecord() { WvSmpsFree(&r); }
};

void BM_WvCvsDrawQImage(benchmark::State& state) {
  BigRecord big;
  QImage image(1000, 500, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    ZkQtDc dc(painter, &image);
    WvCvsDraw(&dc, &big.r, &big.trace, &big.rect, 10, 8, 0x00C00000, 3, 0);
  }
}
BENCHMARK(BM_WvCvsDrawQImage)->Unit(benchmark::kMillisecond);

void BM_WvCvsDrawRecording(benchmark::State& state) {
  BigRecord big;
  for (auto _ : state) {
    ZkRecordingDc dc;
    WvCvsDraw(&dc, &big.r, &big.trace, &big.rect, 10, 8, 0x00C00000, 3, 0);
    benchmark::DoNotOptimize(dc.calls.size());
  }
}
BENCHMARK(BM_WvCvsDrawRecording)->Unit(benchmark::kMillisecond);

// The pixels of the middle curve are computed once, outside the loop: only
// the painting is measured.
void BM_BarePolylineQImage(benchmark::State& state) {
  BigRecord big;
  std::vector<QPoint> points;
  points.reserve(kPoints);
  for (int32_t p = 0; p < kPoints; ++p)
    points.emplace_back(WvXvalXcoor(WvPntXval(p, &big.r), &big.trace, &big.rect, 10),
                        WvSmpYcoor(p, 1, &big.trace, &big.r, &big.rect, 8));
  QImage image(1000, 500, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0xC0), 0));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
}
BENCHMARK(BM_BarePolylineQImage)->Unit(benchmark::kMillisecond);

}  // namespace
