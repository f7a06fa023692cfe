/*
 * Opens and closes the port directly, keeping the shared connected flag in step with it.
 */
#include "link/comm/link_open.h"

#include "link/comm/comm_layer.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/events/program_events.h"

namespace zk {

bool CommOpenLink(int16_t port, int32_t baud) {
  LinkState& s = linkState();
  s.connected = true;
  CommInitPort(port, baud);
  libzkbase::GenComOpen(&s.port);
  if (!CommPortOpen()) {
    s.connected = false;
    return false;
  }
  // Stored only after a successful open, so a failed attempt leaves the earlier port and rate for
  // the reconnect offer.
  s.configuredPort = port;
  s.configuredBaud = baud;
  return true;
}

void CommCloseLink() {
  LinkState& s = linkState();
  if (CommPortOpen()) {
    CommInFlushAll();
    libzkbase::GenComClose(&s.port);
  }
  s.connected = false;
  emit programEvents().commandStatesChanged();
}

}  // namespace zk
