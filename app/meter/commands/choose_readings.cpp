/*
 * Runs the choice in a fixed order: link and mode checks, a fresh query into the shared reading
 * table, the old choice carried over, then the form. The selected flags in the table hold the
 * choice between the steps. `chosen` is cleared first and filled last, so every early return
 * leaves it empty.
 */
#include "meter/commands/choose_readings.h"

#include "link/comm/link_state.h"
#include "link/commands/status/status_commands.h"
#include "link/commands/status/status_reply.h"
#include "meter/commands/reading_choice.h"
#include "meter/dialogs/fm_mt_sel.h"
#include "meter/dialogs/selection_text_ids.h"
#include "meter/query/reading_query.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

using namespace selection_text;

bool isLoggerMode(int16_t mode) { return mode >= 10 && mode <= 12; }

void tellNoReadingsInMode() { MsgShowById1(kNoReadingsInMode, InstrModeText(meterState().currentMode)); }

}  // namespace

int16_t MetChooseReadings(bool ascending, SlotList& chosen) {
  chosen.clear();
  if (!linkState().connected) return 0;
  if (!MetCheckLink()) {
    if (meterState().currentMode == kModeUnknown) MsgShowById(kNoReadings);
    return 0;
  }
  if (IsP5xOrR3x(linkState().model) && isLoggerMode(meterState().currentMode)) {
    tellNoReadingsInMode();
    return 0;
  }
  // The copy must come before the reset, which clears the present and selected flags
  // MetCarrySelection reads from the old entries.
  const ReadingSnapshot before = meterState().readings;
  MetResetReadings();
  if (!MetQueryReadings()) return 0;
  const ReadingCounts counts = MetCountReadings();
  MetCarrySelection(before);
  if (counts.offered == 0) {
    if (counts.measured == 0) {
      MsgShowById(kNoReadings);
    } else {
      tellNoReadingsInMode();
    }
    return 0;
  }
  MetSelectFirstWhenNoneChosen();
  // A single offered reading is already selected by the call above, so the form opens only from
  // two up.
  if (counts.offered > 1) {
    FmMtSel form;
    if (DialogShowModal(&form) != kDialogAccepted) {
      StatClearMessage();
      return 0;
    }
  }
  chosen = MetChosenSlots(ascending);
  return int16_t(chosen.size());
}

}  // namespace zk
