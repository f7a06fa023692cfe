// The description lines under a window's graph, as far as the window layer
// lays them out: the band shown or hidden, its font fitted to a width, its
// height, its own layout, and the lines added when it is switched on. The
// defaults are those of a window without description lines (no band, height
// 0); the description lines install the real ones.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

struct DescrHooks {
  std::function<void(int16_t window)> show = [](int16_t) {};
  std::function<void(int16_t window)> hide = [](int16_t) {};
  // Places the band and its boxes under the graph.
  std::function<void(int16_t window)> layout = [](int16_t) {};
  std::function<void(int16_t window, int32_t width)> fitFontToWidth = [](int16_t, int32_t) {};
  // Height of the band in pixels.
  std::function<int32_t(int16_t window)> height = [](int16_t) { return int32_t{0}; };
  // Adds empty lines at the end.
  std::function<void(int16_t window, int16_t count)> addLines = [](int16_t, int16_t) {};
  // Empties the first box's text.
  std::function<void(int16_t window)> clearFirstBox = [](int16_t) {};
};
DescrHooks& descrHooks();

}  // namespace zk
