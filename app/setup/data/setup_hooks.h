// What the setup documents ask of the parts of the program above them: the
// repeated transfer and the main window's menus. The defaults do without: a
// transfer runs while the link is up, and there is no context menu.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

struct SetupHooks {
  // The repeated transfer of setups (single transfers only).
  std::function<void(int16_t count)> transferStart = [](int16_t) {};
  std::function<bool()> transferIsRunning;
  std::function<void()> transferStop = [] {};
  // The context menu of a setup window.
  std::function<void(int16_t window)> popupMenu = [](int16_t) {};
};
SetupHooks& setupHooks();

}  // namespace zk
