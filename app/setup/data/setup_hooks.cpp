/*
 * Builds the shared hooks on first use, with the link state deciding whether a transfer runs.
 */
#include "setup/data/setup_hooks.h"

#include "link/comm/link_state.h"

namespace zk {

SetupHooks& setupHooks() {
  static SetupHooks hooks = [] {
    SetupHooks h;
    h.transferIsRunning = [] { return linkState().connected; };
    return h;
  }();
  return hooks;
}

}  // namespace zk
