/*
 * Routes the colour and ratio commands to the dialog or record function that fits the window's
 * record; the screen colour dialog is reached through a replaceable hook.
 */
#include "screen/commands/screen_colour_command.h"

#include "screen/data/screen_records.h"
#include "screen/data/screen_text_ids.h"
#include "services/core/events/program_events.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/colours/fm_palette.h"
#include "windows/table/window_table.h"

namespace zk {

ScreenColourHooks& screenColourHooks() {
  static ScreenColourHooks hooks;
  return hooks;
}

void ScrColorsCommand(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  if (!r) return;
  // Checked before the palette mode, so such a picture gets the message even when it has a
  // palette.
  if (r->type == SCR_TYPE_PICTURE && r->coloursKnown == 0) {
    MsgShowById(screen_text::kColoursFixed);
    return;
  }
  if (r->paletteMode != SCR_PALETTE_NONE) {
    PaletteDialogShow();
  } else {
    screenColourHooks().showColourDialog(n);
  }
}

// The signal goes out even when the active window is no screen window and the toggle did nothing.
void ScrRatioCommand() {
  ScrToggleWide(WindowActiveGet());
  emit programEvents().commandStatesChanged();
}

}  // namespace zk
