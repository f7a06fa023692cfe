#include "waveform/views/window_fonts.h"

#include "waveform/data/waveform_store.h"

namespace zk {

PbFont WavFontGet(const WvWindow& win, WvFontRole role) {
  const WvFont& f = win.fonts[static_cast<int>(role)];
  return PbFont{WvText(f.name), f.size};
}

void WavFontStore(WvWindow& win, WvFontRole role, const PbFont& font) {
  WvFont& f = win.fonts[static_cast<int>(role)];
  WvTextSet(f.name, font.name);
  f.size = font.size;
}

void WavFontSelect(PictureBox& box, const WvWindow& win, WvFontRole role) {
  PbFontRestore(box, WavFontGet(win, role));
}

bool WavFontShrink(PictureBox& box, WvWindow& win, WvFontRole role) {
  PbFont font = WavFontGet(win, role);
  if (!PbFontApplyFit(box, font)) return false;
  WavFontStore(win, role, font);
  return true;
}

}  // namespace zk
