/*
 * Runs one of three modal selection forms according to the connected model, and holds the shared
 * memory-list functions.
 */
#include "screen/dialogs/screen_select.h"

#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "screen/dialogs/fm_sc_sel.h"
#include "screen/dialogs/fm_sc_sel_p5x.h"
#include "screen/dialogs/fm_sc_sel_r3x.h"
#include "services/ui/dialogs/dialog_stack.h"

namespace zk {

// One object for the whole program, returned by reference so that a replaced function also serves
// later callers.
ScreenSelectHooks& screenSelectHooks() {
  static ScreenSelectHooks hooks;
  return hooks;
}

int16_t ScrShowSelectDialog() {
  const InstrumentModel model = linkState().model;
  if (InstrIsP5xFirstGen(model)) {
    FmScSelP5x form;
    return DialogShowModal(&form);
  }
  if (InstrIsNewGeneration(model)) {
    FmScSelR3x form;
    return DialogShowModal(&form);
  }
  FmScSel form;
  return DialogShowModal(&form);
}

}  // namespace zk
