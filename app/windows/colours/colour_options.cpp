/*
 * Asks for a colour in a modal dialog, moves the focus among colour buttons and runs the colour
 * command of the active window. Colours travel as int32_t and take Qt's form only around the
 * dialog.
 */
#include "windows/colours/colour_options.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>

#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/colours/colours_text_ids.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"

namespace zk {

int32_t ColorDialog(int32_t colour) {
  QColorDialog dialog(ZkQtDc::toQColor(static_cast<uint32_t>(colour)), QApplication::activeWindow());
  dialog.setWindowTitle(LangText(colours_text::kSelectColour));
  SetHelpContextId(&dialog, colours_text::kSelectColour);
  // Cancelling gives back the colour passed in, so a caller cannot tell it from choosing the same
  // colour again.
  if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return colour;
  return static_cast<int32_t>(ZkQtDc::fromQRgb(dialog.selectedColor().rgb()));
}

int ColorFocusButton(const std::vector<QWidget*>& buttons, int swatch, int lastButton) {
  const int count = static_cast<int>(buttons.size());
  if (swatch < 0 || swatch >= count) return -1;
  const auto shown = [&buttons](int i) {
    const QWidget* b = buttons[static_cast<std::size_t>(i)];
    // isHidden rather than !isVisible, so a button also counts while its parent is not yet on
    // screen.
    return b != nullptr && !b->isHidden();
  };
  int i = swatch;
  // Only a swatch equal to lastButton starts the search backwards. With four buttons and both at 0
  // it tries 3, 2, 1 and at last 0 itself.
  if (i == lastButton) {
    // Going back past the first button goes on at the last, one round at most.
    for (int steps = 0; steps < count; ++steps) {
      i = i == 0 ? count - 1 : i - 1;
      if (shown(i)) break;
    }
    if (!shown(i)) return -1;
  }
  QWidget* target = buttons[static_cast<std::size_t>(i)];
  // Without the search above, the pointer has not been checked yet.
  if (target == nullptr) return -1;
  target->setFocus(Qt::OtherFocusReason);
  return i;
}

void ColorCmdOptions() {
  const int16_t n = WindowActiveGet();
  if (WindowSlotUsed(n)) {
    WindowColorsCommand(n);
    StatClearMessage();
  }
  WindowFocus(n);
}

}  // namespace zk
