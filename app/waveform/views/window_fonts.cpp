/*
 * Moves fonts between a window's records and a picture box: the role functions use the enum value
 * as index into win.fonts and leave the work to the record functions, which convert and store.
 */
#include "waveform/views/window_fonts.h"

#include "waveform/data/waveform_store.h"

namespace zk {

PbFont WavFontOf(const WvFont& font) { return PbFont{WvText(font.name), font.size}; }

void WavFontKeep(WvFont& font, const PbFont& value) {
  WvTextSet(font.name, value.name);
  font.size = value.size;
}

void WavFontUse(PictureBox& box, const WvFont& font) { PbFontRestore(box, WavFontOf(font)); }

bool WavFontLower(PictureBox& box, WvFont& font) {
  PbFont value = WavFontOf(font);
  // The fit works on a local copy that is stored only on success, so a failed step leaves the
  // record as it was.
  if (!PbFontApplyFit(box, value)) return false;
  WavFontKeep(font, value);
  return true;
}

PbFont WavFontGet(const WvWindow& win, WvFontRole role) {
  return WavFontOf(win.fonts[static_cast<int>(role)]);
}

void WavFontStore(WvWindow& win, WvFontRole role, const PbFont& font) {
  WavFontKeep(win.fonts[static_cast<int>(role)], font);
}

void WavFontSelect(PictureBox& box, const WvWindow& win, WvFontRole role) {
  WavFontUse(box, win.fonts[static_cast<int>(role)]);
}

bool WavFontShrink(PictureBox& box, WvWindow& win, WvFontRole role) {
  return WavFontLower(box, win.fonts[static_cast<int>(role)]);
}

}  // namespace zk
