/*
 * Shows the dialogs that come before a repeated transfer and then calls the start hook for the
 * chosen kind. The kind travels through transferState().dialogKind, and the last dialog shown has
 * to return kDialogStart.
 */
#include "transfer/dialogs/transfer_commands.h"

#include <QCoreApplication>

#include "services/ui/dialogs/dialog_stack.h"
#include "transfer/dialogs/fm_mult_trans.h"
#include "transfer/dialogs/fm_rec.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_state.h"

namespace zk {
namespace {

template <typename Form>
int16_t showForm() {
  Form form;
  const int16_t result = DialogShowModal(&form);
  // Handles waiting events while the form still exists, before the next dialog or the transfer
  // begins.
  QCoreApplication::processEvents();
  return result;
}

}  // namespace

void MsgStartMultipleTransfer(int16_t kind) {
  TransferState& t = transferState();
  t.dialogKind = kind;
  int16_t result = showForm<FmMultTrans>();
  // Read after the dialog has closed, so a kind changed while it was open is the one that counts.
  const int16_t shown = t.dialogKind;
  // The range test comes before the table access because shown is used as its index.
  if (result == kDialogStart && shown >= kTransferScreen && shown <= kTransferMeter &&
      transferSettingsTable()[static_cast<size_t>(shown)].newMode == kNewModeRecord)
    result = showForm<FmRec>();
  if (result != kDialogStart) return;
  TransferHooks& hooks = transferHooks();
  switch (shown) {
    case kTransferScreen:
      hooks.startScreens();
      break;
    case kTransferWaveform:
      hooks.startWaveforms();
      break;
    case kTransferMeter:
      hooks.startMeterLogging();
      break;
    default:
      break;
  }
}

}  // namespace zk
