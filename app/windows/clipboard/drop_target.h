// Where a trace dragged from a waveform or spectrum graph would land.
#pragma once

#include <QPoint>
#include <cstdint>

namespace zk {

// The empty background of the main window's MDI area.
inline constexpr int16_t kDropOnBackground = -1;
// Nothing that takes the trace.
inline constexpr int16_t kDropNowhere = 0;

// The window of the source's kind whose graph is under `point` (pixels of
// the source window's form, whose graph lies at its top left). A waveform or
// spectrum graph takes the point only within its plot area widened by 3
// pixels to the left and right and by 8 pixels upwards; the bottom edge is
// outside. kDropOnBackground over the MDI area's background, else
// kDropNowhere.
int16_t WindowHitTestDrop(int16_t source, const QPoint& point);

}  // namespace zk
