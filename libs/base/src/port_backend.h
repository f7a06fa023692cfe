// The back end zkbase's serial port runs on: the system's devices unless the
// test build of the library puts the in-memory one in their place.
#pragma once

namespace zk::serial {

class Backend;
// Null returns to the system's devices.
void useBackend(Backend* backend);

}  // namespace zk::serial
