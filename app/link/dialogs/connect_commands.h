// Connecting as the user and the program ask for it: the interactive
// connect, which runs the search in the connect box and tells what went
// wrong; the silent connect at start-up with the port dialog as fallback;
// and the port dialog as a command.
#pragma once

#include <cstdint>

namespace zk {

// Searches for the instrument on `port` starting at `baud` (which ends as
// the rate the link runs at); with `report`, a failure is told. Applies the
// model identified; returns at once while a connect runs.
void InstrConnect(int16_t port, int32_t& baud, bool report);
// With `connectedAtLastExit`, connects silently on the configured port and
// rate; when that leaves the link unconnected, shows the port dialog.
void InstrConnectOrAsk(bool connectedAtLastExit);
// The port dialog, as the Connect menu item and tool button show it.
void InstrShowConnectDialog();

}  // namespace zk
