// The windows an open left standing, as the user sees them: kind, caption,
// frame and the pictures of the graph. The open_file fuzz target checks
// each and compares two opens of one file.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "main/tests/fuzz/curve_values.h"

class QMdiArea;

namespace zk::fuzz {

struct StandingWindow {
  int16_t number = 0;
  int16_t kind = 0;
  QString caption;
  QRect frame;
  bool shown = false;
  bool modified = false;
  // The graph as drawn, and a screen window's picture unscaled.
  QImage graph;
  QImage unscaled;
  // The description's lines as its band shows them, and whether it does.
  QStringList description;
  bool descriptionShown = false;
  // The values of a waveform window's curves.
  std::vector<CurveValues> curves;
};

// Every window standing, in number order.
std::vector<StandingWindow> StandingWindows();

enum class WindowsCompared {
  // Kind, caption, description, the graph as drawn and the picture
  // unscaled (frames may be placed apart).
  kDrawing,
  // As kDrawing, and the frames' sizes.
  kSizesAndDrawing,
  // Kind, caption, description (its texts as a table writes them), the
  // frames' and the graphs' sizes and the picture unscaled, but not the
  // graph's pixels.
  kSizesAndPictures,
  // As kSizesAndDrawing but the description: a picture file keeps only
  // its picture.
  kSizesAndDrawingAlone,
};

// The same windows, compared as asked, and the same values in their curves,
// each with the digits it is written with.
bool SameWindows(const std::vector<StandingWindow>& a, const std::vector<StandingWindow>& b,
                 WindowsCompared compared);

// The area a frame restored from a file may take: the program's bound of
// twice the display each way, the display being the main window's area and
// at least the screen.
QSize LargestFrame(const QMdiArea& area);

}  // namespace zk::fuzz
