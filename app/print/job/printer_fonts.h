// Fonts on the printer in real points: set, grown and shrunk in 0.1-point
// steps, at most 5 points from where a step starts and never below 1 point.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

namespace zk {

// Face (through the alias table) and size (only when above 0); bold and
// italic off.
void PrintFontSet(QPainter& painter, const QString& face, double points);
// True when the size changed.
bool PrintFontGrow(QPainter& painter);
bool PrintFontShrink(QPainter& painter);

// Measures of the painter's font on its device, in device pixels.
double PrintTextWidth(const QPainter& painter, const QString& text);
double PrintTextHeight(const QPainter& painter);

}  // namespace zk
