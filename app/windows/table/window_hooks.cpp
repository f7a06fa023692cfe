#include "windows/table/window_hooks.h"

#include "services/ui/status/ready_state.h"

namespace zk {

WindowHooks& windowHooks() {
  static WindowHooks hooks = [] {
    WindowHooks h;
    // Until the main program says more: no command running.
    h.projIsReady = [] { return StatIsReady(); };
    return h;
  }();
  return hooks;
}

bool WindowProjIsReady() {
  const auto& isReady = windowHooks().projIsReady;
  return !isReady || isReady();
}

}  // namespace zk
