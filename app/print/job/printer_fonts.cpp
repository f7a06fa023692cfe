/*
 * Works on the painter's own font: each call reads it, changes a copy and sets it back, so calls
 * build on one another and the measures follow whatever was set last.
 */
#include "print/job/printer_fonts.h"

#include <QFontMetricsF>

#include "font_aliases.h"

namespace zk {
namespace {

constexpr double kStep = 0.1;
constexpr double kRange = 5;
constexpr double kSmallest = 1;

// Tries sizes ever further from the start until the painter reports a size other than the starting
// one. From 10 points upwards it tries 10.1, 10.2 and on to 15.0; from 1 point downwards the first
// try, 0.9, is already too small and the painter keeps its font.
bool step(QPainter& painter, double direction) {
  QFont font = painter.font();
  const double start = font.pointSizeF();
  for (int i = 1;; ++i) {
    const double size = start + direction * kStep * i;
    // A little slack so that 50 steps of 0.1 still reach the 5 points.
    if (direction > 0 ? size > start + kRange + 1e-9
                      : (size < start - kRange - 1e-9 || size < kSmallest - 1e-9))
      return false;
    font.setPointSizeF(size);
    painter.setFont(font);
    if (painter.font().pointSizeF() != start) return true;
  }
}

}  // namespace

void PrintFontSet(QPainter& painter, const QString& face, double points) {
  QFont font = painter.font();
  font.setFamily(draw::installedFamily(face));
  if (points > 0) font.setPointSizeF(points);
  font.setBold(false);
  font.setItalic(false);
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
}

bool PrintFontGrow(QPainter& painter) { return step(painter, 1); }

bool PrintFontShrink(QPainter& painter) { return step(painter, -1); }

double PrintTextWidth(const QPainter& painter, const QString& text) {
  return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

double PrintTextHeight(const QPainter& painter) {
  return QFontMetricsF(painter.font(), painter.device()).height();
}

}  // namespace zk
