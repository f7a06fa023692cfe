// SpDraw: a shown spectrum window painted into its form's graph, with its
// description band and caption.
#pragma once

#include <cstdint>

namespace zk::spectrum {

class MfSp;
// The window's form, made and loaded when it has none; null when it cannot.
MfSp* FftSelectForm(int16_t w);
// True when painted; a window not shown yet draws nothing. A failure is
// reported under "SpDraw" and closes the window.
bool SpDraw(int16_t w, bool layout);

}  // namespace zk::spectrum
