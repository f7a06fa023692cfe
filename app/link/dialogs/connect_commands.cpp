/*
 * Runs a connect through the connect box and passes the request and its outcome through the shared
 * LinkState. InstrConnect fills in the request, shows the box modally, then reads back rate and
 * result. The start-up and menu commands build on it and on the port dialog.
 */
#include "link/dialogs/connect_commands.h"

#include "link/comm/link_state.h"
#include "link/connect/connect_text_ids.h"
#include "link/connect/connection.h"
#include "link/dialogs/fm_com.h"
#include "link/dialogs/fm_connect.h"
#include "link/identity/identity.h"
#include "link/identity/model_apply.h"
#include "link/wait/line_wait.h"
#include "services/core/events/program_events.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"

namespace zk {

void InstrConnect(int16_t port, int32_t& baud, bool report) {
  LinkState& s = linkState();
  if (s.connecting) return;
  const LinkError saved = s.linkError;
  s.connecting = true;
  s.connectRequestPort = port;
  s.connectRequestBaud = baud;
  // Preset, so that a search that ends without setting a result counts as no answer.
  s.connectResult = kConnectNoAnswer;
  // The lambda's scope destroys the box before any message is shown.
  const int16_t shown = [] {
    FmConnect box;
    return DialogShowModal(&box);
  }();
  baud = s.connectRequestBaud;
  // Nothing is told after Cancel, nor to a program that is ending.
  if (shown != kDialogFailed && report && !s.cancel && !LinkWaitsEnded()) {
    if (s.connectResult == kConnectNoAnswer) MsgShowById(connect_text::kNoInstrument);
    if (s.connectResult == kConnectFirmwareTooOld)
      MsgShowById2(connect_text::kFirmwareTooOld, InstrVersionText(s.firmware),
                   InstrVersionText(InstrMinFirmware()));
  }
  InstrApplyModel(s.model);
  emit programEvents().commandStatesChanged();
  // Cleared only after messages and model are dealt with, so a connect requested meanwhile returns
  // at once.
  s.connecting = false;
  s.linkError = saved;
}

void InstrConnectOrAsk(bool connectedAtLastExit) {
  LinkState& s = linkState();
  if (connectedAtLastExit) {
    int32_t baud = s.configuredBaud;
    InstrConnect(s.configuredPort, baud, false);
    s.configuredBaud = baud;
  }
  if (!s.connected) InstrShowConnectDialog();
}

void InstrShowConnectDialog() {
  StatSetBusy();
  FmCom dialog;
  DialogShow(&dialog);
  StatSetReady();
}

}  // namespace zk
