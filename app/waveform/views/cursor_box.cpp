#include "waveform/views/cursor_box.h"

#include "waveform/data/waveform_store.h"

namespace zk {

void WavPlaceCursorBox(PictureBox&, int16_t w, int32_t& cursor, bool) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  win->cursorBox.top = win->cursorBox.bottom = cursor;
}

}  // namespace zk
