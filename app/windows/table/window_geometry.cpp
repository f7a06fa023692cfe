#include "windows/table/window_geometry.h"

#include <algorithm>

namespace zk {

namespace {

// The farthest a window's edge or size may reach, in pixels.
constexpr int32_t kMost = 32767;
// A window restored from a file may be this many displays wide and high.
constexpr int32_t kDisplaysPerSide = 2;
// Of a restored window's width this much stays on the display, and of the
// display's height below its top edge: enough to take it with the mouse.
constexpr int32_t kKeptOnDisplay = 32;
// A display that tells no size is taken to be this large.
constexpr QSize kLeastDisplay(640, 480);

// A pair of sizes of which 0 by 0 means "not set": kept so; otherwise each
// within least..most.
void boundPair(int32_t& width, int32_t& height, QSize least, QSize most) {
  if (width == 0 && height == 0) return;
  width = std::clamp(width, least.width(), most.width());
  height = std::clamp(height, least.height(), most.height());
}

}  // namespace

WindowGeometry WindowGeometryBounded(const WindowGeometry& geometry) {
  const auto position = [](int32_t v) { return std::clamp(v, -kMost, kMost); };
  const auto size = [](int32_t v) { return std::clamp(v, 0, kMost); };
  return WindowGeometryMake(position(geometry.left), position(geometry.top), size(geometry.width),
                            size(geometry.height), size(geometry.graphWidth), size(geometry.graphHeight),
                            size(geometry.baseGraphWidth), size(geometry.baseGraphHeight));
}

WindowGeometry WindowGeometryRestorable(const WindowGeometry& geometry, QSize display, QSize smallest) {
  WindowGeometry g = WindowGeometryBounded(geometry);
  const QSize most = WindowLargestFrame(display);
  display = display.expandedTo(kLeastDisplay);
  smallest = smallest.expandedTo(QSize(1, 1)).boundedTo(most);
  g.width = std::clamp(g.width, smallest.width(), most.width());
  g.height = std::clamp(g.height, smallest.height(), most.height());
  // A frame made to its graph adds its margins, which take no more than
  // the frame's smallest size: a graph as large as the largest frame would
  // make a frame past it.
  const QSize mostGraph = (most - smallest).expandedTo(QSize(1, 1));
  boundPair(g.graphWidth, g.graphHeight, smallest.boundedTo(mostGraph), mostGraph);
  boundPair(g.baseGraphWidth, g.baseGraphHeight, QSize(1, 1), mostGraph);
  if (g.left != kGeometryNotSet || g.top != kGeometryNotSet) {
    // A frame made to its graph may be narrower than the rectangle: it is
    // at least as wide as the graph.
    const int32_t narrowest = g.graphWidth > 0 ? std::min(g.width, g.graphWidth) : g.width;
    const int32_t kept = std::min(kKeptOnDisplay, narrowest);
    g.left = std::clamp(g.left, kept - narrowest, display.width() - kept);
    g.top = std::clamp(g.top, 0, display.height() - kKeptOnDisplay);
  }
  return g;
}

QSize WindowLargestFrame(QSize display) {
  return (display.expandedTo(kLeastDisplay) * kDisplaysPerSide).boundedTo(QSize(kMost, kMost));
}

WindowGeometry WindowGeometryMake(int32_t left, int32_t top, int32_t width, int32_t height,
                                  int32_t graphWidth, int32_t graphHeight, int32_t baseGraphWidth,
                                  int32_t baseGraphHeight) {
  return WindowGeometry{left, top, width, height, graphWidth, graphHeight, baseGraphWidth, baseGraphHeight};
}

}  // namespace zk
