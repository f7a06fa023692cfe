// What the setup documents ask of the parts of the program above them (the
// repeated transfer, the main window's menus) and of the page's rendering
// services until they are built. The defaults do without: a transfer runs
// while the link is up, no context menu, and no print or preview rendering
// (logged as a placeholder when used).
#pragma once

#include <cstdint>
#include <functional>

#include "windows/drawing/picture_box.h"

namespace zk {

struct SetupHooks {
  // The repeated transfer of setups (single transfers only).
  std::function<void(int16_t count)> transferStart = [](int16_t) {};
  std::function<bool()> transferIsRunning;
  std::function<void()> transferStop = [] {};
  // The context menu of a setup window.
  std::function<void(int16_t window)> popupMenu = [](int16_t) {};
  // The page's rendering services: the printer's colours, and the graph
  // rectangle of a printed or previewed item after its bands (the picture
  // sized to w x h); the preview's proportions of an item.
  std::function<bool()> printIsColor = [] { return true; };
  std::function<PbRect(PictureBox& box, int32_t w, int32_t h, int16_t item)> printItemGraphRect;
  std::function<PbRect(PictureBox& box, int32_t w, int32_t h, int16_t item)> prevDrawItemBands;
  std::function<float(int16_t item)> printItemAspect;
};
SetupHooks& setupHooks();

}  // namespace zk
