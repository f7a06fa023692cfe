#include "windows/table/window_geometry.h"

#include <algorithm>

namespace zk {

namespace {

// The farthest a window's edge or size may reach, in pixels.
constexpr int32_t kMost = 32767;

}  // namespace

WindowGeometry WindowGeometryBounded(const WindowGeometry& geometry) {
  const auto position = [](int32_t v) { return std::clamp(v, -kMost, kMost); };
  const auto size = [](int32_t v) { return std::clamp(v, 0, kMost); };
  return WindowGeometryMake(position(geometry.left), position(geometry.top), size(geometry.width),
                            size(geometry.height), size(geometry.graphWidth), size(geometry.graphHeight),
                            size(geometry.baseGraphWidth), size(geometry.baseGraphHeight));
}

WindowGeometry WindowGeometryMake(int32_t left, int32_t top, int32_t width, int32_t height,
                                  int32_t graphWidth, int32_t graphHeight, int32_t baseGraphWidth,
                                  int32_t baseGraphHeight) {
  return WindowGeometry{left, top, width, height, graphWidth, graphHeight, baseGraphWidth, baseGraphHeight};
}

}  // namespace zk
