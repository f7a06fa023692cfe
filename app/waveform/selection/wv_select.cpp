/*
 * Reads the connected model once, runs the first dialog that matches it modally, and reduces the
 * dialog's result to a yes or no for the caller.
 */
#include "waveform/selection/wv_select.h"

#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "waveform/selection/fm_wv_sel_m41.h"
#include "waveform/selection/fm_wv_sel_p5x.h"
#include "waveform/selection/fm_wv_sel_r3x.h"

namespace zk {

bool WavShowSelectDialog(bool multiple) {
  const InstrumentModel model = linkState().model;
  if (ModelFamilyOf(model) == ModelFamily::kM4x) {
    // `multiple` has no effect on this branch: the form is built without it.
    FmWvSelM41 form;
    return DialogShowModal(&form) == kDialogAccepted;
  }
  if (InstrIsP5xFirstGen(model)) {
    FmWvSelP5x form(multiple);
    return DialogShowModal(&form) == kDialogAccepted;
  }
  if (InstrIsNewGeneration(model)) {
    FmWvSelR3x form(multiple);
    return DialogShowModal(&form) == kDialogAccepted;
  }
  // False here would read as Cancel on a model that has no dialog.
  return true;
}

}  // namespace zk
