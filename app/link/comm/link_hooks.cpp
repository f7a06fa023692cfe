#include "comm/link_hooks.h"

#include <chrono>
#include <thread>

#include "comm/link_open.h"
#include "status/ready_state.h"
#include "wait/line_wait.h"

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
