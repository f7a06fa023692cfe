/*
 * Keeps one run state for all commands, created when first asked for.
 */
#include "link/commands/link_run_state.h"

namespace zk {

LinkRunState& linkRunState() {
  static LinkRunState state;
  return state;
}

}  // namespace zk
