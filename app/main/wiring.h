// The one place where the program puts its real implementations behind the
// services' hooks. Every module declares its hooks with neutral defaults; a
// module that provides an implementation for another adds its line here.
#pragma once

namespace zk {

// Installs every hook. Calls no library, so it runs first, before the
// start-up checks whose messages it routes to the right boxes.
void WireServices();
// Registers the program's providers with zkbase; runs once the start-up
// check has found zkbase.
void WireLibraries();

}  // namespace zk
