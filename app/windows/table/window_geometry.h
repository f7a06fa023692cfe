// The placement a document window is created with: its normal rectangle in
// pixels of the main window's client area (left and top 0x7FFF: the system
// places it), the size of its graph and the base size of its graph.
#pragma once

#include <QSize>
#include <cstdint>

#include "zksignal.h"

namespace zk {

inline constexpr int32_t kGeometryNotSet = WINDOW_GEOMETRY_NOT_SET;

// A new window's geometry, with its kind's base graph size, is
// WindowGeometryDefault (kinds/kind_dispatch.h).
// A geometry fit to be given to the windows: positions within -32767..32767
// and sizes within 0..32767 pixels, the range of the program's pixel values.
// A geometry read from a damaged file may hold any values, whose sums (a
// rectangle's far edge, a frame around a graph) would overflow; 0x7FFF (not
// set) stays as it is.
WindowGeometry WindowGeometryBounded(const WindowGeometry& geometry);
// A geometry read from a file, brought into what `display` (the area the
// windows are shown in, in pixels) can show, so that no file can make a
// window that takes memory out of all proportion, lies outside the display
// or cannot be seen:
// - each size at most twice the display's side, the graph and base sizes
//   less the frame's smallest size (a frame made to its graph adds its
//   margins); the rectangle and the graph at least `smallest` (a frame's
//   smallest size: a window made from its graph size is never smaller),
//   the base size at least a pixel each way (a graph or base size of 0 by 0
//   stays: not set);
// - the rectangle with part of its width and its top edge on the display,
//   so that it can be grabbed (left and top both unset stay: the system
//   places it).
WindowGeometry WindowGeometryRestorable(const WindowGeometry& geometry, QSize display, QSize smallest);
// The largest frame a window takes on `display`: twice the display each
// way (a display that tells no size taken as 640 by 480), within the
// program's pixel range.
QSize WindowLargestFrame(QSize display);
WindowGeometry WindowGeometryMake(int32_t left, int32_t top, int32_t width, int32_t height,
                                  int32_t graphWidth, int32_t graphHeight, int32_t baseGraphWidth,
                                  int32_t baseGraphHeight);

}  // namespace zk
