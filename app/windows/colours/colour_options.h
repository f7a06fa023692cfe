// Colours of the document windows: the picker every kind's colour dialog
// uses, the focus rule of those dialogs' colour swatches, Options > Color,
// and the window's own background.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

namespace zk {

// The system's colour picker, starting at `colour` (0x00BBGGRR); the colour
// chosen, or `colour` itself when the picker is cancelled, so that applying
// the answer with WindowColorSet changes nothing then.
int32_t ColorDialog(int32_t colour);

// A colour dialog's swatch i beside its button i never keeps the focus: the
// focus goes to button i, or, when button i had it last (the user is going
// backwards), to the nearest visible button before it, going round from the
// first to the last. Returns the index of the button that got the focus, -1
// when no button is visible.
int ColorFocusButton(const std::vector<QWidget*>& buttons, int swatch, int lastButton);

// Options > Color: the colour dialog of the active window's kind; the
// window has the focus again afterwards.
void ColorCmdOptions();

}  // namespace zk
