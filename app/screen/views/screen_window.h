// Screen windows as the producers of screens get them: through the one
// window protocol, the record started afresh, filled, shown, modified and
// to the front.
#pragma once

#include <cstdint>
#include <functional>

#include "windows/lifecycle/window_open.h"
#include "zkpict.h"

namespace zk {

// Puts the document into the window's record; false ends the open and
// closes the window (the filler has told why).
using ScreenFill = std::function<bool(ScreenRecord& record, int16_t n)>;

// The open of a screen window from `source`, reported as `procedure`: its
// record started afresh (colours kept when a window is overwritten), its
// document and form made; the caller adds the fill and what differs.
OpenDocument ScrOpenDocument(int16_t source, const QString& procedure);

// Which screen window a screen may overwrite instead of opening a new one:
// with `overwrite`, one that holds the same screen, `window` tried first;
// with `windowOnly` as well, `window` and no other.
struct ScreenReuse {
  bool overwrite = false;
  int16_t window = 0;
  bool windowOnly = false;
};

// A new screen window, or one to overwrite as `reuse` allows, its record
// started afresh (colours kept when a window is overwritten), filled, then
// shown and brought to the front. The window number, 0 when none could be
// had or the filler refused. A fetched screen is a modified window; a
// drawing opened from its own file is not, and is not stored in the current
// container either.
int16_t ScWinGet(int16_t source, const ScreenReuse& reuse, bool severalPages, const ScreenFill& fill,
                 bool markModified = true);

}  // namespace zk
