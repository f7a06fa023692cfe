// The session bus, asked before the toolkit starts. The toolkit and the
// libraries below it connect to the bus on their own (the accessibility
// bridge at the first label, the menu bar's look for a global menu, some
// themes and input methods), and each waits without end for a bus that
// takes the connection and never answers (a stopped or wedged daemon). So
// before any of them runs, the program opens the bus's socket itself and
// waits a bounded time for the first word of the bus's greeting.
#pragma once

#include <string>
#include <vector>

namespace zk {

enum class BusProbe {
  // It answered; or there is no bus to wait for, which every library finds
  // at once; or its address is of a kind the probe does not open (a TCP
  // bus, one started on demand), left to the server's own bounded wait.
  kNotSilent,
  kSilent,  // it took the connection and said nothing within the time
  kEnded,   // the program was asked to end while it waited
};

// The user's session bus, waited for at most `ms`; `endFd` (or -1) becomes
// readable when the program is asked to end.
BusProbe ProbeSessionBus(int ms, int endFd);

// The Unix sockets the bus library would try for the session bus, in its
// order, as `sockaddr_un` paths (an abstract name starts with a NUL byte):
// from DBUS_SESSION_BUS_ADDRESS, or without it the runtime folder's "bus".
// The list stops before the first address of another kind, which the
// library would try there.
std::vector<std::string> SessionBusSockets(const char* address, const char* runtimeFolder);

}  // namespace zk
