#include "link/comm/line_watch.h"

#include "link/comm/comm_layer.h"
#include "link/comm/link_hooks.h"
#include "link/wait/line_wait.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"

#include "services/core/binding/zkbase_exports.h"

namespace zk {
namespace {

constexpr TextId kTextFraming = 12830;
constexpr TextId kTextOverrun = 12840;
constexpr TextId kTextParity = 12870;
constexpr TextId kTextOutputFull = 12880;
constexpr TextId kTextLineError = 12800;

// A break, or a device that vanished (a USB adapter pulled out): the line is
// gone, not merely disturbed.
bool lineLost(int16_t event) { return event == COMM_EVENT_BREAK || event == COMM_EVENT_DEVICE; }

}  // namespace

void CommPollLineErrors() {
  static bool polling = false;
  LinkState& s = linkState();
  if (polling || !s.connected || !CommPortOpen()) return;
  polling = true;
  libzkbase::GenComTrigger(&s.port);
  const int16_t event = s.port.Event;
  s.port.Event = COMM_EVENT_NONE;
  if (event >= COMM_EVENT_BREAK && event <= COMM_EVENT_DEVICE && event != COMM_EVENT_INPUT_OVERFLOW) {
    // Pending before the link drops, so that the exchange the drop cuts
    // ends with the lost line and not with "not connected".
    s.pendingEvent = event;
    s.lineErrorPending = true;
    if (lineLost(event)) CommDropLink();
    LinkWakeWaits();
  }
  polling = false;
}

void CommDropLink() {
  LinkState& s = linkState();
  if (s.connecting) return;
  ProgressStop();
  linkHooks().disconnect(false);
  s.linkLost = true;
}

void InstrOfferReconnect() {
  static bool asking = false;
  LinkState& s = linkState();
  if (asking || !s.linkLost || !linkHooks().projIsReady()) return;
  asking = true;
  // Cleared before asking: the question runs the event loop, and the idle
  // tick must not ask a second time meanwhile.
  s.linkLost = false;
  if (MsgAskById(kTextReconnect) == kMsgYes) {
    int32_t baud = s.configuredBaud;
    linkHooks().connect(s.configuredPort, baud, true);
  }
  asking = false;
}

bool CommLineLost() {
  const LinkState& s = linkState();
  return s.linkLost || ((s.linkError == kLinkLineError || s.lineErrorPending) && lineLost(s.pendingEvent));
}

void InstrReportLinkError() {
  const LinkError e = CommCheckError();
  // A lost line is told once, by the question to connect again; a link
  // that closed under the operation otherwise (the user's disconnect) has
  // nothing to tell, and "not connected" has no text of its own; nor has a
  // transfer the program's ending stopped or gave up.
  if (e == kLinkOk || e == kLinkNotConnected || CommLineLost() || linkState().endingAsked) return;
  MsgShowErrorCode(e);
}

TextId CommEventTextId(int16_t event) {
  switch (event) {
    case COMM_EVENT_BREAK:
      return 0;
    case COMM_EVENT_FRAMING:
      return kTextFraming;
    case COMM_EVENT_OVERRUN:
      return kTextOverrun;
    case COMM_EVENT_PARITY:
      return kTextParity;
    case COMM_EVENT_OUTPUT_FULL:
      return kTextOutputFull;
    default:
      return kTextLineError;
  }
}

}  // namespace zk
