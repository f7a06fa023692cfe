// What the window table and the kind operations ask of the rest of the
// program. The defaults are neutral or the table's own minimal answer; the
// wiring at start-up installs the real ones, tests their own.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

struct WindowHooks {
  // Whether the program is ready for a command (no command running, no
  // dialog open).
  std::function<bool()> projIsReady;
  // Width in pixels of the connected instrument's screen: a new screen
  // window's base graph width.
  std::function<int32_t()> connectedScreenWidth = [] { return int32_t{256}; };
  // The stamp of the current document file; 0 when there is none.
  std::function<double()> currentFileStamp = [] { return 0.0; };
};
WindowHooks& windowHooks();

// Whether the program is ready for the user; ready when no hook says.
bool WindowProjIsReady();

}  // namespace zk
