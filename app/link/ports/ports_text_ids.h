// Ids of the texts that tell why a port could not be opened.
#pragma once

#include "zktexts.h"

namespace zk::ports_text {

// Any other failure: the port may be used by another program or not exist.
inline constexpr TextId kPortUnusable = 12890;
// The port number names no device, or the device is gone; one argument, the
// port and its device.
inline constexpr TextId kPortMissing = 12891;
// Another program holds the device for itself; one argument, as above.
inline constexpr TextId kPortBusy = 12892;
// The user may not open the device; the port and its device, then the group
// that owns the device.
inline constexpr TextId kPortNotPermitted = 12893;
// The same, for a device that gives its group no access (mode 0600): no
// group to join; one argument, the port and its device.
inline constexpr TextId kPortClosedToGroup = 12894;

}  // namespace zk::ports_text
