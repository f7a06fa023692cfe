// The three fonts a waveform window draws with, kept in its WvWindow: the
// text font (titles, X texts), the block font (data block, cursor values)
// and the scale font (Y labels).
#pragma once

#include <cstdint>

#include "windows/drawing/picture_fonts.h"
#include "zksignal.h"

namespace zk {

enum class WvFontRole : int16_t { kText = 0, kBlock = 1, kScale = 2 };

// A font record of any window (waveform or spectrum) as a box's font.
PbFont WavFontOf(const WvFont& font);
void WavFontKeep(WvFont& font, const PbFont& value);
void WavFontUse(PictureBox& box, const WvFont& font);
// One rung down the font ladder for the record; true when there was one.
bool WavFontLower(PictureBox& box, WvFont& font);

PbFont WavFontGet(const WvWindow& win, WvFontRole role);
void WavFontStore(WvWindow& win, WvFontRole role, const PbFont& font);
// The box draws in the window's font of that role.
void WavFontSelect(PictureBox& box, const WvWindow& win, WvFontRole role);
// One rung down the font ladder for the role; true when there was one.
bool WavFontShrink(PictureBox& box, WvWindow& win, WvFontRole role);

}  // namespace zk
