/*
 * Fills, on first use, the four hooks the header leaves empty, since calling an empty
 * std::function throws; the returned reference lets callers replace any of them.
 */
#include "link/comm/link_hooks.h"

#include <chrono>
#include <thread>

#include "link/comm/link_open.h"
#include "link/wait/line_wait.h"
#include "services/ui/status/ready_state.h"

namespace zk {

LinkHooks& linkHooks() {
  static LinkHooks hooks = [] {
    LinkHooks h;
    h.projIsReady = [] { return StatIsReady(); };
    h.disconnect = [](bool) { CommCloseLink(); };
    h.intervalSlice = [](int32_t ms) { LinkWaitFor(ms); };
    h.sleepMs = [](int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    return h;
  }();
  return hooks;
}

}  // namespace zk
