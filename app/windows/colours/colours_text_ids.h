// Ids of the texts that the colour, palette and grid dialogs name. Each
// control's text id is also its help id.
#pragma once

#include "zktexts.h"

namespace zk::colours_text {

// Title and help context of the colour picker.
inline constexpr TextId kSelectColour = 10300;

// The palette dialog.
inline constexpr TextId kPaletteForm = 18400;
inline constexpr TextId kPaletteCancel = 18402;
inline constexpr TextId kPaletteClose = 18403;
inline constexpr TextId kPaletteHelp = 18405;
inline constexpr int32_t kPaletteHelpContext = 18407;
inline constexpr TextId kPaletteFrame = 18420;
inline constexpr TextId kPaletteColourOption = 18421;
inline constexpr TextId kPaletteBlackWhiteOption = 18422;
inline constexpr TextId kPaletteFrameHelp = 18423;
inline constexpr TextId kPaletteColourHelp = 18424;
inline constexpr TextId kPaletteBlackWhiteHelp = 18425;

// The grid dialog.
inline constexpr TextId kGridForm = 12000;
inline constexpr TextId kGridCancel = 12002;
inline constexpr TextId kGridClose = 12003;
inline constexpr TextId kGridHelp = 12005;
inline constexpr int32_t kGridHelpContext = 12007;
inline constexpr TextId kGridCaptionWaveform = 12010;
inline constexpr TextId kGridCaptionSpectrum = 12011;
inline constexpr TextId kGridFrame = 12012;
inline constexpr TextId kGridFrameHelp = 12013;
inline constexpr TextId kGridY = 12014;
inline constexpr TextId kGridX = 12015;
inline constexpr TextId kTicksFrame = 12016;
inline constexpr TextId kTicksFrameHelp = 12017;
inline constexpr TextId kTicksY = 12018;
inline constexpr TextId kTicksX = 12019;

}  // namespace zk::colours_text
