// The window-settings record in every version, held in its version-4 form.
#pragma once

#include <cstdint>

#include "sheet_state.h"

namespace zk::sheet {

struct WindowSettings {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t flags = 0;
  int32_t graphWidth = 0;
  int32_t graphHeight = 0;
  int32_t baseWidth = 0;
  int32_t baseHeight = 0;
  int32_t colours[7] = {};
  uint16_t paletteMode = 0;
  uint16_t paletteChoice = 0;
  uint32_t palettes[2][256] = {};
  uint16_t captionLength = 64;
  char caption[64] = {};
  int16_t rgIdAct = 0;
  int16_t rpLink = 0;
};

// Flag bits.
constexpr uint16_t kDescriptionShown = 1 << 0;
constexpr uint16_t kMinimized = 1 << 1;
constexpr uint16_t kMaximized = 1 << 2;
constexpr uint16_t kDataBlockShown = 1 << 3;

// Reads the current section's settings by the file's version; absent
// records leave the defaults (600 for versions 1 to 4, 0 for version 0).
int16_t readSettings(Sheet& sheet, WindowSettings& settings);

// Rewrites the settings record whole, in the version-4 layout.
int16_t writeSettings(Sheet& sheet, const WindowSettings& settings);

// Versions before 3 keep no base graph size: the default of the section's type.
void defaultBaseGraph(Sheet& sheet, WindowSettings& settings);

}  // namespace zk::sheet
