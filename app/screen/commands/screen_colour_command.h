// Options > Color and View > Ratio on a screen window.
#pragma once

#include <cstdint>
#include <functional>

#include "screen/dialogs/fm_sc_color.h"

namespace zk {

// The colour dialog that fits the window: the palette dialog for a palette
// screen, else the screen colour dialog; a picture of more than three
// colours cannot be recoloured and says so.
void ScrColorsCommand(int16_t n);
// The 4:3 ratio of the active window switched, and the menus told.
void ScrRatioCommand();

// The screen colour dialog, a seam for tests.
struct ScreenColourHooks {
  std::function<void(int16_t n)> showColourDialog = ScrShowColourDialog;
};
ScreenColourHooks& screenColourHooks();

}  // namespace zk
