// The arrangement of the document windows in the main window's client area
// (cascade, tile horizontally, tile vertically, arrange icons) and AutoTile,
// which tiles them horizontally whenever a window is added.
#pragma once

#include <cstdint>

#include "windows/lifecycle/arrange_geometry.h"

namespace zk {

// Arranges the windows; while it runs, WindowArrangingGet gives the code and
// every resize lays its window out at once.
void WindowArrange(int16_t code);
// Window > Cascade, Tile Horizontal, Tile Vertical, Arrange Icons.
void WindowCmdArrange(int16_t code);
// Tiles horizontally when AutoTile is on and more than one window is open.
void WindowAutoTileApply();
void WindowToggleAutoTile();
void WindowCmdToggleAutoTile();

}  // namespace zk
