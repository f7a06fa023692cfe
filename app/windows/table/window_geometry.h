// The placement a document window is created with: its normal rectangle in
// pixels of the main window's client area (left and top 0x7FFF: the system
// places it), the size of its graph and the base size of its graph.
#pragma once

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
WindowGeometry WindowGeometryMake(int32_t left, int32_t top, int32_t width, int32_t height,
                                  int32_t graphWidth, int32_t graphHeight, int32_t baseGraphWidth,
                                  int32_t baseGraphHeight);

}  // namespace zk
