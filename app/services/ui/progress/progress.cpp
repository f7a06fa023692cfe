/*
 * Keeps one process-wide progress state and paints it as a percentage into whichever progress box
 * is in use. ProgressStart resets the state and starts the timer, steps add finished work, and
 * both the steps and the timer go through ProgressUpdate, which draws when the rounded percentage
 * has changed. ProgrAdjEstim changes the total on the way without making the bar jump, and
 * ProgressStop draws a last time and clears the box. Drawing runs the event loop, so other
 * handlers may run before a start, step or stop returns.
 */
#include "services/ui/progress/progress.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "services/core/errors/run_error.h"
#include "services/core/events/event_nesting.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/host/main_host.h"
#include "services/ui/status/run_procedure.h"

namespace zk {
namespace {

constexpr int kTimerIntervalMs = 200;
constexpr int kOverflow = 6;

ProgressState& state() {
  static ProgressState s;
  return s;
}

// Rounds halves to even and holds the result in 0..100.
int32_t toPercent(double value) {
  // Written as a negation so that NaN also ends up as 0.
  if (!(value > 0.0)) return 0;
  if (value >= 100.0) return 100;
  return static_cast<int32_t>(std::nearbyint(value));
}

int32_t shownPercent(const ProgressState& s) {
  // ProgressStart stores a negative perUnit for a total of zero or less; the percentage then comes
  // from done and total alone.
  if (s.perUnit >= 0.0f) return toPercent(static_cast<double>(s.perUnit) * s.done + s.offset);
  return ProgressPercent(s.done, s.total);
}

int32_t toInt32(double value) {
  // The range is tested before the cast, because converting an out-of-range double to an integer
  // is undefined; NaN fails the test too.
  if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
    throw RunError(kOverflow, RunErrorDescription(kOverflow).toStdString());
  return static_cast<int32_t>(std::nearbyint(value));
}

// The remote bar wins over the status bar. Null means there is nowhere to draw, so callers must
// check for it.
ProgressBox* barInUse() {
  if (ProgressBox* remote = progressHooks().remoteBar()) return remote;
  StatusBar* bar = MainHostStatusBar();
  return bar != nullptr ? bar->progressBar() : nullptr;
}

// Drawing pumps the event loop, which may run the timer again.
bool g_drawing = false;

}  // namespace

ProgressHooks& progressHooks() {
  static ProgressHooks hooks;
  return hooks;
}

const ProgressState& ProgressCurrent() { return state(); }

QTimer& TmProgress() {
  static QTimer* timer = [] {
    auto* t = new QTimer(QCoreApplication::instance());
    t->setObjectName("TmProgress");
    // An exception must not escape into Qt's event dispatch, so the update runs inside
    // RunProcedure.
    QObject::connect(t, &QTimer::timeout, [] { RunProcedure("ProgressUpdate", ProgressUpdate); });
    return t;
  }();
  return *timer;
}

int32_t ProgressPercent(int32_t done, int32_t total) {
  if (total <= 0) return 0;
  // 50 of 200 gives 500 / 20 = 25.
  return toPercent(static_cast<double>(done) * 10.0 / (static_cast<double>(total) / 10.0));
}

void ProgressStart(int32_t total) {
  ProgressState& s = state();
  s.active = kProgressCounting;
  s.done = 0;
  s.total = total;
  s.offset = 0.0f;
  s.perUnit = total > 0 ? 100.0f / static_cast<float>(total) : -1.0f;
  // -1 is no possible percentage, so if no bar exists yet, the first update that finds one draws.
  s.lastShown = -1;
  if (ProgressBox* box = barInUse()) ProgressDraw(box, 0);
  TmProgress().setInterval(kTimerIntervalMs);
  TmProgress().start();
}

void ProgressStep(int32_t amount) {
  ProgressState& s = state();
  // Work reported while the bar is off or paused is dropped, not saved up.
  if (s.active != kProgressCounting) return;
  // The sum is made in 64 bits so that it cannot overflow before it is clamped.
  const int64_t done = static_cast<int64_t>(s.done) + amount;
  s.done = static_cast<int32_t>(
      std::clamp<int64_t>(done, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  ProgressUpdate();
}

// Spreads the percentage still to go over the new remaining work, keeping the value shown now.
// With total 100, done 50 and perUnit 1, adding 50 gives perUnit 50 / 100 = 0.5 and offset 25:
// done 50 still shows 50, and done 150 shows 100.
void ProgrAdjEstim(int32_t additional) {
  if (additional == 0) return;
  RunProcedure("ProgrAdjEstim", [additional] {
    ProgressState& s = state();
    if (s.total < s.done) s.done = s.total;
    const float remaining = static_cast<float>(s.total) - static_cast<float>(s.done);
    const float spread = remaining + static_cast<float>(additional);
    const float newPerUnit = spread != 0.0f ? s.perUnit * remaining / spread : 0.0f;
    // This may throw, so it comes before the rate, offset and total are stored; on overflow these
    // three keep their old values.
    const int32_t newTotal = toInt32(static_cast<double>(s.total) + additional);
    s.offset = static_cast<float>(s.done) * (s.perUnit - newPerUnit) + s.offset;
    s.perUnit = newPerUnit;
    s.total = newTotal;
  });
}

// Returns the previous value so that a caller can put it back. Pausing leaves the timer running.
int16_t ProgressSetActive(int value) {
  const int16_t previous = state().active;
  state().active = static_cast<int16_t>(value);
  return previous;
}

void ProgressStop() {
  ProgressState& s = state();
  if (s.active == kProgressOff) return;
  TmProgress().stop();
  ProgressBox* box = barInUse();
  // Drawn before the clear, so the final percentage gets its turn in the event loop.
  if (box != nullptr) ProgressDraw(box, shownPercent(s));
  s.active = kProgressOff;
  if (box != nullptr) box->clear();
}

void ProgressUpdate() {
  ProgressState& s = state();
  if (s.active == kProgressOff || g_drawing) return;
  const int32_t percent = shownPercent(s);
  if (percent == s.lastShown) return;
  if (ProgressBox* box = barInUse()) ProgressDraw(box, percent);
}

void ProgressDraw(ProgressBox* box, int32_t percent) {
  state().lastShown = percent;
  QImage& picture = box->picture();
  picture.fill(box->palette().color(QPalette::Window));
  const int width = picture.width();
  const int height = picture.height();
  const QString text = QString::number(percent) + QLatin1Char('%');
  // At width 150, 33 percent gives 4950 / 100 = 49. The rectangle below includes both corners, so
  // columns 0 to 49 are filled.
  const int filled = static_cast<int>(std::lround(static_cast<double>(width) * percent)) / 100;
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = box->font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    if (percent > 0) {
      // The box stops 10 twips (the status bar) or one pixel (a remote panel)
      // short of the height; measured in whole pixels both end on the last row.
      const int bottom = height - 1;
      const QColor caption = box->palette().color(QPalette::Active, QPalette::Highlight);
      painter.fillRect(QRect(QPoint(0, 0), QPoint(filled, bottom)), caption);
    }
    const QFontMetrics metrics(font);
    int x = (width - metrics.horizontalAdvance(text)) / 2;
    const int y = (height - metrics.height()) / 2;
    for (const QChar c : text) {
      // Digits over the filled part are white so they stay readable.
      painter.setPen(x <= filled ? Qt::white : Qt::black);
      // drawText places the baseline, hence the ascent added to the top edge.
      painter.drawText(QPoint(x, y + metrics.ascent()), QString(c));
      x += metrics.horizontalAdvance(c);
    }
  }
  box->update();
  g_drawing = true;
  {
    // The events it runs are not the drawing caller's own.
    const EventNestingScope nesting;
    // Lets the requested repaint happen although the working caller has not returned to the event
    // loop.
    QCoreApplication::processEvents();
  }
  g_drawing = false;
}

}  // namespace zk
